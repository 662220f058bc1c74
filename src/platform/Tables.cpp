/*
 * Reads tables from outside sources and offers them as data sets with a row cursor. A Connection
 * lists its source's tables once, then either reads a listed table whole or, for SQL, copies all
 * of them into an in-memory SQLite database that it keeps until close(). Table and Query each
 * supply read() on top of a Connection; DataSet::Open stores what read() returns, and the cursor
 * and field methods work on those stored rows. valueText gives the text form that header names,
 * field texts and searches share.
 */
#include "platform/Tables.h"

#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/SqliteStatements.h"
#include "platform/TableReaderProcess.h"
#include "platform/TableReaders.h"

#include <QSet>

#include <cmath>

namespace tables {

namespace readers {

// Names are compared in lower case because later lookups ignore case. The header "A", "", "a"
// gives "A", "F2", "a3".
QStringList columnNamesFromHeader(const std::vector<QVariant> &header)
{
    QStringList names;
    QSet<QString> taken;
    for (size_t i = 0; i < header.size(); ++i) {
        QString name = valueText(header[i]).trimmed();
        const QString position = QString::number(i + 1);
        if (name.isEmpty())
            name = QStringLiteral("F") + position;
        if (taken.contains(name.toLower()))
            name += position;
        // The appended position can itself collide: in "a", "a3", "a" the third name becomes "a3",
        // which is taken, and ends as "a3_".
        while (taken.contains(name.toLower()))
            name += QLatin1Char('_');
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

void checkCellCount(qint64 rows, qint64 columns, const QString &path)
{
    // Dividing the limit instead of multiplying the counts keeps huge counts from overflowing.
    // Zero columns pass with any number of rows.
    if (rows < 0 || columns < 0 || (columns > 0 && rows > MaxCells / columns))
        throw Error(QStringLiteral("表格数据过多：") + path);
}

QString cannotOpenText(const QString &path)
{
    return QStringLiteral("无法打开数据源：") + path;
}

QString damagedText(const QString &path)
{
    return QStringLiteral("数据源已损坏或格式不对：") + path;
}

QVariant dateValueFromText(const QString &text)
{
    double value = 0.0;
    // "HH:mm:ss" is eight characters long too, so the colon test keeps it out of this branch.
    // 20240315 splits into 2024, 3 and 15.
    if (text.size() == 8 && !text.contains(QLatin1Char(':'))) {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok && datetime::tryEncodeDate(number / 10000, number / 100 % 100, number % 100, value))
            return dateValue(value);
        return {};
    }
    if (datetime::fromText(text, value))
        return dateValue(value);
    return {};
}

// Serial 59 becomes 60 in the 1900 count, while 61 stays 61.
QVariant dateValueFromSerial(double serial, bool base1904)
{
    // The last day a sheet shows, 9999-12-31, in the 1900 count.
    constexpr double LastSerial = 2958466.0;
    // The upper bound is exclusive, so 2958465.75 still becomes a date. A refused number goes back
    // as a plain double.
    if (!std::isfinite(serial) || serial < 0.0 || serial >= LastSerial)
        return serial;
    // Tested before the base is applied, so that 0.5 stays a bare time of day in a 1904 workbook
    // too.
    if (serial < 1.0)
        return dateValue(serial);
    // The 1904 base starts 1462 days into the 1900 count: serial 1 becomes 1463.
    if (base1904)
        return dateValue(serial + 1462.0);
    // The 1900 count holds a 29 February 1900 that never was: the days before it are one off.
    return dateValue(serial < 60.0 ? serial + 1.0 : serial);
}

} // namespace readers

namespace {

// A cell past the end of its row is empty.
QVariant valueAt(const std::vector<QVariant> &row, int column)
{
    return size_t(column) < row.size() ? row[size_t(column)] : QVariant();
}

QStringList listTables(const Source &source)
{
    // Asked before the switch, so that Access files and .xls workbooks are parsed in the child
    // process and not in this one.
    if (readers::readsInChild(source))
        return readers::listTablesInChild(source);
    switch (source.kind) {
    case Kind::AccessDatabase:
        return readers::listAccessTables(source);
    case Kind::Workbook:
        return readers::listWorkbookSheets(source);
    case Kind::DbaseFolder:
        return readers::listDbaseTables(source);
    }
    return {};
}

// Callers pass a name taken from the listed tables, so the reader gets the source's own spelling.
TableData readListedTable(const Source &source, const QString &name)
{
    if (readers::readsInChild(source))
        return readers::readTableInChild(source, name);
    switch (source.kind) {
    case Kind::AccessDatabase:
        return readers::readAccessTable(source, name);
    case Kind::Workbook:
        return readers::readWorkbookSheet(source, name);
    case Kind::DbaseFolder:
        return readers::readDbaseTable(source, name);
    }
    return {};
}

} // namespace

// The source's tables copied into an in-memory database the first time a query runs.
struct Connection::Engine
{
    sqlite3 *db = nullptr;
    // sqlite3_close accepts null, but refuses to close while statements are unfinalised, so they
    // must be gone before the engine is.
    ~Engine() { sqlite3_close(db); }

    QString lastError() const { return sqlite::lastError(db); }

    void exec(const char *sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(QStringLiteral("查询失败：") + lastError());
    }

    // The columns are created without a type, so SQLite keeps each value in the type it was bound
    // with.
    void load(const QString &name, const TableData &data)
    {
        QStringList columns;
        QStringList marks;
        for (const QString &column : data.columns) {
            columns << sqlite::quotedName(column);
            marks << QStringLiteral("?");
        }
        // SQLite has no tables without columns, so an empty sheet is skipped and a query that
        // names it fails.
        if (columns.isEmpty())
            return;
        const QString table = sqlite::quotedName(name);
        sqlite::Statement create
            = sqlite::prepare(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QLatin1Char(','))));
        if (sqlite3_step(create.get()) != SQLITE_DONE)
            throw Error(QStringLiteral("查询失败：") + lastError());
        sqlite::Statement insert
            = sqlite::prepare(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))));
        // Only the cells a row holds are bound; the ones the row before bound past
        // its end are cleared, so a sparse sheet loads in the time of its cells.
        size_t bound = 0;
        for (const auto &row : data.rows) {
            for (size_t c = 0; c < row.size(); ++c)
                sqlite::bindValue(insert.get(), int(c) + 1, row[c]);
            // A reset keeps the old bindings: after a row of five cells, a row of two must clear
            // parameters 3 to 5 or it would repeat the earlier values.
            for (size_t c = row.size(); c < bound; ++c)
                sqlite3_bind_null(insert.get(), int(c) + 1);
            bound = row.size();
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw Error(QStringLiteral("查询失败：") + lastError());
            // The statement must be reset before the next row can be bound.
            sqlite3_reset(insert.get());
        }
    }
};

Connection::Connection(Source source)
    : m_source(std::move(source))
{ }

Connection::~Connection() = default;

void Connection::open()
{
    if (m_connected)
        return;
    // If listing throws, the flag stays unset and the next call tries again.
    m_names = listTables(m_source);
    m_connected = true;
}

// Dropping the engine makes the next select load the source afresh; until then queries see the
// data as first loaded.
void Connection::close()
{
    m_connected = false;
    m_names.clear();
    m_engine.reset();
}

QStringList Connection::tableNames()
{
    open();
    return m_names;
}

// Nothing is cached here: each call reads the table from the source again.
TableData Connection::readTable(const QString &name)
{
    open();
    // Names compare as the providers compare them, without regard to case.
    for (const QString &listed : m_names)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return readListedTable(m_source, listed);
    throw Error(QStringLiteral("数据源中没有这个表：") + name);
}

TableData Connection::select(const QString &sql, const Parameters &parameters)
{
    open();
    if (!m_engine) {
        // Built in a local and stored only after COMMIT, so a failed load leaves no half-filled
        // engine behind and the next select starts over.
        auto engine = std::make_unique<Engine>();
        if (sqlite3_open_v2(":memory:", &engine->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
            throw Error(QStringLiteral("查询失败：") + engine->lastError());
        // One transaction around the whole load spares a commit for every inserted row.
        engine->exec("BEGIN");
        // Every table is held twice while it loads: the whole source is bounded too.
        qint64 cells = 0;
        for (const QString &name : m_names) {
            const TableData data = readListedTable(m_source, name);
            // Short rows count at full width, and the sum runs over all tables. With 1 as the
            // column count, the check compares this sum directly with MaxCells.
            cells += qint64(data.rows.size()) * data.columns.size();
            readers::checkCellCount(cells, 1, m_source.path);
            engine->load(name, data);
        }
        engine->exec("COMMIT");
        m_engine = std::move(engine);
    }

    sqlite::Statement statement = sqlite::prepare(m_engine->db, sql);
    // Checked before anything runs, so an INSERT or DROP cannot change the copy that later queries
    // share.
    if (!sqlite3_stmt_readonly(statement.get()))
        throw Error(QStringLiteral("这个数据源只能读取"));
    sqlite::bindParameters(statement.get(), parameters);
    return sqlite::readRows(m_engine->db, statement.get(), m_source.path, sqlite::RowEnd::LastValue);
}

// ---- data sets ----

DataSet::~DataSet() = default;

void DataSet::Open()
{
    if (m_active)
        return;
    // read() comes first: if it throws, the data set stays closed.
    m_data = read();
    m_row = 0;
    m_active = true;
}

void DataSet::Close()
{
    m_active = false;
    m_data = {};
    m_row = 0;
}

int DataSet::RecordCount() const
{
    return m_active ? int(m_data.rows.size()) : 0;
}

bool DataSet::Eof() const
{
    // A closed set counts as being at its end, so a loop over it does not run.
    return !m_active || m_row >= int(m_data.rows.size());
}

void DataSet::First()
{
    m_row = 0;
}

void DataSet::Next()
{
    if (!Eof())
        ++m_row;
}

void DataSet::MoveTo(int row)
{
    // RecordCount() itself is allowed as the position past the last row: with three rows, 9
    // becomes 3 and -1 becomes 0.
    m_row = std::clamp(row, 0, RecordCount());
}

int DataSet::FieldCount() const
{
    return int(m_data.columns.size());
}

QString DataSet::FieldName(int index) const
{
    // An index out of range gives an empty string.
    return m_data.columns.value(index);
}

int DataSet::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_data.columns.size(); ++i)
        if (m_data.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A closed set or an unknown column throws, even at the end of the rows; past the last row a known
// column reads as null.
QVariant DataSet::cell(const QString &name) const
{
    if (!m_active)
        throw Error(QStringLiteral("数据集没有打开"));
    const int index = FieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("数据集中没有这一列：") + name);
    if (Eof())
        return {};
    return valueAt(m_data.rows[size_t(m_row)], index);
}

QVariant DataSet::FieldValue(const QString &name) const
{
    const QVariant value = cell(name);
    if (value.typeId() == QMetaType::QByteArray)
        return codepage::toUnicode(value.toByteArray());
    return value;
}

QString DataSet::FieldText(const QString &name) const
{
    return valueText(cell(name));
}

// Stored bytes are returned unchanged; other values are turned into text and then encoded.
QByteArray DataSet::FieldBytes(const QString &name) const
{
    const QVariant value = cell(name);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return codepage::fromUnicode(valueText(value));
}

// The search starts at the first row, wherever the cursor is, and a miss leaves the cursor in
// place.
bool DataSet::Locate(const QString &column, const QVariant &value, LocateOptions options)
{
    if (!m_active)
        return false;
    const int index = FieldIndex(column);
    if (index < 0)
        throw Error(QStringLiteral("数据集中没有这一列：") + column);
    // Both sides are compared as text, so the number 5 finds a cell holding "5". With partialKey,
    // an empty text matches the first row.
    const QString wanted = valueText(value);
    const Qt::CaseSensitivity sensitivity = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < m_data.rows.size(); ++r) {
        const QString text = valueText(valueAt(m_data.rows[r], index));
        const bool match
            = options.partialKey ? text.startsWith(wanted, sensitivity) : text.compare(wanted, sensitivity) == 0;
        if (match) {
            m_row = int(r);
            return true;
        }
    }
    return false;
}

Table::Table(Source source, QString name)
    : m_connection(std::make_unique<Connection>(std::move(source)))
    , m_name(std::move(name))
{ }

Table::~Table() = default;

TableData Table::read()
{
    return m_connection->readTable(m_name);
}

// m_connection is set from m_own, so m_own has to be declared before it.
Query::Query(Source source)
    : m_own(std::make_unique<Connection>(std::move(source)))
    , m_connection(m_own.get())
{ }

// The connection is borrowed and must outlive the query; queries sharing it also share its loaded
// tables.
Query::Query(Connection *connection)
    : m_connection(connection)
{ }

Query::~Query() = default;

// A known name, in any case, keeps its place and spelling and gets the new value, which takes
// effect at the next Open.
void Query::SetParameter(const QString &name, const QVariant &value)
{
    for (auto &parameter : m_parameters)
        if (parameter.first.compare(name, Qt::CaseInsensitive) == 0) {
            parameter.second = value;
            return;
        }
    m_parameters.emplace_back(name, value);
}

TableData Query::read()
{
    if (!m_connection)
        throw Error(QStringLiteral("查询没有连接"));
    return m_connection->select(m_sql, m_parameters);
}

QVariant dateValue(double days)
{
    // Once for the process: callers read a date's number and text the way they read any cell's.
    static const bool converters = [] {
        QMetaType::registerConverter<Date, double>([](const Date &date) { return date.days; });
        QMetaType::registerConverter<Date, QString>([](const Date &date) { return datetime::toText(date.days); });
        return true;
    }();
    Q_UNUSED(converters);
    return QVariant::fromValue(Date {days});
}

// The type must match exactly, so a plain double is not a date; days is left untouched on false.
bool isDateValue(const QVariant &value, double &days)
{
    if (value.metaType() != QMetaType::fromType<Date>())
        return false;
    days = value.value<Date>().days;
    return true;
}

QString valueText(const QVariant &value)
{
    if (double days = 0.0; isDateValue(value, days))
        return datetime::toText(days);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Double:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return codepage::toUnicode(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace tables
