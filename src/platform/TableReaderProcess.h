#pragma once

#include "platform/Tables.h"

// Access databases and old-format workbooks are read by libraries that a damaged
// file can crash, make loop or make ask for gigabytes. They are read in a child
// process, the reader program installed beside LcSkd, with limits on its time and
// memory; it hands the names or the table back over a pipe. A crash, a limit or a
// hang there is the damaged-file message here, and the program runs on.
namespace tables::readers {

// The reader program's file name.
inline constexpr const char *ReaderProgramName = "LcTableReader";
// How long the reader may take, from its start to its last byte.
inline constexpr int ReaderTimeLimitMs = 2000;
// The variable a test sets to make the reader crash ("crash"), loop ("hang") or
// allocate without end ("allocate") instead of reading.
inline constexpr const char *ReaderFaultVariable = "LC_TABLE_READER_FAULT";

// True for the sources read in the child.
bool readsInChild(const Source &source);
QStringList listTablesInChild(const Source &source);
TableData readTableInChild(const Source &source, const QString &name);

// The reader program's side: sets its own limits, reads what the arguments ask,
// writes the answer to standard output and ends the process.
[[noreturn]] void serveReaderRequest(int argc, char **argv);

} // namespace tables::readers
