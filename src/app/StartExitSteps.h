#pragma once

#include <QString>

// The services every start sets up, the address the update check reads and the exit
// step that backs up the dictionaries.

// Once the application object stands and before any window: font substitutes, Qt's
// translations, the message box, file dialog and print job windows, the brush style
// picker and the program-wide objects.
void InstallProgramServices();

// The version file on the update server (the server is a setting).
QString GetVersionFileAddress();
// Copies the work-name and material dictionaries over their backups.
void RunExitStep();
