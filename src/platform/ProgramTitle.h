#pragma once

#include <QString>

// Where the program lives: the folder of the executable.
QString programFolder();

// Lets a test stand another folder in for the program's folder for its lifetime
// (the branding file and everything shipped beside the program are looked up there).
class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(const QString &folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

private:
    QString m_previous;
};

// The program title: key "name" of section "softname" in the branding file
// "lcsoftname.ini" beside the program when that file exists, else "岚川星桥".
// It is the main window's caption, the caption of plain message boxes and the
// key of the single-instance test.
QString programTitle();
