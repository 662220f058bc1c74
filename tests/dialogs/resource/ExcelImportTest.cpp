/*
 * Checks how a TExcelImport record is written and read back: one test saves a filled record and
 * reloads it, the other feeds hand-made bytes whose string list does not have four entries. Both
 * also require the loader to stop exactly at the end of the bytes.
 */
#include "gantt/ExcelImport.h"

#include "foundation/LcFile.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

TEST(ExcelImport, RecordRoundTripAndItsLayout)
{
    TExcelImport link;
    link.workbookPath = QStringLiteral("/数据/进度.xlsx");
    link.sheetName = QStringLiteral("Sheet1");
    link.keyColumn = TGanttShowData(0, 3);
    link.targetColumn = TGanttShowData(2, -1);
    link.keySheetColumn = QStringLiteral("名称");
    link.importSheetColumn = QStringLiteral("数量");
    const QByteArray bytes = savedBytes(link);
    // The record opens with its version word, written as 0; the loader accepts others, as the next
    // test shows with 7.
    EXPECT_EQ(int32At(bytes, 0), 0);

    ByteReader in(bytes);
    TExcelImport back;
    back.LoadFromFile(in);
    EXPECT_FALSE(in.pastEnd());
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_EQ(back.workbookPath, link.workbookPath);
    EXPECT_EQ(back.sheetName, link.sheetName);
    EXPECT_TRUE(back.keyColumn.IsEqual(link.keyColumn));
    EXPECT_TRUE(back.targetColumn.IsEqual(link.targetColumn));
    EXPECT_EQ(back.keySheetColumn, link.keySheetColumn);
    EXPECT_EQ(back.importSheetColumn, link.importSheetColumn);
}

TEST(ExcelImport, StringListOfAnotherLengthFillsFourSlots)
{
    const TExcelImport defaults;
    for (const std::vector<QString> &texts :
        {std::vector<QString> {"甲"}, std::vector<QString> {"甲", "乙", "丙", "丁", "戊"}}) {
        ByteWriter out;
        out.writeInt32(7); // any version word
        defaults.keyColumn.SaveToFile(out);
        defaults.targetColumn.SaveToFile(out);
        TLcFile::WriteStringList(texts, out);
        ByteReader in(out.take());
        TExcelImport link;
        // Preset so that the one-entry list has to clear it: a slot without a string becomes
        // empty.
        link.importSheetColumn = QStringLiteral("旧值");
        link.LoadFromFile(in);
        EXPECT_EQ(in.remaining(), 0);
        EXPECT_EQ(link.workbookPath, QStringLiteral("甲"));
        // With five strings the fourth slot gets 丁, and the fifth string is read but dropped.
        EXPECT_EQ(link.importSheetColumn, texts.size() > 4 ? QStringLiteral("丁") : QString());
    }
}
