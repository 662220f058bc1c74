#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the program's settings file into an empty folder of its own for the
// lifetime of the object.
class ScopedSettingsFolder
{
public:
    ScopedSettingsFolder()
        : m_previous(qgetenv("APPDATA"))
    {
        qputenv("APPDATA", m_folder.path().toLocal8Bit());
    }
    ~ScopedSettingsFolder() { qputenv("APPDATA", m_previous); }
    ScopedSettingsFolder(const ScopedSettingsFolder &) = delete;
    ScopedSettingsFolder &operator=(const ScopedSettingsFolder &) = delete;

private:
    QByteArray m_previous;
    QTemporaryDir m_folder;
};
