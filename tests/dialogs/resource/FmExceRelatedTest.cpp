/*
 * Checks that TfmExceRelated and the TExcelImport link in a document's Gantt chart agree with each
 * other. A test writes the link first and builds the dialog afterwards, since the dialog shows the
 * link's values as soon as it is constructed. It then edits controls found by object name, clicks
 * btnInput and reads back the link, the modified flag and the recorded messages. The click first
 * tries to store what was typed and then imports with whatever link the document holds, so a
 * refusal precedes the import's own message.
 */
#include "dialogs/resource/FmExceRelated.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "platform/WorkbookWriter.h"
#include "support/NotifyRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A document whose Gantt chart lists three columns, the name column twice.
class FmExceRelated : public ::testing::Test
{
protected:
    FmExceRelated()
    {
        // The constructor takes the index before the kind, so this is kind 3 with index 0, while
        // IsColumn(3, 0) further down takes the kind first.
        TGanttShowData name(0, 3);
        // The two header lines come out joined in the combo boxes, as "工作名称".
        name.SetHeader({QStringLiteral("工作"), QStringLiteral("名称")}, 30, 0, true);
        TGanttShowData quantity(0, 4);
        quantity.SetHeader({QStringLiteral("数量")}, 20, 0, true);
        // With the name column at items 0 and 2, a search that stops at the first match can be
        // told from one that keeps the last.
        document.GetGantt().SetColumns({name, quantity, name});
    }

    // Returns a reference, so an assignment through link() changes the document itself.
    TExcelImport &link() { return document.GetGantt().excelImport; }
    template<class T>
    T *control(TfmExceRelated &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }

    Tpertgra document;
    NotifyRecorder messages;
};

TEST_F(FmExceRelated, FormCreateShowsTheLinkAndTheLastMatchingColumns)
{
    struct Case
    {
        TGanttShowData key;
        TGanttShowData target;
        int keyItem;
        int targetItem;
    };
    // In the first case the key matches items 0 and 2 and the box shows 2; the target matches item
    // 1 alone. In the second case neither column is in the chart, and both boxes fall back to item
    // 0.
    const Case cases[] = {{TGanttShowData(0, 3), TGanttShowData(0, 4), 2, 1},
        {TGanttShowData(0, 9), TGanttShowData(5, -1), 0, 0}};
    for (const Case &c : cases) {
        link().keyColumn = c.key;
        link().targetColumn = c.target;
        link().workbookPath = QStringLiteral("/数据/进度.xlsx");
        link().sheetName = QString();
        link().keySheetColumn = QStringLiteral("名称");
        TfmExceRelated dialog(nullptr, document);
        auto *keys = control<QComboBox>(dialog, "cbbRelateworkinf");
        ASSERT_EQ(keys->count(), 3);
        EXPECT_EQ(keys->itemText(0), QStringLiteral("工作名称"));
        EXPECT_EQ(control<QComboBox>(dialog, "cbbInWorkInf")->count(), 3);
        EXPECT_EQ(keys->currentIndex(), c.keyItem);
        EXPECT_EQ(control<QComboBox>(dialog, "cbbInWorkInf")->currentIndex(), c.targetItem);
        EXPECT_EQ(control<QLineEdit>(dialog, "edtFile")->text(), QStringLiteral("/数据/进度.xlsx"));
        // The stored empty sheet name replaces "Sheet1".
        EXPECT_EQ(control<QLineEdit>(dialog, "edtSheetname")->text(), QString());
        EXPECT_EQ(control<QLineEdit>(dialog, "edtExcelRelatedCol")->text(), QStringLiteral("名称"));
        // The import column was never set in the link, so its field stays empty beside the filled
        // key column.
        EXPECT_EQ(control<QLineEdit>(dialog, "edtInputExcelcol")->text(), QString());
    }
}

TEST_F(FmExceRelated, StoringRefusesIncompleteOrEqualChoicesAndStillImports)
{
    QTemporaryDir folder;
    link().workbookPath = folder.filePath(QStringLiteral("旧.xlsx"));
    struct Case
    {
        const char *name;
        QString keySheetColumn;
        QString importSheetColumn;
        int keyItem;
        int targetItem;
        bool stored;
        QString message;
    };
    // An empty message stands both for a link that was stored and for an empty sheet column, which
    // is refused without a word. Only equal combo items bring a refusal message.
    const Case cases[] = {
        {"empty key column", "", "数量", 0, 1, false, ""},
        {"empty import column", "名称", "", 0, 1, false, ""},
        {"same column", "名称", "数量", 1, 1, false, "关联列不能与导入列相同！"},
        {"stored, trimmed", " 名称 ", " 数量", 0, 1, true, ""},
    };
    for (const Case &c : cases) {
        // Starts each case from a fresh link with the old path, so that values stored by one case
        // cannot pass for those of the next.
        link() = TExcelImport();
        link().workbookPath = folder.filePath(QStringLiteral("旧.xlsx"));
        document.SetModified(false);
        TfmExceRelated dialog(nullptr, document);
        control<QLineEdit>(dialog, "edtFile")->setText(QStringLiteral("  ") + folder.filePath(QStringLiteral("新.xlsx")));
        control<QLineEdit>(dialog, "edtSheetname")->setText(QStringLiteral(" 表一 "));
        control<QLineEdit>(dialog, "edtExcelRelatedCol")->setText(c.keySheetColumn);
        control<QLineEdit>(dialog, "edtInputExcelcol")->setText(c.importSheetColumn);
        control<QComboBox>(dialog, "cbbRelateworkinf")->setCurrentIndex(c.keyItem);
        control<QComboBox>(dialog, "cbbInWorkInf")->setCurrentIndex(c.targetItem);
        // The recorder collects over all cases, so the count before the click is the index of this
        // case's first message.
        const size_t before = messages.messages().size();
        control<QPushButton>(dialog, "btnInput")->click();
        // Either way the import runs with the link as it stands: the workbook is missing.
        ASSERT_EQ(messages.messages().size(), before + (c.message.isEmpty() ? 1 : 2)) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.messages()[before].text, c.message) << c.name;
            EXPECT_EQ(messages.messages()[before].icon, notify::Icon::Error) << c.name;
        }
        EXPECT_EQ(messages.last().text, QStringLiteral("Excel文件不存在！")) << c.name;
        EXPECT_EQ(document.IsModified(), c.stored) << c.name;
        EXPECT_EQ(link().workbookPath,
            folder.filePath(c.stored ? QStringLiteral("新.xlsx") : QStringLiteral("旧.xlsx")))
            << c.name;
        if (c.stored) {
            EXPECT_EQ(link().sheetName, QStringLiteral("表一"));
            EXPECT_EQ(link().keySheetColumn, QStringLiteral("名称"));
            EXPECT_EQ(link().importSheetColumn, QStringLiteral("数量"));
            // Item 0 of the key box is the name column of kind 3 and item 1 of the target box is
            // the quantity column of kind 4.
            EXPECT_TRUE(link().keyColumn.IsColumn(3, 0));
            EXPECT_TRUE(link().targetColumn.IsColumn(4, 0));
        }
        EXPECT_TRUE(dialog.isVisible() == false);
    }
    // "导入完成！" only follows an import that ran.
    for (const notify::Message &message : messages.messages())
        EXPECT_NE(message.text, QStringLiteral("导入完成！"));
}

TEST_F(FmExceRelated, AnImportThatRanIsReportedAndMarksTheDocument)
{
    QTemporaryDir folder;
    workbook::Sheet sheet;
    // A range starts with its row and column, both counted from 1, with the column given twice for
    // a single cell. Row 1 holds the titles that the link names, row 2 the one record.
    sheet.ranges = {{1, 1, 1, "名称"}, {1, 2, 2, "数量"}, {2, 1, 1, "挖土"}, {2, 2, 2, "3"}};
    link().workbookPath = folder.filePath(QStringLiteral("数量.xlsx"));
    workbook::write(link().workbookPath, sheet);
    link().sheetName = QStringLiteral("Sheet1");
    link().keySheetColumn = QStringLiteral("名称");
    link().importSheetColumn = QStringLiteral("数量");
    document.SetModified(false);
    TfmExceRelated dialog(nullptr, document);
    // Nothing stored (same column in both), the old link imports.
    control<QPushButton>(dialog, "btnInput")->click();
    // The first message is the refusal to store, the second the outcome of the import.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("导入完成！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    // A refused store leaves the document unmarked, as the test before shows, so this mark comes
    // from the import.
    EXPECT_TRUE(document.IsModified());
}

} // namespace
