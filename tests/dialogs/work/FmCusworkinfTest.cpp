/*
 * Checks the dialog that maintains the user-defined information columns of a project: adding,
 * renaming in place, and deleting. The columns live in the Gantt column list of the document,
 * where kind -1 marks a custom one, and works hold cells that refer to them by number.
 * TfmCusworkinf lists them in a grid and lays a text box over a title to edit it; the title is
 * committed when that box loses the focus. Tests therefore show and activate the window before
 * editing, then compare the document, the grid and the recorded messages. Deletion has to reach
 * the cells of works in sub-plans too.
 */
#include "dialogs/work/FmCusworkinf.h"

#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The title given to each added column, so two additions in a row produce two columns of the same
// name.
const QString NewTitle = QStringLiteral("新自定义信息");

// The sample project (with two sub-plans) and the dialog over it.
class CustomInfoDialog : public ::testing::Test
{
protected:
    CustomInfoDialog() { LoadSampleProject(doc); }

    std::vector<TGanttShowData> customColumns() const { return GetCustomInfoColumns(doc.GetGantt().GetColumns()); }

    // GetColumns() is copied, filtered and handed back through SetColumns(), so the change takes
    // effect in one step.
    void removeCustomColumns()
    {
        std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
        std::erase_if(columns, [](const TGanttShowData &column) { return column.kind == -1; });
        doc.GetGantt().SetColumns(columns);
    }

    // The only custom column, of the number and title, stored as the file would hold it.
    void addColumn(int number, const std::vector<QString> &title)
    {
        removeCustomColumns();
        std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
        TGanttShowData column(number, -1);
        column.SetTextLines(title);
        columns.push_back(column);
        doc.GetGantt().SetColumns(columns);
        // Preparing the column must not count as a change made by the dialog.
        doc.SetModified(false);
    }

    // Also points grid and memo at the new dialog's children. Both are valid only while the
    // returned dialog lives, so a test calls this before openTitle and keeps the result.
    std::unique_ptr<TfmCusworkinf> makeDialog()
    {
        auto dialog = std::make_unique<TfmCusworkinf>(nullptr, &doc);
        grid = dialog->findChild<TStringGridView *>(QStringLiteral("sgWorkinf"));
        memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("edtName"));
        return dialog;
    }

    // Focus moves between the dialog's controls only in an active window.
    static void showActive(QWidget &dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    static void click(QWidget &dialog, const char *name)
    {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // A click on the title of a row opens it in place.
    void openTitle(int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
        ASSERT_TRUE(memo->isVisible());
    }

    // Takes the document as an argument so that a sub-plan can be searched in the same way as the
    // project.
    Tedge *work(const Tpertgra &document, const QString &name) const
    {
        std::vector<Tedge *> works;
        document.CollectAllEdges(works);
        for (Tedge *each : works)
            if (each->GetWorkName() == name)
                return each;
        ADD_FAILURE() << "no work " << name.toStdString();
        return nullptr;
    }

    // A work's cell belongs to a column through the pair of kind and number, here -1 and the
    // number given.
    static bool hasCell(const Tedge *work, int number)
    {
        for (const TGanttShowData &cell : work->GetWorkData()->GetShowDataList())
            if (cell.IsColumn(-1, number))
                return true;
        return false;
    }

    Tpertgra doc;
    NotifyRecorder messages;
    TStringGridView *grid = nullptr;
    QPlainTextEdit *memo = nullptr;
};

TEST_F(CustomInfoDialog, TwoAddsGiveTwoHiddenColumnsOfTheNextNumbersAndMarkTheDocument)
{
    // Read before the dialog acts. If the highest number were 4, the two additions would have to
    // get 5 and 6.
    const int highest = GetMaxCustomInfoIndex(doc.GetGantt().GetColumns());
    const size_t before = doc.GetGantt().GetColumns().size();
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自定义工作信息"));
    click(*dialog, "butAdd");
    click(*dialog, "butAdd");
    EXPECT_TRUE(doc.IsModified());
    const std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
    ASSERT_EQ(columns.size(), before + 2);
    for (int i = 0; i < 2; ++i) {
        // New columns are appended, so the earlier size is the index of the first one.
        const TGanttShowData &column = columns[before + i];
        EXPECT_EQ(column.kind, -1);
        EXPECT_EQ(column.index, highest + 1 + i);
        EXPECT_EQ(column.GetText(), NewTitle);
        EXPECT_DOUBLE_EQ(column.width, 10.0);
        EXPECT_EQ(column.alignment, 1);
        EXPECT_FALSE(column.shown);
    }
    const TStringGrid &cells = dialog->Grid();
    // One row for each custom column, plus the header.
    ASSERT_EQ(cells.RowCount(), int(customColumns().size()) + 1);
    EXPECT_EQ(cells.Cell(1, 0), QStringLiteral("信息标题"));
    EXPECT_EQ(cells.ColWidth(0), 15);
    EXPECT_EQ(cells.ColWidth(1), 200);
    const int last = cells.RowCount() - 1;
    EXPECT_EQ(cells.Row(last), (QStringList {QString::number(highest + 2), NewTitle}));
    // The cell model and the visible widget are checked separately, since the widget has to be
    // refreshed from the model.
    EXPECT_EQ(grid->item(last, 1)->text(), NewTitle);
}

TEST_F(CustomInfoDialog, AnUnchangedTitleOfATwinIsADuplicateAndStaysOpen)
{
    auto dialog = makeDialog();
    click(*dialog, "butAdd");
    click(*dialog, "butAdd");
    // The two additions set the flag; it is cleared so that the refused edit can be seen to leave
    // it alone.
    doc.SetModified(false);
    const std::vector<TGanttShowData> before = doc.GetGantt().GetColumns();
    showActive(*dialog);
    openTitle(dialog->Grid().RowCount() - 1);
    EXPECT_EQ(memo->toPlainText(), NewTitle);
    // The cursor is placed behind the last character.
    EXPECT_EQ(memo->textCursor().position(), NewTitle.size());
    const QRect cell = grid->CellRect(1, dialog->Grid().RowCount() - 1);
    // The editor is shifted 2 pixels into the cell but keeps the cell's full width.
    EXPECT_EQ(memo->pos(), cell.topLeft() + QPoint(2, 2));
    EXPECT_EQ(memo->width(), cell.width());
    // Taking the focus away from the text box is what commits the title. The text is unchanged,
    // yet the other new column has the same one, so it is refused.
    grid->setFocus();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("显示标题重复！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_TRUE(ColumnListsEqual(doc.GetGantt().GetColumns(), before));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(memo->isVisible());
}

TEST_F(CustomInfoDialog, AStoredTitleKeepsItsLinesAndMarksTheDocumentOnlyWhenChanged)
{
    addColumn(9, {QStringLiteral("备注")});
    const struct
    {
        QString typed;
        std::vector<QString> lines;
        QString shown;
        bool modified;
    } cases[] = {
        {QStringLiteral("备注"), {QStringLiteral("备注")}, QStringLiteral("备注"), false},
        {QStringLiteral("施工\n班组"), {QStringLiteral("施工"), QStringLiteral("班组")}, QStringLiteral("施工班组"),
            true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        doc.SetModified(false);
        auto dialog = makeDialog();
        showActive(*dialog);
        const int row = dialog->Grid().RowCount() - 1;
        openTitle(row);
        memo->setPlainText(c.typed);
        // Room for one line more than the text has: with a font of 12 pixels, two lines need at
        // least 13 * 3 + 2 = 41 pixels.
        EXPECT_GE(memo->height(), (QFontInfo(memo->font()).pixelSize() + 1) * (int(c.lines.size()) + 1) + 2);
        grid->setFocus();
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(memo->isVisible());
        TGanttShowData stored;
        ASSERT_TRUE(FindColumn(9, -1, stored, doc.GetGantt().GetColumns()));
        EXPECT_EQ(stored.textLines, c.lines);
        // addColumn sets no width, and editing the title must not supply one; only columns made
        // with butAdd get 10.
        EXPECT_DOUBLE_EQ(stored.width, 0.0);
        EXPECT_EQ(dialog->Grid().Cell(1, row), c.shown);
        EXPECT_EQ(doc.IsModified(), c.modified);
    }
}

TEST_F(CustomInfoDialog, WithoutCustomColumnsOneEmptyRowOnWhichNothingHappens)
{
    removeCustomColumns();
    auto dialog = makeDialog();
    // With no custom column the grid still keeps one blank row below the header.
    EXPECT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(dialog->Grid().Row(1), (QStringList {QString(), QString()}));
    dialog->sgWorkinfSelectCell(1, 1);
    // The dialog was never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the box itself was opened.
    EXPECT_TRUE(memo->isHidden());
    click(*dialog, "butDel");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CustomInfoDialog, DeleteAsksAndOnYesRemovesTheFieldFromEveryWorkSubPlansIncluded)
{
    addColumn(3, {QStringLiteral("责任人")});
    Tedge *top = work(doc, QStringLiteral("土方开挖"));
    Tpertgra *subplan = work(doc, QStringLiteral("基础工程"))->GetSubplan();
    ASSERT_NE(subplan, nullptr);
    Tedge *inner = work(*subplan, QStringLiteral("基础垫层"));
    // One cell in a work of the project and one in a work of the sub-plan, so a deletion that
    // stays on the top level is noticed.
    for (Tedge *each : {top, inner}) {
        TGanttShowData cell(3, -1);
        cell.SetText(QStringLiteral("张三"));
        each->GetWorkData()->SetShowData(cell);
    }
    auto dialog = makeDialog();
    const int row = dialog->Grid().RowCount() - 1;
    // This call takes the row first, whereas CellRect and Cell take the column first.
    grid->setCurrentCell(row, 1);
    // No comes first because it must leave everything in place for the Yes that follows in the
    // same dialog.
    for (notify::Answer answer : {notify::Answer::No, notify::Answer::Yes}) {
        SCOPED_TRACE(answer == notify::Answer::Yes ? "yes" : "no");
        // A recorder for each answer, so each pass counts exactly its own question.
        NotifyRecorder asked;
        asked.answerWith(answer);
        click(*dialog, "butDel");
        ASSERT_EQ(asked.messages().size(), 1u);
        EXPECT_EQ(asked.last().text, QStringLiteral("真的要删除“责任人”吗？所有工作中该信息都会被删除！"));
        EXPECT_EQ(asked.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(asked.last().icon, notify::Icon::Question);
        EXPECT_EQ(asked.last().buttons, notify::Buttons::YesNo);
        const bool kept = answer == notify::Answer::No;
        TGanttShowData column;
        EXPECT_EQ(FindColumn(3, -1, column, doc.GetGantt().GetColumns()), kept);
        EXPECT_EQ(hasCell(top, 3), kept);
        EXPECT_EQ(hasCell(inner, 3), kept);
        EXPECT_EQ(doc.IsModified(), !kept);
        // The deleted column was the only custom one, so its row stays as the blank row.
        EXPECT_EQ(dialog->Grid().Cell(1, row), kept ? QStringLiteral("责任人") : QString());
    }
}

} // namespace
