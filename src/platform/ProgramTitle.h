#pragma once

#include <QString>

// Where the program lives: the folder of the executable.
QString programFolder();

// The program title: key "name" of section "softname" in the branding file
// "lcsoftname.ini" beside the program when that file exists, else "岚川星桥".
// It is the main window's caption, the caption of plain message boxes and the
// key of the single-instance test.
QString programTitle();
