#pragma once

#include "platform/Tables.h"

// The readers behind tables::Connection, one per file kind. Each lists the tables
// of a source in the source's order and reads one listed table whole; every
// failure raises tables::Error.
namespace tables::readers {

QStringList listAccessTables(const Source &source);
TableData readAccessTable(const Source &source, const QString &name);

QStringList listDbaseTables(const Source &source);
TableData readDbaseTable(const Source &source, const QString &name);

// .xls through the old binary format, everything else as .xlsx.
QStringList listWorkbookSheets(const Source &source);
TableData readWorkbookSheet(const Source &source, const QString &name);

// Header cells become column names: an empty one is "F" and its 1-based position,
// a repeated one gets its position appended, so every column has its own name.
QStringList columnNamesFromHeader(const std::vector<QVariant> &header);
// Refuses a table of more than MaxCells cells.
void checkCellCount(qint64 rows, qint64 columns, const QString &path);

// The program's messages.
QString cannotOpenText(const QString &path);
QString damagedText(const QString &path);

// Texts of dates as the readers meet them ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss",
// "HH:mm:ss", "yyyyMMdd") as date values; null when the text is none of them.
QVariant dateValueFromText(const QString &text);
// A spreadsheet's date number as a date value: days since the workbook's base (1900,
// with its made-up 29 February, or 1904), a number below 1 a time of day alone.
// A number outside the dates a sheet can show stays the number.
QVariant dateValueFromSerial(double serial, bool base1904);

} // namespace tables::readers
