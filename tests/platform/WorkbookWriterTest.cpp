#include "platform/WorkbookWriter.h"

#include "platform/Tables.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// One part of the written package, read whole.
QByteArray PartText(const QString &path, const char *part)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray text;
    zip_stat_t stat;
    if (zip_stat(archive, part, 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, part, 0)) {
            text.resize(qsizetype(stat.size));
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
    sheet.ranges = {{1, 1, 1, "名称"}, {1, 2, 4, "2024年3月", {true}}, {2, 1, 1, "挖土"}, {2, 2, 3, "", bar},
        // A single cell with a format stays a plain cell.
        {3, 4, 4, "", bar}, {3, 1, 1, "垫层"}};
    workbook::write(path, sheet);

    tables::Table table({tables::Kind::Workbook, path, QString()}, QStringLiteral("Sheet1$"));
    table.Open();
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
    EXPECT_FALSE(xml.contains(R"(ref="D3:D3")"));
    EXPECT_TRUE(xml.contains(R"(<c r="D3" s=)"));
    const QByteArray styles = PartText(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains(R"(<fgColor rgb="FFFF0000"/>)")) << styles.toStdString();
    EXPECT_TRUE(styles.contains(R"(<bottom style="thin">)"));
    EXPECT_TRUE(styles.contains(R"(horizontal="center")"));
}

TEST(WorkbookWriter, FailuresRaiseAndLeaveNoFile)
{
    QTemporaryDir folder;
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

} // namespace
