#pragma once

#include <QString>

// The updater's entry point: the command line after the program's name is the
// package address, taken as it is. Shows the window and runs until it closes;
// the exit code is always 0. `folder` replaces the executable's folder as the
// place of the package and the program files (tests name a folder of their own).
// Inside a running application (tests) that application is used.
int UpdaterMain(int argc, char *argv[], const QString &folder = QString());
