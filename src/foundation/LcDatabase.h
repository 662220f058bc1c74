#pragma once

#include "platform/Tables.h"

#include <QString>
#include <QStringList>

#include <memory>

// A source to open: its kind, path and password, shown as the connection text the
// program has always written. Nothing opens a source by parsing the text, so a path
// holding ";" or "Provider=" opens exactly that path.
class TLcConnectionString
{
public:
    TLcConnectionString(tables::Source source, QString text)
        : m_source(std::move(source))
        , m_text(std::move(text))
    { }

    const tables::Source &Source() const { return m_source; }
    // Holds the password: for the connection's settings, never for logs or messages.
    const QString &Text() const { return m_text; }

private:
    tables::Source m_source;
    QString m_text;
};

TLcConnectionString JetConnectionString(const QString &path, const QString &password);
// The second argument is not used.
TLcConnectionString ExcelConnectionString(const QString &path, const QString &unused);
// The folder of the file (up to its last "\" or "/") is the database.
TLcConnectionString DbfConnectionString(const QString &path);

// Objects come back closed: the caller opens, reads and frees them. None when
// building fails; nothing connects before the caller opens.
std::unique_ptr<tables::Query> OpenMdbQuery(const QString &path, const QString &sql, const QString &password);
// Sheets are named with their trailing "$".
std::unique_ptr<tables::Table> OpenExcelSheetTable(const QString &path, const QString &sheet);
std::unique_ptr<tables::Query> CreateQueryOnConnection(tables::Connection *connection, const QString &sql);

// Connects at once; a failure to connect raises tables::Error to the caller.
QStringList GetTableNames(const TLcConnectionString &connection);
