#pragma once

#include <QString>

class QWidget;

// The steps of start-up and exit whose windows and workers come with the update
// check and the cover window (until those land, the update worker and the cover
// window do nothing), and the exit step that backs up the dictionaries.

// The version file on the update server.
QString GetVersionFileAddress();
// Starts the update worker for the version file; it runs on by itself.
void StartUpdateWorker(const QString &address);
// The cover window, closed at the first activation of the main or a project window.
void CreateCoverWindow(QWidget *mainWindow);
// Copies the work-name and material dictionaries over their backups.
void RunExitStep();
