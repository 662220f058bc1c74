#pragma once

#include <QString>

// The folders of the program's own files. The program's folder (programFolder)
// holds what ships with it: branding file, samples, template. Files the program
// writes beside itself go there too unless it is not writable, then to the
// user's data folder.

// Where the program writes files beside itself; created when missing.
QString programWriteFolder();
// `relativePath` in the write folder when it exists there, else beside the
// program; the write folder's path when neither exists.
QString findBesideProgram(const QString &relativePath);
// Where readers find the default template "ModeStyle/PertModeStyle.prt": written
// beside the program first, then the one shipped with it.
QString defaultTemplatePath();
// True when the branding file "lcsoftname.ini" lies in the program's folder.
bool brandingFileExists();
