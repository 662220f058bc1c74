/*
 * Checks how connection settings are built and how tables and queries are opened with them,
 * against a word database from the test data and workbooks written on the spot. A connection
 * offers its settings twice: as the provider text and as a structured source with kind, path and
 * password. Tables and queries are handed out closed, so the caller sets parameters first and then
 * calls Open, which is also where a missing file shows up as tables::Error.
 */
#include "foundation/LcDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

const QString WordbookPath = QStringLiteral(LC_TEST_DATA_DIR "/tables/wordbook.mdb");

TEST(LcDatabase, ConnectionTextsAreThoseTheProgramAlwaysWrote)
{
    struct Case
    {
        TLcConnectionString connection;
        const char *text;
        tables::Kind kind;
        const char *path;
    };
    // The second argument of the workbook connection, "x", leaves no trace in the text. A dBase
    // connection names a folder, so the file name is cut after the last separator, whether
    // backslash or slash: C:\data\x.dbf becomes C:\data\.
    const Case cases[] = {
        {JetConnectionString(QStringLiteral("C:\\a.mdb"), QString()),
            "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=;Password=;Data Source=C:\\a.mdb;"
            "Persist Security Info=False;",
            tables::Kind::AccessDatabase, "C:\\a.mdb"},
        {ExcelConnectionString(QStringLiteral("C:\\b.xlsx"), QStringLiteral("x")),
            "Provider=Microsoft.ACE.OLEDB.12.0;Mode=Share Deny None;Data Source=C:\\b.xlsx;Extended "
            "Properties=Excel 12.0;Persist Security Info=False",
            tables::Kind::Workbook, "C:\\b.xlsx"},
        {DbfConnectionString(QStringLiteral("C:\\data\\x.dbf")),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\;Extended Properties=dBase 5.0;Persist Security "
            "Info=False",
            tables::Kind::DbaseFolder, "C:\\data\\"},
        {DbfConnectionString(QStringLiteral("/home/u/data/x.dbf")),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/u/data/;Extended Properties=dBase 5.0;Persist "
            "Security Info=False",
            tables::Kind::DbaseFolder, "/home/u/data/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.connection.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.connection.Source().kind, c.kind);
        EXPECT_EQ(c.connection.Source().path, QString::fromUtf8(c.path));
    }
    EXPECT_EQ(
        JetConnectionString(QStringLiteral("a.mdb"), QStringLiteral("pw")).Source().password, QStringLiteral("pw"));
}

// A workbook with one sheet whose single record holds `value`.
void writeWorkbook(const QString &path, const char *sheetName, const char *value)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    // A failed ASSERT leaves only this helper; the calling test carries on and fails later at its
    // own checks.
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName);
    worksheet_write_string(sheet, 0, 0, "key", nullptr);
    worksheet_write_string(sheet, 1, 0, value, nullptr);
    // Closing is what writes the file to disk and frees the workbook, so the pointer must not be
    // used after this.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

TEST(LcDatabase, APathThatLooksLikeConnectionSettingsOpensExactlyThatFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.xlsx"));
    // The path contains a second provider and data source that point to the other workbook. If it
    // were pasted into a settings text and parsed again, "wrong file" could be read instead. The
    // appended absolute path brings in slashes, so the folders in between have to be created
    // first.
    const QString tricky = dir.filePath(QStringLiteral("b;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")) + other;
    ASSERT_TRUE(QDir().mkpath(tricky.left(tricky.lastIndexOf(QLatin1Char('/')))));
    writeWorkbook(other, "Other", "wrong file");
    writeWorkbook(tricky, "Right", "right file");

    EXPECT_EQ(GetTableNames(ExcelConnectionString(tricky, QString())), QStringList {QStringLiteral("Right$")});
    std::unique_ptr<tables::Table> table = OpenExcelSheetTable(tricky, QStringLiteral("Right$"));
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->Active());
    table->Open();
    EXPECT_EQ(table->FieldText(QStringLiteral("key")), QStringLiteral("right file"));
}

TEST(LcDatabase, ObjectsComeBackClosedAndFailuresShowWhenOpened)
{
    // Despite its name the function does not open the query, so a path that leads nowhere still
    // gives an object. GetTableNames has to access the file at once and throws by itself.
    std::unique_ptr<tables::Query> missing
        = OpenMdbQuery(QStringLiteral("/no/such/wordbook.mdb"), QStringLiteral("SELECT * FROM workname"), QString());
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Active());
    EXPECT_THROW(missing->Open(), tables::Error);
    EXPECT_THROW(GetTableNames(JetConnectionString(QStringLiteral("/no/such/wordbook.mdb"), QString())), tables::Error);
    EXPECT_EQ(CreateQueryOnConnection(nullptr, QStringLiteral("SELECT 1")), nullptr);
}

TEST(LcDatabase, AQueryMatchesAParameterHoldingQuotesVerbatim)
{
    std::unique_ptr<tables::Query> unit
        = OpenMdbQuery(WordbookPath, QStringLiteral("SELECT danwei FROM workname WHERE name = :name"), QString());
    ASSERT_TRUE(unit);
    // The apostrophes are passed as they are; doubling them would search for a different name.
    unit->SetParameter(QStringLiteral("name"), QStringLiteral("O'Brien's wall"));
    unit->Open();
    ASSERT_EQ(unit->RecordCount(), 1);
    EXPECT_EQ(unit->FieldText(QStringLiteral("danwei")), QStringLiteral("m2"));

    tables::Connection connection(JetConnectionString(WordbookPath, QString()).Source());
    // The query works through this connection, which is declared first and so outlives it. One
    // SetParameter call fills both uses of :text. Both hits have the quote at position 2, so
    // custom decides; by length alone the 12 characters of the second name would come before the
    // 14 of the first.
    std::unique_ptr<tables::Query> search = CreateQueryOnConnection(&connection,
        QStringLiteral("SELECT name FROM workname WHERE instr(name, :text) > 0 AND isdel <> 0 "
                       "ORDER BY instr(name, :text), custom DESC, length(name)"));
    ASSERT_TRUE(search);
    search->SetParameter(QStringLiteral("text"), QStringLiteral("'"));
    search->Open();
    // Both have the quote second; the user entry comes first. The deleted row stays out.
    ASSERT_EQ(search->RecordCount(), 2);
    EXPECT_EQ(search->FieldText(QStringLiteral("name")), QStringLiteral("O'Brien's wall"));
    search->Next();
    EXPECT_EQ(search->FieldText(QStringLiteral("name")), QStringLiteral("x' OR '1'='1"));
}

} // namespace
