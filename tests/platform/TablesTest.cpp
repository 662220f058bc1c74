/*
 * Writes small dBase, xlsx and damaged files into a temporary folder, or takes fixture files, and
 * reads them through tables::Connection, Table and Query. A Connection lists and reads the tables
 * of one source, while a Table or Query is set up, opened and then walked as a cursor whose fields
 * are fetched by column name. Besides plain reading, the tests cover the refusal of unlisted
 * tables, unsuitable SQL and damaged files, and the number of cells held for a sparse sheet.
 * Refusals are expected as tables::Error when the source, table or query is opened.
 */
#include "platform/Tables.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>

namespace {

using tables::Kind;
using tables::Source;

const QString WordbookPath = QStringLiteral(LC_TEST_DATA_DIR "/tables/wordbook.mdb");

// Replaces a file that already exists. A failed ASSERT returns from this helper only: the failure
// is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A dBase file with a code-page column name, texts, numbers, a date and one deleted record.
void writeDbase(const QString &path)
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    ASSERT_NE(dbf, nullptr);
    // The field name is stored as code-page bytes, while the test asks for the column by its
    // Unicode name, so the reader has to decode it.
    const QByteArray nameField = codepage::fromUnicode(QStringLiteral("名称"));
    DBFAddField(dbf, "CODE", FTString, 10, 0);
    DBFAddField(dbf, nameField.constData(), FTString, 20, 0);
    DBFAddField(dbf, "COUNT", FTInteger, 8, 0);
    DBFAddField(dbf, "PRICE", FTDouble, 12, 3);
    // Native type 'D' holds a date as eight digits, year first, so the day texts below are written
    // directly and need no conversion.
    DBFAddNativeFieldType(dbf, "DAY", 'D', 8, 0);
    // The budget hand-off stores names with every byte complemented: bytes must survive as they are.
    QByteArray complemented = codepage::fromUnicode(QStringLiteral("钢筋"));
    // Complementing twice gives back the same bytes, so the reading test runs the same loop to
    // recover the name.
    for (char &c : complemented)
        c = char(~c);
    const struct
    {
        const char *code;
        QByteArray name;
        int count;
        double price;
        const char *day;
    } rows[] = {
        {"1", codepage::fromUnicode(QStringLiteral("钢筋")), 3, 4.5, "20240517"},
        {"2", "gone", 0, 0.0, "20240101"},
        {"A", complemented, 12, -0.125, "19991231"},
    };
    int r = 0;
    for (const auto &row : rows) {
        DBFWriteStringAttribute(dbf, r, 0, row.code);
        // The name is passed as a null-terminated string, so it must hold no zero byte.
        // Complementing makes one only out of 0xFF.
        DBFWriteStringAttribute(dbf, r, 1, row.name.constData());
        DBFWriteIntegerAttribute(dbf, r, 2, row.count);
        DBFWriteDoubleAttribute(dbf, r, 3, row.price);
        DBFWriteAttributeDirectly(dbf, r, 4, const_cast<char *>(row.day));
        ++r;
    }
    // Deleting only sets a mark on the record and leaves its bytes in the file, so a reader has to
    // look at the mark to skip it.
    DBFMarkRecordDeleted(dbf, 1, 1);
    DBFClose(dbf);
}

// Sheets "A" and "B", each with a header row and two records.
void writeWorkbook(const QString &path, const char *firstName = "first")
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet *a = workbook_add_worksheet(workbook, "A");
    worksheet_write_string(a, 0, 0, "key", nullptr);
    worksheet_write_string(a, 1, 0, firstName, nullptr);
    lxw_worksheet *b = workbook_add_worksheet(workbook, "B");
    worksheet_write_string(b, 0, 0, "名称", nullptr);
    worksheet_write_string(b, 0, 1, "数量", nullptr);
    // Column 2 gets no header and column 3 repeats the header of column 0, so the reader has to
    // make up distinct names for both.
    worksheet_write_string(b, 0, 3, "名称", nullptr);
    worksheet_write_string(b, 1, 0, "挖土", nullptr);
    worksheet_write_number(b, 1, 1, 2.5, nullptr);
    worksheet_write_boolean(b, 1, 3, 1, nullptr);
    // Sheet row 2 stays unwritten, which puts an empty record between the two filled ones. With
    // the header in row 0, sheet row 3 becomes record 2.
    worksheet_write_string(b, 3, 0, "回填", nullptr);
    worksheet_write_number(b, 3, 1, 40, nullptr);
    // libxlsxwriter assembles the file in workbook_close and frees the workbook there, so nothing
    // can be read before this call and the pointers are dead after it.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

// A workbook of one sheet "S" holding texts at zero-based rows and columns.
struct TextCell
{
    lxw_row_t row;
    lxw_col_t column;
    const char *text;
};

void writeSheet(const QString &path, std::initializer_list<TextCell> cells)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "S");
    for (const TextCell &cell : cells)
        worksheet_write_string(sheet, cell.row, cell.column, cell.text, nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

// The cells the rows hold, the header left out.
qint64 heldCells(const tables::TableData &data)
{
    qint64 cells = 0;
    // Adds up the values each row really stores, not rows times columns, so a row that ends early
    // counts only up to its end.
    for (const auto &row : data.rows)
        cells += qint64(row.size());
    return cells;
}

class TablesTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // GoogleTest builds a new fixture object for each test, and QTemporaryDir removes its folder
    // when destroyed, so the tests can reuse file names without meeting each other's files.
    QTemporaryDir m_dir;
};

TEST_F(TablesTest, ADbaseFolderListsItsDbfFilesAndReadsOneWhole)
{
    writeDbase(path(QStringLiteral("b.dbf")));
    writeDbase(path(QStringLiteral("a.dbf")));
    // The upper-case suffix must be recognised as well, and the listing must keep the name as it
    // is spelled on disk.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("a.dbf")), path(QStringLiteral("a.DBF"))));
    writeFile(path(QStringLiteral("notes.txt")), "not a table");

    tables::Connection connection({Kind::DbaseFolder, m_dir.path(), {}});
    EXPECT_EQ(connection.tableNames(), (QStringList {QStringLiteral("a.DBF"), QStringLiteral("b.dbf")}));

    tables::Table table({Kind::DbaseFolder, m_dir.path(), {}}, QStringLiteral("b.dbf"));
    table.Open();
    ASSERT_EQ(table.RecordCount(), 2); // the deleted record is left out
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("钢筋"));
    EXPECT_EQ(table.FieldValue(QStringLiteral("COUNT")).toLongLong(), 3);
    EXPECT_DOUBLE_EQ(table.FieldValue(QStringLiteral("PRICE")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(table.FieldValue(QStringLiteral("DAY")).toDouble(), datetime::encodeDate(2024, 5, 17));
    table.Next();
    // The complemented bytes are not meant to be read as text, so they are fetched raw,
    // complemented back and only then decoded. Any change to them on the way would show in the
    // comparison.
    QByteArray name = table.FieldBytes(QStringLiteral("名称"));
    for (char &c : name)
        c = char(~c);
    EXPECT_EQ(codepage::toUnicode(name), QStringLiteral("钢筋"));
    EXPECT_EQ(table.FieldText(QStringLiteral("CODE")), QStringLiteral("A"));
    // Eof is reached by moving on from the last record, not by standing on it.
    table.Next();
    EXPECT_TRUE(table.Eof());
}

TEST_F(TablesTest, AWorkbookListsItsSheetsWithDollarAndReadsTheNamedOne)
{
    const QString file = path(QStringLiteral("book.xlsx"));
    writeWorkbook(file);
    tables::Connection connection({Kind::Workbook, file, {}});
    EXPECT_EQ(connection.tableNames(), (QStringList {QStringLiteral("A$"), QStringLiteral("B$")}));

    tables::Table table({Kind::Workbook, file, {}}, QStringLiteral("B$"));
    EXPECT_FALSE(table.Active());
    table.Open();
    // Empty and repeated header cells still name their columns; the empty row inside stays a record.
    ASSERT_EQ(table.FieldCount(), 4);
    EXPECT_EQ(table.FieldName(2), QStringLiteral("F3"));
    EXPECT_EQ(table.FieldName(3), QStringLiteral("名称4"));
    ASSERT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("挖土"));
    EXPECT_EQ(table.FieldText(QStringLiteral("数量")), QStringLiteral("2.5"));
    EXPECT_EQ(table.FieldValue(QStringLiteral("名称4")), QVariant(true));
    // The search value is an integer, yet it has to match the number read from the sheet.
    EXPECT_TRUE(table.Locate(QStringLiteral("数量"), 40));
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("回填"));
    // The first option lets "挖" match the longer text "挖土"; without options the same search fails
    // below. The cursor stands on record 2 here, so finding record 0 shows that the search is not
    // limited to the records after the cursor.
    EXPECT_TRUE(table.Locate(QStringLiteral("名称"), QStringLiteral("挖"), {true, false}));
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_FALSE(table.Locate(QStringLiteral("名称"), QStringLiteral("挖")));
    // An unknown column raises an error, which keeps a misspelled name distinct from an empty
    // cell.
    EXPECT_THROW(table.FieldValue(QStringLiteral("missing")), tables::Error);
}

TEST_F(TablesTest, AnOldFormatWorkbookReadsLikeTheNewOne)
{
    const QString file = QStringLiteral(LC_TEST_DATA_DIR "/tables/book.xls");
    tables::Connection connection({Kind::Workbook, file, {}});
    EXPECT_EQ(connection.tableNames(), (QStringList {QStringLiteral("A$"), QStringLiteral("B$")}));

    tables::Table table({Kind::Workbook, file, {}}, QStringLiteral("B$"));
    table.Open();
    ASSERT_EQ(table.FieldCount(), 3);
    ASSERT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("挖土"));
    EXPECT_DOUBLE_EQ(table.FieldValue(QStringLiteral("数量")).toDouble(), 2.5);
    double expected = 0.0;
    // The cell holds a time as well as a day, so the expected number is a day count plus 10/24 for
    // ten o'clock.
    ASSERT_TRUE(datetime::tryEncode({2024, 5, 17, 10, 0, 0, 0}, expected));
    EXPECT_DOUBLE_EQ(table.FieldValue(QStringLiteral("日期")).toDouble(), expected);
    table.MoveTo(2);
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("回填"));
    EXPECT_EQ(table.FieldText(QStringLiteral("数量")), QStringLiteral("40"));
}

TEST_F(TablesTest, OnlyListedTablesOpen)
{
    const QString file = path(QStringLiteral("book.xlsx"));
    writeWorkbook(file);
    // None of these equals a listed name: an absent sheet, a sheet name without its "$", a name
    // with a path in front, and no name at all.
    for (const QString &name : {QStringLiteral("C$"), QStringLiteral("A"), QStringLiteral("../A$"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        tables::Table table({Kind::Workbook, file, {}}, name);
        EXPECT_THROW(table.Open(), tables::Error);
        EXPECT_FALSE(table.Active());
    }
    // Letter case is ignored when the name is matched, so "b$" opens the sheet listed as "B$".
    tables::Table lowerCase({Kind::Workbook, file, {}}, QStringLiteral("b$"));
    lowerCase.Open();
    EXPECT_EQ(lowerCase.RecordCount(), 3);
}

TEST_F(TablesTest, AccessQueriesBindTheirValues)
{
    tables::Connection connection({Kind::AccessDatabase, WordbookPath, {}});
    EXPECT_EQ(connection.tableNames(), (QStringList {QStringLiteral("workname"), QStringLiteral("units")}));

    tables::Query query(&connection);
    query.SetSql(QStringLiteral("SELECT name, danwei FROM workname WHERE name = :name"));
    // The quotes in these names would end a string literal or alter the condition if they were
    // pasted into the SQL. Exactly one record for each shows that the name is compared as a plain
    // value.
    for (const QString &name :
        {QStringLiteral("O'Brien's wall"), QStringLiteral("x' OR '1'='1"), QStringLiteral("钢筋\"绑扎\"")}) {
        SCOPED_TRACE(name.toStdString());
        // One query object serves all names, so it is closed before its parameter changes and it
        // is opened again. In the first pass this closes a query that was never opened.
        query.Close();
        query.SetParameter(QStringLiteral("name"), name);
        query.Open();
        ASSERT_EQ(query.RecordCount(), 1);
        EXPECT_EQ(query.FieldText(QStringLiteral("name")), name);
    }

    // Built from a Source, a query needs no Connection from the caller.
    tables::Query units(Source {Kind::AccessDatabase, WordbookPath, {}});
    units.SetSql(QStringLiteral("SELECT ID, price, since FROM units ORDER BY ID"));
    units.Open();
    ASSERT_EQ(units.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(units.FieldValue(QStringLiteral("price")).toDouble(), 12.5);
    double expected = 0.0;
    ASSERT_TRUE(datetime::tryEncode({2024, 5, 17, 10, 0, 0, 0}, expected));
    EXPECT_DOUBLE_EQ(units.FieldValue(QStringLiteral("since")).toDouble(), expected);
    units.Next();
    // The second unit has no date: the value is invalid, not day zero.
    EXPECT_FALSE(units.FieldValue(QStringLiteral("since")).isValid());
}

TEST_F(TablesTest, QueriesThatWouldChangeDataOrLackAParameterAreRefused)
{
    tables::Connection connection({Kind::AccessDatabase, WordbookPath, {}});
    // The reasons for refusal differ: a statement that changes data, the same hidden behind a
    // SELECT, a parameter that was never set, a system table and a table that does not exist.
    const char *statements[] = {
        "DELETE FROM workname",
        "SELECT 1; DELETE FROM workname",
        "SELECT name FROM workname WHERE name = :name",
        "SELECT * FROM MSysObjects",
        "SELECT * FROM nowhere",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        tables::Query query(&connection);
        query.SetSql(QString::fromUtf8(sql));
        EXPECT_THROW(query.Open(), tables::Error);
    }
    // Four records are still there after both DELETE attempts, and the shared connection still
    // answers after five refusals.
    tables::Query all(&connection);
    all.SetSql(QStringLiteral("SELECT count(*) AS n FROM workname"));
    all.Open();
    EXPECT_EQ(all.FieldValue(QStringLiteral("n")).toInt(), 4);
}

TEST_F(TablesTest, DamagedOrMissingSourcesRaiseAnErrorNamingThePath)
{
    writeFile(path(QStringLiteral("bad.mdb")), QByteArray(5000, 'x'));
    QFile wordbook(WordbookPath);
    ASSERT_TRUE(wordbook.open(QIODevice::ReadOnly));
    // 8192 bytes are two pages of 4096, so the file begins like a real database but ends before
    // page 4, where "workname" is defined.
    writeFile(path(QStringLiteral("cut.mdb")), wordbook.read(8192));
    // The first four bytes are the signature of a zip entry, so a look at the signature alone
    // would take this for an xlsx file.
    writeFile(path(QStringLiteral("bad.xlsx")), "PK\x03\x04 not really a zip");
    writeFile(path(QStringLiteral("bad.xls")), QByteArray(1024, '\xd0'));
    QByteArray shortDbf(32, '\0');
    shortDbf[0] = 3;
    shortDbf[4] = char(0xff); // a million records promised by a 32-byte file
    shortDbf[5] = char(0xff);
    // The record count is little-endian, so the two 0xFF bytes give 65535. The header length set
    // here, 65, already exceeds the 32 bytes of the file, and the record length that follows is
    // 10.
    shortDbf[8] = 65;
    shortDbf[10] = 10;
    writeFile(path(QStringLiteral("bad.dbf")), shortDbf);
    const Source sources[] = {
        {Kind::AccessDatabase, path(QStringLiteral("bad.mdb")), QStringLiteral("secret")},
        {Kind::AccessDatabase, path(QStringLiteral("missing.mdb")), QStringLiteral("secret")},
        {Kind::AccessDatabase, path(QStringLiteral("cut.mdb")), QStringLiteral("secret")},
        {Kind::Workbook, path(QStringLiteral("bad.xlsx")), {}},
        {Kind::Workbook, path(QStringLiteral("bad.xls")), {}},
        {Kind::Workbook, path(QStringLiteral("missing.xlsx")), {}},
        {Kind::DbaseFolder, path(QStringLiteral("missing")), {}},
    };
    // These sources must fail in open() itself, before any table is asked for.
    for (const Source &source : sources) {
        SCOPED_TRACE(source.path.toStdString());
        tables::Connection connection(source);
        try {
            connection.open();
            ADD_FAILURE() << "opened";
        } catch (const tables::Error &error) {
            EXPECT_TRUE(error.text().contains(source.path));
            // The text passed as the third field of the Access sources must not show up in a
            // message that users may see.
            EXPECT_FALSE(error.text().contains(QStringLiteral("secret")));
        }
    }
    // The folder is a valid source even with a damaged file in it, so the error comes from opening
    // that one table.
    tables::Table dbf({Kind::DbaseFolder, m_dir.path(), {}}, QStringLiteral("bad.dbf"));
    EXPECT_THROW(dbf.Open(), tables::Error);
}

TEST_F(TablesTest, AccessTableDefinitionsWithTooManyColumnsOrALoopAreRefused)
{
    // In the fixture, the definition of "workname" is page 4 of 4096 bytes: its next
    // page at offset 4, its column count at offset 45.
    QFile wordbook(WordbookPath);
    ASSERT_TRUE(wordbook.open(QIODevice::ReadOnly));
    const QByteArray original = wordbook.readAll();
    constexpr qsizetype Definition = 4 * 4096;
    // The next page is always overwritten, at byte 16384 + 4 = 16388. The column count at byte
    // 16429 is overwritten only when it is not 0, so 0 keeps the count of the fixture.
    const auto patched = [&](std::uint16_t columns, std::uint32_t next) {
        QByteArray bytes = original;
        qToLittleEndian(next, bytes.data() + Definition + 4);
        if (columns)
            qToLittleEndian(columns, bytes.data() + Definition + 45);
        return bytes;
    };
    // Access allows 255 columns in a table, so 256 is the first count over the limit. A next page
    // of 4 points the definition at its own page, and a reader that just followed it would never
    // finish.
    const struct
    {
        const char *name;
        std::uint16_t columns;
        std::uint32_t next;
    } cases[] = {
        {"256 columns", 256, 0},
        {"65535 columns", 0xFFFF, 0},
        {"definition page continued on itself", 0, 4},
        {"both", 0xFFFF, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("damaged.mdb"));
        // Each case overwrites the same file; the table of the previous case has been destroyed by
        // then.
        writeFile(file, patched(c.columns, c.next));
        tables::Table table({Kind::AccessDatabase, file, {}}, QStringLiteral("workname"));
        try {
            table.Open();
            ADD_FAILURE() << "opened";
        } catch (const tables::Error &error) {
            EXPECT_TRUE(error.text().contains(file));
        }
    }
    // The patches themselves leave a readable table.
    const QString file = path(QStringLiteral("intact.mdb"));
    // Ordinary values go to the same two offsets, which shows that the errors above come from the
    // values and not from the patching.
    writeFile(file, patched(5, 0));
    tables::Table table({Kind::AccessDatabase, file, {}}, QStringLiteral("workname"));
    table.Open();
    EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(TablesTest, ASheetTooLargeToHoldIsRefused)
{
    // Two cells at opposite corners span the whole sheet grid.
    const QString file = path(QStringLiteral("wide.xlsx"));
    // These are the last row and column of an xlsx sheet, counted from 0. The extent is 1,048,576
    // by 16,384, about 17 billion cells.
    writeSheet(file, {{0, 0, "a"}, {1048575, 16383, "z"}});
    tables::Table table({Kind::Workbook, file, {}}, QStringLiteral("S$"));
    EXPECT_THROW(table.Open(), tables::Error);
}

TEST_F(TablesTest, ASparseSheetCostsTheCellsItHoldsNotItsExtent)
{
    // Three cells whose extent is 16 columns by 250,000 rows.
    const QString file = path(QStringLiteral("sparse.xlsx"));
    writeSheet(file, {{0, 0, "a"}, {0, 15, "p"}, {249999, 0, "z"}});

    tables::Connection connection({Kind::Workbook, file, {}});
    // Reading a table and selecting with SQL are both held to the same limit. The lambdas capture
    // the connection by reference, so it has to outlive them.
    const struct
    {
        const char *name;
        std::function<tables::TableData()> read;
    } reads[] = {
        {"table", [&] { return connection.readTable(QStringLiteral("S$")); }},
        {"query", [&] { return connection.select(QStringLiteral("SELECT * FROM \"S$\""), {}); }},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.name);
        const tables::TableData data = read.read();
        ASSERT_EQ(data.columns.size(), 16);
        EXPECT_EQ(data.columns.back(), QStringLiteral("p"));
        ASSERT_EQ(data.rows.size(), 249999u);
        // Rows 1 to 249999 of the sheet are records and row 0 is the header. Filled out to 16
        // columns they would hold 3,999,984 cells, against the three allowed next.
        EXPECT_LE(heldCells(data), 3);
        // Stops the test here if the last row is empty, since front() below needs at least one
        // cell.
        ASSERT_FALSE(data.rows.back().empty());
        EXPECT_EQ(data.rows.back().front().toString(), QStringLiteral("z"));
    }

    // The data sets read the cells past a row's end as empty.
    tables::Table table({Kind::Workbook, file, {}}, QStringLiteral("S$"));
    table.Open();
    // Record 249998 is sheet row 249999, the one holding "z".
    table.MoveTo(249998);
    EXPECT_EQ(table.FieldText(QStringLiteral("a")), QStringLiteral("z"));
    EXPECT_FALSE(table.FieldValue(QStringLiteral("p")).isValid());
    table.First();
    EXPECT_FALSE(table.FieldValue(QStringLiteral("a")).isValid());
    // The search has to pass 249,998 records that hold nothing before it meets the match in the
    // last one.
    EXPECT_TRUE(table.Locate(QStringLiteral("a"), QStringLiteral("z")));
    EXPECT_EQ(table.RecNo(), 249998);
    EXPECT_FALSE(table.Locate(QStringLiteral("p"), QStringLiteral("z")));
}

} // namespace
