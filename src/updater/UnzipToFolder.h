#pragma once

#include <QString>

// Unpacks the update package over the program's files in `folder`. Every entry is
// first unpacked into a staging folder inside `folder`; only when all of them
// unpacked are the files moved into place, and a failure while moving puts the
// old files back. A package with an entry that could land outside the folder
// (absolute paths, drive letters, ".." parts, links) is refused as a whole.
// Problems are reported in a box with the caption "提示"; true when every entry
// is in place.
bool UnzipToFolder(const QString &archivePath, const QString &folder);
