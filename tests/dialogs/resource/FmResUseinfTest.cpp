/*
 * Builds the resource usage dialog over a sample project and checks the order of its table, the
 * search filter and what remains after OK. The tests go through makeDialog, which also points find
 * at the search box, and then read the grid or the dialog's Rows list. Grid row 0 holds the
 * headings, so resource names start at row 1, column 1.
 */
#include "dialogs/resource/FmResUseinf.h"

#include "foundation/widgets/StringGridView.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/SampleProjectFile.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The sample project, whose works use its four resources, with two resources
// no work uses and one of a Latin name at the end of its library.
class ResourceUseTable : public ::testing::Test
{
protected:
    ResourceUseTable()
    {
        LoadSampleProject(doc);
        for (const char *name : {"脚手架", "安全网", "Crane"})
            doc.AddLibraryEntry(TRecSource(QString::fromUtf8(name)), -1.0);
        // Cleared after the setup, so that the IsModified check after OK sees only what the dialog
        // did.
        doc.SetModified(false);
    }

    std::unique_ptr<TfmResUseinf> makeDialog(Tpertgra &document)
    {
        // The dialog gets a raw pointer, so the header is kept in the fixture, which outlives a
        // dialog local to a test.
        header = std::make_unique<TPertHeader>(&document);
        auto dialog = std::make_unique<TfmResUseinf>(nullptr, header.get());
        find = dialog->findChild<QLineEdit *>(QStringLiteral("edtResFind"));
        return dialog;
    }

    // The user makes the row current.
    static void select(TfmResUseinf &dialog, int row)
    {
        dialog.findChild<TStringGridView *>(QStringLiteral("gridRes"))->setCurrentCell(row, 1);
    }

    static QStringList shownNames(const TfmResUseinf &dialog)
    {
        QStringList names;
        for (int row = 1; row < dialog.Grid().RowCount(); ++row)
            names << dialog.Grid().Cell(1, row);
        return names;
    }

    static QStringList names(const std::vector<TLastUseRow> &rows)
    {
        QStringList list;
        for (const TLastUseRow &row : rows)
            list << row[1];
        return list;
    }

    Tpertgra doc;
    std::unique_ptr<TPertHeader> header;
    QLineEdit *find = nullptr;
};

TEST_F(ResourceUseTable, UnusedResourcesComeFirstInLibraryOrderThenTheUsedOnesByFinishTime)
{
    auto dialog = makeDialog(doc);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("资源使用情况"));
    const TStringGrid &grid = dialog->Grid();
    EXPECT_EQ(grid.Row(0), (QStringList {QString(), QStringLiteral("资源名称"), QStringLiteral("结束时间")}));
    EXPECT_EQ(grid.ColWidth(0), 30);
    EXPECT_EQ(grid.ColWidth(1), 300);
    EXPECT_EQ(grid.ColWidth(2), 200);
    const QStringList shown = shownNames(*dialog);
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.mid(0, 3), (QStringList {"脚手架", "安全网", "Crane"}));
    // Rows 1 and 3, both unused, show the same finish text, while row 7, a used one, shows
    // another.
    EXPECT_EQ(grid.Cell(2, 1), grid.Cell(2, 3));
    EXPECT_NE(grid.Cell(2, 3), grid.Cell(2, 7));
    EXPECT_EQ(QSet<QString>(shown.begin() + 3, shown.end()), (QSet<QString> {"木工", "钢筋工", "商品混凝土", "塔吊"}));
    EXPECT_EQ(names(dialog->Rows()), shown);
}

TEST_F(ResourceUseTable, TheSearchTextFiltersAtEveryChangeTrimmedAndCaseSensitive)
{
    auto dialog = makeDialog(doc);
    const QStringList all = shownNames(*dialog);
    QStringList labour;
    for (const QString &name : all)
        if (name.contains(QStringLiteral("工")))
            labour << name;
    ASSERT_EQ(labour.size(), 2);
    // The cases run in order on one dialog, since a text without a match keeps the rows of the
    // case before: crane keeps the one row found by Cr, and the last text keeps the full list
    // brought back by the empty one.
    const struct
    {
        QString typed;
        QStringList shown;
    } cases[] = {
        {QStringLiteral(" 工 "), labour},
        {QStringLiteral("Cr"), {"Crane"}},
        // Nothing matches: the rows shown before stay.
        {QStringLiteral("crane"), {"Crane"}},
        {QStringLiteral("钢筋"), {"钢筋工"}},
        {QString(), all},
        {QStringLiteral("无此资源"), all},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Leaving row 1 first lets the check below show that the filter moves the selection back
        // to it.
        select(*dialog, 2);
        find->setText(c.typed);
        EXPECT_EQ(shownNames(*dialog), c.shown);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(dialog->Grid().CurrentRow(), 1);
        }
    }
    EXPECT_EQ(names(dialog->Rows()), all);
}

TEST_F(ResourceUseTable, OkLeavesTheTableForTheCallerToRead)
{
    auto dialog = makeDialog(doc);
    select(*dialog, 2);
    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK empties Rows but keeps the chosen name. Row 2 is the second unused resource, hence 安全网.
    EXPECT_TRUE(dialog->Rows().empty());
    EXPECT_EQ(dialog->SelectedName(), QStringLiteral("安全网"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ResourceUseTable, AnEmptyLibraryShowsTheHeaderAndOneEmptyRowAndHandsOverNoName)
{
    Tpertgra empty;
    auto dialog = makeDialog(empty);
    EXPECT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(dialog->Grid().Row(1), (QStringList {QString(), QString(), QString()}));
    find->setText(QStringLiteral("钢"));
    EXPECT_EQ(dialog->Grid().RowCount(), 2);
    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // A null QString equals an empty one, so either passes.
    EXPECT_EQ(dialog->SelectedName(), QString());
}

} // namespace
