#pragma once

#include "platform/Http.h"

#include <QList>
#include <QString>

class QObject;

// File times as local date-times (days since 30 December 1899). Creation is the
// file's birth time where the file system keeps one, else its last write.
// False when the file is missing or cannot be opened for reading.
bool GetFileTimes(const QString &path, double &creation, double &lastAccess, double &lastWrite);
// The local date of the last write as year * 10000 + month * 100 + day; -1 when
// the times cannot be read.
int FileDateNumber(const QString &path);
// False when the source is missing or cannot be read, the target cannot be
// written, or both name the same file (which truncating would wipe); otherwise
// the target is created or truncated and holds a copy of the source.
bool CopyFileByStream(const QString &source, const QString &target);
// The next name of a ring of at most `count` backup files folder + base + k +
// extension: the first free k from 1. The file after it in the ring is deleted,
// so the gap follows the newest and the oldest is overwritten next. A missing
// folder is created (one level). `folder` ends with its separator. When every
// name is taken the oldest file is written over, so k never leaves the ring.
QString NextBackupFileName(const QString &folder, const QString &base, const QString &extension, int count);

// Appends every object owned by `component`, depth first, without the component itself.
void CollectComponents(QList<QObject *> &list, QObject *component);
// Passes the caption ("text", "title" or "windowTitle" property) of every
// component of the form through TranslateCaption and writes it back.
void TranslateFormCaptions(QObject *form);
// The one place where a caption transformation plugs in; it changes nothing.
void TranslateCaption(QObject *component, QString &caption);

// The grid control this registered is built into the program: nothing is loaded
// or run, and the result is true.
bool RegisterOcxServer(const QString &libraryPath);

// Fetches an https address into the target file (see http::downloadToFile); true
// only when the whole body was saved. A failed or cut download leaves the target as it was.
bool DownloadToFile(const QString &url, const QString &targetPath);
// The same with the caller's size limit, progress and cancelling.
bool DownloadToFile(const QString &url, const QString &targetPath, const http::Options &options);

// The program's own file gives the version text the build configured; any other
// file leaves `text` unchanged.
void GetFileVersionText(const QString &path, QString &text);
