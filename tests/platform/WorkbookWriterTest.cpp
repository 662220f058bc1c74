/*
 * Writes small sheets to .xlsx files in temporary folders and checks them from three sides: read
 * back as a table through the tables classes, searched as raw XML taken out of the zip package,
 * and reported as JSON by a Python child process. A range is given as row, first column, last
 * column, text, format and row count, with rows and columns counted from 1. The failing cases
 * expect workbook::Error and then look at the disk, since a failed write must neither create a
 * file nor alter the one already there.
 */
#include "platform/WorkbookWriter.h"

#include "platform/Tables.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// One part of the written package, read whole.
QByteArray PartText(const QString &path, const char *part)
{
    int error = 0;
    // libzip takes the path as bytes, so the Chinese file names used here go through Qt's file
    // name encoding first.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray text;
    zip_stat_t stat;
    if (zip_stat(archive, part, 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, part, 0)) {
            text.resize(qsizetype(stat.size));
            // The buffer is first sized from the unpacked size, then cut to what was really read.
            // zip_fread returns -1 on failure, which the max turns into an empty text.
            text.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(file, text.data(), stat.size))));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return text;
}

TEST(WorkbookWriter, WritesTextsMergesAndFormatsThatReadBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("甘特图.xlsx"));
    workbook::Sheet sheet;
    sheet.columnWidths = {{1, 10.0}, {2, 0.5}};
    sheet.rowHeights = {{2, 16.0}};
    const workbook::Format bar {false, 3, true};
    // {1, 2, 4, ...} covers columns 2 to 4 of row 1 and so becomes B1:D1; {2, 2, 3, ...} becomes
    // B2:C2. In row 3 column 4 is listed before column 1, so the ranges need not come in column
    // order.
    sheet.ranges = {{1, 1, 1, "名称"}, {1, 2, 4, "2024年3月", {true}}, {2, 1, 1, "挖土"}, {2, 2, 3, "", bar},
        // A single cell with a format stays a plain cell.
        {3, 4, 4, "", bar}, {3, 1, 1, "垫层"}};
    workbook::write(path, sheet);

    tables::Table table({tables::Kind::Workbook, path, QString()}, QStringLiteral("Sheet1$"));
    table.Open();
    // Row 1 supplies the field names, so three written rows read back as two records.
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.FieldName(0), QStringLiteral("名称"));
    EXPECT_EQ(table.FieldName(1), QStringLiteral("2024年3月"));
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("挖土"));
    table.Next();
    EXPECT_EQ(table.FieldText(QStringLiteral("名称")), QStringLiteral("垫层"));

    const QByteArray xml = PartText(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains(R"(<mergeCells count="2">)")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(R"(<mergeCell ref="B1:D1"/>)"));
    EXPECT_TRUE(xml.contains(R"(<mergeCell ref="B2:C2"/>)"));
    // An empty text would pass this check too; the positive checks around it show that the part
    // was really read.
    EXPECT_FALSE(xml.contains(R"(ref="D3:D3")"));
    // D3 has no text, yet its cell must be written because it carries the style.
    EXPECT_TRUE(xml.contains(R"(<c r="D3" s=)"));
    const QByteArray styles = PartText(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains(R"(<fgColor rgb="FFFF0000"/>)")) << styles.toStdString();
    EXPECT_TRUE(styles.contains(R"(<bottom style="thin">)"));
    EXPECT_TRUE(styles.contains(R"(horizontal="center")"));
}

TEST(WorkbookWriter, FailuresRaiseAndLeaveNoFile)
{
    QTemporaryDir folder;
    // The three ways to fail are a folder that does not exist, a last column 2 before the first
    // column 3, and a row 0 where rows start at 1.
    const struct
    {
        QString path;
        workbook::Range range;
    } cases[] = {
        {folder.filePath(QStringLiteral("没有/文件夹.xlsx")), {1, 1, 1, "甲"}},
        {folder.filePath(QStringLiteral("范围.xlsx")), {1, 3, 2, "甲"}},
        {folder.filePath(QStringLiteral("行.xlsx")), {0, 1, 1, "甲"}},
    };
    for (const auto &c : cases) {
        workbook::Sheet sheet;
        sheet.ranges = {c.range};
        EXPECT_THROW(workbook::write(c.path, sheet), workbook::Error) << c.path.toStdString();
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST(WorkbookWriter, MergesSpanRowsAsWellAsColumns)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("资源.xlsx"));
    workbook::Sheet sheet;
    // The number after the format is the count of rows. One column over two rows still merges, as
    // A1:A2, while columns 4 to 5 over three rows give D1:E3.
    sheet.ranges = {{1, 1, 1, "序号", {}, 2}, {1, 2, 3, "2024年", {true}, 1}, {1, 4, 5, "合计", {}, 3}};
    workbook::write(path, sheet);
    const QByteArray xml = PartText(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains(R"(<mergeCells count="3">)")) << xml.toStdString();
    for (const char *merge : {R"(<mergeCell ref="A1:A2"/>)", R"(<mergeCell ref="B1:C1"/>)", R"(<mergeCell ref="D1:E3"/>)"})
        EXPECT_TRUE(xml.contains(merge)) << merge;
}

// Whatever goes wrong, the workbook already at the path stays as it was and no
// half-written file is left beside it.
TEST(WorkbookWriter, AFailedWriteKeepsTheExistingWorkbook)
{
    workbook::Sheet good;
    good.ranges = {{1, 1, 1, "新"}};
    workbook::Sheet bad;
    // The first range is valid, so the sheet fails only because of its second one, which ends at
    // column 2 before it begins at 3.
    bad.ranges = {{1, 1, 1, "新"}, {2, 3, 2, "坏"}};
    const struct
    {
        const char *name;
        const workbook::Sheet &sheet;
        QFile::Permissions permissions;
    } cases[] = {
        {"a range that cannot be written", bad, QFile::ReadOwner | QFile::WriteOwner},
        {"a read-only workbook", good, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.xlsx"));
        workbook::Sheet old;
        old.ranges = {{1, 1, 1, "旧的计划"}};
        workbook::write(path, old);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Both cases keep the owner's read permission, because the test has to open the file again
        // after the failed write.
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));

        EXPECT_THROW(workbook::write(path, c.sheet), workbook::Error);
        // Opening the path anew reads whatever file now lies there from its start, so a replaced
        // workbook would show as well as a changed one.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        // Hidden files are listed too, so that a temporary file whose name starts with a dot would
        // be noticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("plan.xlsx")});
    }
}

TEST(WorkbookWriter, ASuccessfulWriteReplacesTheWorkbookAndKeepsItsPermissions)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.xlsx"));
    workbook::Sheet first;
    first.ranges = {{1, 1, 1, "旧的计划"}};
    workbook::write(path, first);
    // Under the common umask 022 a new file gets 0644; this is 0640, so a replacement that merely
    // took the defaults would differ.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    workbook::Sheet second;
    second.ranges = {{1, 1, 1, "新的计划"}};
    workbook::write(path, second);

    tables::Connection connection({tables::Kind::Workbook, path, QString()});
    // The only row is taken as the header, so the written text comes back as the single column
    // name.
    EXPECT_EQ(connection.readTable(QStringLiteral("Sheet1$")).columns, QStringList {QStringLiteral("新的计划")});
    // On Unix Qt also reports the current user's own rights as the User flags. They were not among
    // the permissions set, so they are masked out before comparing.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("plan.xlsx")});
}

// What a second reader, openpyxl through tests/data/read_workbook.py, sees in a
// written sheet: the texts where they were written, every merge and the bar's fill.
TEST(WorkbookWriter, AnotherReaderSeesTheCellsMergesAndFills)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("计划.xlsx"));
    const workbook::Format bar {false, 3, true};
    workbook::Sheet sheet;
    sheet.ranges = {{1, 1, 1, "序号", {}, 2}, {1, 2, 3, "2024年5月", {true}, 1}, {2, 2, 2, "1", {}, 1},
        {2, 3, 3, "2", {}, 1}, {3, 1, 1, "钢筋", {}, 1}, {3, 2, 3, "", bar, 1}, {1, 4, 5, "合计", {}, 3}};
    workbook::write(path, sheet);

    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(LC_TEST_DATA_DIR "/read_workbook.py"), path});
    // waitForFinished is false both when python3 does not start and when it takes longer than 60
    // seconds; either way the test is skipped instead of failing.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "python3 cannot run here";
    // Exit code 2 stands for a missing openpyxl; other non-zero codes fail the assertion below and
    // show the script's error output.
    if (reader.exitCode() == 2)
        GTEST_SKIP() << "openpyxl is not installed (scripts/setup.sh installs it)";
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read
        = QJsonDocument::fromJson(reader.readAllStandardOutput()).object().value(QStringLiteral("Sheet1")).toObject();
    const QVariantMap cells = read.value(QStringLiteral("cells")).toObject().toVariantMap();
    const QVariantMap expected {{QStringLiteral("A1"), QStringLiteral("序号")},
        {QStringLiteral("B1"), QStringLiteral("2024年5月")}, {QStringLiteral("B2"), QStringLiteral("1")},
        {QStringLiteral("C2"), QStringLiteral("2")}, {QStringLiteral("A3"), QStringLiteral("钢筋")},
        {QStringLiteral("D1"), QStringLiteral("合计")}};
    // Whole maps are compared, so an unexpected extra cell fails as surely as a missing one. B3 is
    // absent because its text is empty.
    EXPECT_EQ(cells, expected);
    // The lists are compared in order, so the merges must arrive sorted by their text, not in the
    // order the ranges were written.
    EXPECT_EQ(read.value(QStringLiteral("merges")).toVariant().toStringList(),
        (QStringList {QStringLiteral("A1:A2"), QStringLiteral("B1:C1"), QStringLiteral("B3:C3"), QStringLiteral("D1:E3")}));
    const QVariantMap filled = read.value(QStringLiteral("filled")).toObject().toVariantMap();
    // A merged range shows the fill of its first cell.
    EXPECT_EQ(filled, (QVariantMap {{QStringLiteral("B3"), QStringLiteral("FFFF0000")}}));
}

} // namespace
