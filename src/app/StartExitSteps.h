#pragma once

#include <QString>

// The address the update check reads and the exit step that backs up the dictionaries.

// The version file on the update server (the server is a setting).
QString GetVersionFileAddress();
// Copies the work-name and material dictionaries over their backups.
void RunExitStep();
