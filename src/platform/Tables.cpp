#include "platform/Tables.h"

#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/TableReaders.h"

#include <sqlite3.h>

#include <QSet>

namespace tables {

namespace readers {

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
        while (taken.contains(name.toLower()))
            name += QLatin1Char('_');
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

void checkCellCount(qint64 rows, qint64 columns, const QString &path)
{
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
    if (text.size() == 8 && !text.contains(QLatin1Char(':'))) {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok && datetime::tryEncodeDate(number / 10000, number / 100 % 100, number % 100, value))
            return value;
        return {};
    }
    if (datetime::fromText(text, value))
        return value;
    return {};
}

} // namespace readers

namespace {

QStringList listTables(const Source &source)
{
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

TableData readListedTable(const Source &source, const QString &name)
{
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

QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        // dBase text is matched as the text it stands for.
        const QString text = codepage::toUnicode(value.toByteArray());
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString text = value.toString();
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
        return QString::fromUtf16(text, sqlite3_column_bytes16(statement, column) / 2);
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }
    default:
        return {};
    }
}

} // namespace

// The source's tables copied into an in-memory database the first time a query runs.
struct Connection::Engine
{
    sqlite3 *db = nullptr;
    ~Engine() { sqlite3_close(db); }

    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(db)); }

    void exec(const char *sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(QStringLiteral("查询失败：") + lastError());
    }

    Statement prepare(const QString &sql, bool wholeText)
    {
        sqlite3_stmt *raw = nullptr;
        const void *tail = nullptr;
        const int result = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &raw, &tail);
        Statement statement(raw);
        if (result != SQLITE_OK)
            throw Error(QStringLiteral("查询语句有误：") + lastError());
        if (!statement)
            throw Error(QStringLiteral("查询语句为空"));
        if (wholeText) {
            const auto *rest = static_cast<const char16_t *>(tail);
            const auto *end = reinterpret_cast<const char16_t *>(sql.utf16()) + sql.size();
            if (!QStringView(rest, end).trimmed().isEmpty())
                throw Error(QStringLiteral("查询只能有一条语句"));
        }
        return statement;
    }

    void load(const QString &name, const TableData &data)
    {
        QStringList columns;
        QStringList marks;
        for (const QString &column : data.columns) {
            columns << quoted(column);
            marks << QStringLiteral("?");
        }
        if (columns.isEmpty())
            return;
        const QString table = quoted(name);
        Statement create
            = prepare(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QLatin1Char(','))), true);
        if (sqlite3_step(create.get()) != SQLITE_DONE)
            throw Error(QStringLiteral("查询失败：") + lastError());
        Statement insert
            = prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))), true);
        for (const auto &row : data.rows) {
            for (size_t c = 0; c < row.size(); ++c)
                bindValue(insert.get(), int(c) + 1, row[c]);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw Error(QStringLiteral("查询失败：") + lastError());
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
    m_names = listTables(m_source);
    m_connected = true;
}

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

TableData Connection::readTable(const QString &name)
{
    open();
    // Names compare as the providers compare them, without regard to case.
    for (const QString &listed : m_names)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return readListedTable(m_source, listed);
    throw Error(QStringLiteral("数据源中没有这个表：") + name);
}

TableData Connection::select(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parameters)
{
    open();
    if (!m_engine) {
        auto engine = std::make_unique<Engine>();
        if (sqlite3_open_v2(":memory:", &engine->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
            throw Error(QStringLiteral("查询失败：") + engine->lastError());
        engine->exec("BEGIN");
        // Every table is held twice while it loads: the whole source is bounded too.
        qint64 cells = 0;
        for (const QString &name : m_names) {
            const TableData data = readListedTable(m_source, name);
            cells += qint64(data.rows.size()) * data.columns.size();
            readers::checkCellCount(cells, 1, m_source.path);
            engine->load(name, data);
        }
        engine->exec("COMMIT");
        m_engine = std::move(engine);
    }

    Statement statement = m_engine->prepare(sql, true);
    if (!sqlite3_stmt_readonly(statement.get()))
        throw Error(QStringLiteral("这个数据源只能读取"));
    const int parameterCount = sqlite3_bind_parameter_count(statement.get());
    for (int i = 1; i <= parameterCount; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(statement.get(), i);
        const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
        auto found = std::find_if(parameters.begin(), parameters.end(),
            [&](const auto &parameter) { return parameter.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (name.isEmpty() || found == parameters.end())
            throw Error(QStringLiteral("查询缺少参数：") + name);
        bindValue(statement.get(), i, found->second);
    }

    TableData data;
    const int columnCount = sqlite3_column_count(statement.get());
    std::vector<QVariant> header;
    for (int c = 0; c < columnCount; ++c)
        header.emplace_back(QString::fromUtf8(sqlite3_column_name(statement.get(), c)));
    data.columns = readers::columnNamesFromHeader(header);
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        readers::checkCellCount(qint64(data.rows.size()) + 1, columnCount, m_source.path);
        std::vector<QVariant> row;
        for (int c = 0; c < columnCount; ++c)
            row.push_back(columnValue(statement.get(), c));
        data.rows.push_back(std::move(row));
    }
    if (result != SQLITE_DONE)
        throw Error(QStringLiteral("查询失败：") + m_engine->lastError());
    return data;
}

// ---- data sets ----

DataSet::~DataSet() = default;

void DataSet::Open()
{
    if (m_active)
        return;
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
    m_row = std::clamp(row, 0, RecordCount());
}

int DataSet::FieldCount() const
{
    return int(m_data.columns.size());
}

QString DataSet::FieldName(int index) const
{
    return m_data.columns.value(index);
}

int DataSet::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_data.columns.size(); ++i)
        if (m_data.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataSet::cell(const QString &name) const
{
    if (!m_active)
        throw Error(QStringLiteral("数据集没有打开"));
    const int index = FieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("数据集中没有这一列：") + name);
    if (Eof())
        return {};
    return m_data.rows[size_t(m_row)][size_t(index)];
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

QByteArray DataSet::FieldBytes(const QString &name) const
{
    const QVariant value = cell(name);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return codepage::fromUnicode(valueText(value));
}

bool DataSet::Locate(const QString &column, const QVariant &value, LocateOptions options)
{
    if (!m_active)
        return false;
    const int index = FieldIndex(column);
    if (index < 0)
        throw Error(QStringLiteral("数据集中没有这一列：") + column);
    const QString wanted = valueText(value);
    const Qt::CaseSensitivity sensitivity = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < m_data.rows.size(); ++r) {
        const QString text = valueText(m_data.rows[r][size_t(index)]);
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

Query::Query(Source source)
    : m_own(std::make_unique<Connection>(std::move(source)))
    , m_connection(m_own.get())
{ }

Query::Query(Connection *connection)
    : m_connection(connection)
{ }

Query::~Query() = default;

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

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Double:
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
