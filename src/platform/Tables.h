#pragma once

#include "platform/PlatformError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// Outside tables read by the program: Access databases (.mdb), workbooks (.xls,
// .xlsx) and folders of dBase files (.dbf). Sources are opened from their kind and
// path, never from a parsed connection text. Tables are read whole when opened; SQL
// runs read-only over the source's tables with values bound, never pasted into the
// text. Access databases and .xls workbooks are read in the reader program
// (platform/TableReaderProcess.h). Every failure raises tables::Error, whose text is
// what the user is shown; it never carries the password.
namespace tables {

class Error : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

enum class Kind {
    AccessDatabase,
    // .xlsx, or .xls by its extension; sheets are named with a trailing "$".
    Workbook,
    // The folder is the database; each .dbf file in it is a table named by its file name.
    DbaseFolder,
};

struct Source
{
    Kind kind = Kind::AccessDatabase;
    QString path;
    QString password;
};

// A table read whole: the column names and the rows, one value per column. A row
// may end before the last column: the cells past its end are empty, so a sparse
// sheet costs the cells it holds, not its extent. Text cells of dBase files keep
// their code-page bytes (a QByteArray value).
struct TableData
{
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// A date or date-time cell as the readers give it: FieldText shows the date (as
// datetime::toText writes it) and the value converts to its day count as a double.
struct Date
{
    double days = 0.0;

    bool operator==(const Date &) const = default;
};

// A date value; the one way a reader makes one.
QVariant dateValue(double days);
// The day count of a date value; false for any other value.
bool isDateValue(const QVariant &value, double &days);

// Values bound to the ":name" parameters of a statement.
using Parameters = std::vector<std::pair<QString, QVariant>>;

// Limits that keep a damaged or hostile file from costing unbounded memory.
inline constexpr qint64 MaxCells = 4'000'000;
inline constexpr qint64 MaxPartBytes = 256ll * 1024 * 1024;

// One open source. Connecting checks that the source can be read and lists its
// tables in the source's order (system tables left out).
class Connection
{
public:
    explicit Connection(Source source);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const Source &source() const { return m_source; }
    void open();
    void close();
    bool connected() const { return m_connected; }

    // Connects when needed.
    QStringList tableNames();
    // A name outside tableNames() is refused.
    TableData readTable(const QString &name);
    // A statement that returns rows; a statement that would change data is refused.
    // Parameters are written ":name" in the text and bound by name.
    TableData select(const QString &sql, const Parameters &parameters);

private:
    struct Engine;
    Source m_source;
    bool m_connected = false;
    QStringList m_names;
    std::unique_ptr<Engine> m_engine;
};

// Locate options.
struct LocateOptions
{
    bool partialKey = false;
    bool caseInsensitive = false;
};

// Rows read by a table or a query, with a current row. Closed when made.
class DataSet
{
public:
    virtual ~DataSet();

    void Open();
    void Close();
    bool Active() const { return m_active; }

    int RecordCount() const;
    bool Eof() const;
    void First();
    void Next();
    int RecNo() const { return m_row; }
    void MoveTo(int row);

    int FieldCount() const;
    QString FieldName(int index) const;
    // -1 for a column the data set does not have.
    int FieldIndex(const QString &name) const;
    // The current row's value; a missing column raises Error, past the end gives null.
    QVariant FieldValue(const QString &name) const;
    QString FieldText(const QString &name) const;
    // The value as code-page bytes: dBase text as stored, other text converted.
    QByteArray FieldBytes(const QString &name) const;
    // Moves to the first row whose column equals the value; false keeps the row.
    bool Locate(const QString &column, const QVariant &value, LocateOptions options = {});

protected:
    virtual TableData read() = 0;

private:
    QVariant cell(const QString &name) const;
    TableData m_data;
    bool m_active = false;
    int m_row = 0;
};

// One table of a source, read table-direct; it holds its own connection.
class Table : public DataSet
{
public:
    Table(Source source, QString name);
    ~Table() override;
    const QString &Name() const { return m_name; }
    Connection &connection() { return *m_connection; }

protected:
    TableData read() override;

private:
    std::unique_ptr<Connection> m_connection;
    QString m_name;
};

// A read-only SQL query, on its own connection or linked to one the caller keeps.
class Query : public DataSet
{
public:
    explicit Query(Source source);
    explicit Query(Connection *connection);
    ~Query() override;

    void SetSql(const QString &sql) { m_sql = sql; }
    const QString &Sql() const { return m_sql; }
    // Sets or replaces the value bound to ":name".
    void SetParameter(const QString &name, const QVariant &value);

protected:
    TableData read() override;

private:
    std::unique_ptr<Connection> m_own;
    Connection *m_connection = nullptr;
    QString m_sql;
    Parameters m_parameters;
};

// The text a value shows as, the way the data sets give it to their callers.
QString valueText(const QVariant &value);

} // namespace tables
