// The page "横道图列设置" of the property settings dialog.
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

using C = TPertsetColumnsPage;

// Index and kind together identify a column. Kinds from 0 up are attribute columns here, -1 is
// custom information, and -2 to -5 are resource usage.
TGanttShowData Column(int index, int kind, const QString &title, bool shown, double width = 30.0)
{
    TGanttShowData column(index, kind);
    column.SetHeader({title}, width, 0, shown);
    return column;
}

// The code R1 is the same for each resource made here; the tests put one such resource at a time
// into a library.
TRecSource Resource(const QString &name, const QString &category, const QString &unit)
{
    TRecSource resource(QStringLiteral("R1"), name, category);
    resource.unit = unit;
    return resource;
}

// Reduces a list to its titles in list order, so that one comparison covers both membership and
// order.
QStringList Titles(const std::vector<TGanttShowData> &list)
{
    QStringList titles;
    for (const TGanttShowData &column : list)
        titles << column.GetText();
    return titles;
}

// Holds a document and the dialog opened on it. The dialog edits its own ColumnList, and the
// document's columns change when OK is clicked, so a test prepares the document first, then calls
// open() and ok().
class PertsetColumnsPage : public ::testing::Test
{
protected:
    // Shown A, hidden H, shown B, then a hidden custom information column.
    void SetUp() override
    {
        // H and the custom column share index 1 and differ in kind, so a lookup by index alone
        // would confuse them.
        document.GetGantt().SetColumns({Column(0, 0, QStringLiteral("A"), true), Column(1, 1, QStringLiteral("H"), false),
            Column(2, 2, QStringLiteral("B"), true), Column(1, -1, QStringLiteral("自定义"), false)});
    }
    // The letter 'c' opens the dialog on the Gantt column page. A second call builds the new
    // dialog from the document and then destroys the old one, along with edits that were not
    // confirmed.
    void open() { form = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('c'), &document); }
    void click(QPushButton *button) const { QTest::mouseClick(button, Qt::LeftButton); }
    void ok() const { click(form->findChild<QPushButton *>(QStringLiteral("okbtn"))); }
    TPertsetColumnsPage &page() const { return form->ColumnsPage; }
    TStringGrid &shown() const { return page().sgGanttShowcol; }
    TStringGrid &hidden() const { return page().sgGanttNotshowdata; }
    // Makes a cell of the shown-columns grid current as a click does.
    void selectShown(int col, int row) const
    {
        // The view takes row before column, as Qt does, while the grid behind it is addressed by
        // column first.
        page().sgGanttShowcolView->setCurrentCell(row, col);
        ASSERT_EQ(shown().CurrentRow(), row);
    }
    // Row 0 holds the headings, so 1 is the first hidden entry. Adding an attribute column takes
    // its row out of this grid and moves the later ones up; a resource row stays.
    void addHiddenRow(int row) const
    {
        hidden().SetCurrentCell(1, row);
        click(page().AddGanttShowdatabut);
    }
    // The reference points into ColumnList and is good until that list changes.
    const TGanttShowData &columnNamed(const QString &title) const
    {
        for (const TGanttShowData &column : form->ColumnList)
            if (column.GetText() == title)
                return column;
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // and the first column serves as the result. The list must not be empty.
        ADD_FAILURE() << "no column " << title.toStdString();
        return form->ColumnList.front();
    }

    // Fixes the screen resolution, so that results do not depend on the machine. Being declared
    // before the form, it stays in force until the dialog is gone.
    dpi::ScopedScreenDpi screen {96};
    NotifyRecorder messages;
    // Declared before the form, so that it is destroyed after the dialog that holds a pointer to
    // it.
    Tpertgra document;
    std::unique_ptr<Tpertsetfm> form;
};

} // namespace

TEST_F(PertsetColumnsPage, TheGridsShowTheShownColumnsAndTheHiddenOnesStandardFirst)
{
    open();
    EXPECT_EQ(form->PageControl()->currentIndex(), Tpertsetfm::tabganttcontent);
    // One heading row plus A and B; the hidden columns have no row here.
    ASSERT_EQ(shown().RowCount(), 3);
    EXPECT_EQ(shown().Row(1), (QStringList {QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("居左"),
                                  QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("不合并"),
                                  QStringLiteral("否"), GetColumnKindTitle(0, 0)}));
    EXPECT_EQ(shown().Cell(C::TitleCol, 2), QStringLiteral("B"));
    ASSERT_EQ(hidden().RowCount(), 3);
    // The cells are index, title and kind.
    EXPECT_EQ(hidden().Row(1), (QStringList {QStringLiteral("1"), QStringLiteral("H"), QStringLiteral("1")}));
    EXPECT_EQ(hidden().Row(2), (QStringList {QStringLiteral("1"), QStringLiteral("自定义"), QStringLiteral("-1")}));
}

TEST_F(PertsetColumnsPage, AWidthSurvivesTheGridUnchanged)
{
    std::vector<TGanttShowData> columns = document.GetGantt().GetColumns();
    // More digits than a width normally needs: a grid that rounded its text would change the value
    // on the way back.
    columns[2].width = 12.3456789;
    document.GetGantt().SetColumns(columns);
    open();
    // Forces the grid's text back into ColumnList before OK, so the exact comparison below covers
    // the conversion in both directions.
    form->ReadShownColumnsGrid();
    ok();
    EXPECT_EQ(document.GetGantt().GetColumns()[2].width, 12.3456789);
}

TEST_F(PertsetColumnsPage, AnAddedAttributeColumnTakesItsPlaceBetweenItsNeighbours)
{
    open();
    addHiddenRow(1);
    // H never left its place in ColumnList, so showing it again puts it between A and B and not at
    // the end.
    EXPECT_EQ(Titles(GetVisibleColumns(form->ColumnList)), (QStringList {"A", "H", "B"}));
    EXPECT_EQ(shown().Cell(C::TitleCol, 2), QStringLiteral("H"));
    EXPECT_EQ(hidden().Cell(C::HiddenTitleCol, 1), QStringLiteral("自定义"));
    ok();
    EXPECT_EQ(Titles(GetVisibleColumns(document.GetGantt().GetColumns())), (QStringList {"A", "H", "B"}));
}

TEST_F(PertsetColumnsPage, ResourceRowsAddUsageColumnsOfTheirCategorysKind)
{
    const struct
    {
        const char *category;
        int item;
        int kind;
        const char *usage;
    } cases[] = {
        {"人力", C::Usage, -4, "用量"},
        {"人力", C::DailyUsage, -5, "每天用量"},
        {"材料", C::Usage, -2, "用量"},
        {"材料", C::DailyUsage, -3, "每天用量"},
    };
    // Category and chosen item together pick the kind: labour gives -4 for the total and -5 for
    // daily usage, material -2 and -3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category + std::to_string(c.item));
        // Empties the library first, so that each round has exactly one resource and the new
        // column's index is 0.
        document.SetResourceLibrary(TPertReslist());
        document.AddLibraryResources(
            {Resource(QStringLiteral("钢筋工"), QString::fromUtf8(c.category), QStringLiteral("t"))});
        // Reopening brings back the document's four columns, since no round confirms its changes
        // with OK.
        open();
        page().cbbSeldatacol->setCurrentIndex(c.item);
        ASSERT_EQ(hidden().Cell(C::CategoryCol, 1), QString::fromUtf8(c.category));
        addHiddenRow(1);
        // The resource row is still in the left grid after the first click, so the same usage can
        // be asked for again; the second click must add nothing.
        addHiddenRow(1);
        std::vector<TGanttShowData> added;
        for (const TGanttShowData &column : form->ColumnList)
            if (column.IsResourceColumn())
                added.push_back(column);
        ASSERT_EQ(added.size(), 1u) << "the same usage twice makes one column";
        EXPECT_EQ(added[0].kind, c.kind);
        EXPECT_EQ(added[0].index, 0);
        // The title is built from three lines: resource name, kind of usage, and the unit in
        // brackets.
        EXPECT_EQ(added[0].textLines,
            (std::vector<QString> {QStringLiteral("钢筋工"), QString::fromUtf8(c.usage), QStringLiteral("(t)")}));
        EXPECT_EQ(added[0].width, 20.0);
        EXPECT_EQ(added[0].alignment, 1);
        EXPECT_TRUE(added[0].shown);
        // Row 3 follows A and B, so a new usage column goes to the end of the shown ones.
        EXPECT_EQ(shown().Cell(C::KindCol, 3), QString::number(c.kind));
    }
    // The last round left the daily usage of the material in place. Its total has another kind and
    // therefore counts as a new column: A, B, daily usage and total make four.
    page().cbbSeldatacol->setCurrentIndex(C::Usage);
    addHiddenRow(1);
    EXPECT_EQ(GetVisibleColumns(form->ColumnList).size(), 4u) << "the total as well as the daily usage";
}

TEST_F(PertsetColumnsPage, RemovingDeletesAUsageColumnButOnlyHidesAnAttributeColumn)
{
    document.AddLibraryResources({Resource(QStringLiteral("水泥"), QStringLiteral("材料"), QStringLiteral("t"))});
    open();
    page().cbbSeldatacol->setCurrentIndex(C::Usage);
    addHiddenRow(1);
    const size_t withUsage = form->ColumnList.size();
    // Row 3 is the usage column just added behind A and B.
    selectShown(C::TitleCol, 3);
    click(page().DelGanttshowdatabut);
    // A usage column leaves the list altogether, as it can be made again from the library.
    EXPECT_EQ(form->ColumnList.size(), withUsage - 1);

    // Gives A a width of its own before it is hidden, to see later whether the value is kept.
    shown().SetCell(C::WidthCol, 1, QStringLiteral("44"));
    form->ReadShownColumnsGrid();
    selectShown(C::TitleCol, 1);
    click(page().DelGanttshowdatabut);
    // The size stays the same: A is still in the list and merely no longer shown.
    EXPECT_EQ(form->ColumnList.size(), withUsage - 1);
    EXPECT_EQ(Titles(GetVisibleColumns(form->ColumnList)), QStringList {"B"});
    // Switches the left grid from resources back to attribute columns, where A is now the first
    // entry.
    page().cbbSeldatacol->setCurrentIndex(C::WorkInfo);
    ASSERT_EQ(hidden().Cell(C::HiddenTitleCol, 1), QStringLiteral("A"));
    addHiddenRow(1);
    EXPECT_EQ(shown().Cell(C::TitleCol, 1), QStringLiteral("A"));
    // Showing A again brings back the width of 44 set before it was hidden, not the initial 30.
    EXPECT_EQ(columnNamed(QStringLiteral("A")).width, 44.0);
}

TEST_F(PertsetColumnsPage, MovingTradesTwoShownColumnsAndLeavesHiddenOnesInPlace)
{
    open();
    // Row 1 cannot move up and row 2, the last, cannot move down, so both clicks leave the order
    // as it was.
    selectShown(C::TitleCol, 1);
    click(page().GanttdataMoveupbut);
    selectShown(C::TitleCol, 2);
    click(page().GanttdataMovedownbut);
    EXPECT_EQ(Titles(form->ColumnList), (QStringList {"A", "H", "B", "自定义"})) << "the ends do not move";

    // Row 2 is still current, so B trades places with A. They are entries 2 and 0 of the full
    // list, and H keeps entry 1 between them.
    click(page().GanttdataMoveupbut);
    EXPECT_EQ(Titles(form->ColumnList), (QStringList {"B", "H", "A", "自定义"}));
    // The selection follows the moved column, so repeated clicks keep moving the same one.
    EXPECT_EQ(shown().CurrentRow(), 1);
    EXPECT_EQ(shown().Cell(C::TitleCol, 1), QStringLiteral("B"));
}

TEST_F(PertsetColumnsPage, WidthCellsTakeNumberKeysAndOtherCellsNone)
{
    open();
    TStringGridView *view = page().sgGanttShowcolView;
    selectShown(C::WidthCol, 1);
    // Typing in a freshly selected cell replaces the old 30 instead of adding to it.
    QTest::keyClicks(view, QStringLiteral("12.5."));
    EXPECT_EQ(shown().Cell(C::WidthCol, 1), QStringLiteral("12.5")) << "a second point is refused";
    // ColumnList follows the keys at once, without a call to ReadShownColumnsGrid.
    EXPECT_EQ(form->ColumnList[0].width, 12.5);

    selectShown(C::TitleCol, 1);
    // Neither letters nor digits get into a title cell by typing; titles are edited in the memo.
    QTest::keyClicks(view, QStringLiteral("x7"));
    EXPECT_EQ(shown().Cell(C::TitleCol, 1), QStringLiteral("A"));

    // Selecting the cell anew starts a new entry, so a single Backspace clears the whole 12.5 and
    // not just its last digit.
    selectShown(C::WidthCol, 1);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(shown().Cell(C::WidthCol, 1), QString());
    ok();
    // An empty width cell is read as 0 and neither blocks OK nor keeps the earlier width.
    EXPECT_EQ(document.GetGantt().GetColumns()[0].width, 0.0) << "a cleared width";
}

TEST_F(PertsetColumnsPage, ChoiceCellsSetAlignmentMergingAndFixing)
{
    open();
    // Making an alignment cell current brings up the combo box, preset to the cell's text.
    selectShown(C::AlignCol, 1);
    QComboBox *box = page().cbbsgGanttShowcol;
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("居左"));
    box->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the test emits it itself.
    emit box->activated(1);
    EXPECT_EQ(shown().Cell(C::AlignCol, 1), QStringLiteral("居中"));
    EXPECT_EQ(form->ColumnList[0].alignment, 1);

    // Two spellings mean right-aligned, and both give 2. Merging and fixing need the exact word:
    // "合并吧" and "是的" begin with the right one and still count as no.
    const struct
    {
        QString align;
        QString merge;
        QString fixed;
        int alignment;
        bool mergeSame;
        bool isFixed;
    } cases[] = {
        {QStringLiteral("居右"), QStringLiteral("合并"), QStringLiteral("是"), 2, true, true},
        {QStringLiteral("靠右"), QStringLiteral("不合并"), QStringLiteral("否"), 2, false, false},
        {QStringLiteral("居左"), QStringLiteral("合并吧"), QStringLiteral("是的"), 0, false, false},
    };
    for (const auto &c : cases) {
        shown().SetCell(C::AlignCol, 1, c.align);
        shown().SetCell(C::MergeCol, 1, c.merge);
        shown().SetCell(C::FixedCol, 1, c.fixed);
        form->ReadShownColumnsGrid();
        EXPECT_EQ(form->ColumnList[0].alignment, c.alignment) << c.align.toStdString();
        EXPECT_EQ(form->ColumnList[0].mergeSame, c.mergeSame) << c.merge.toStdString();
        EXPECT_EQ(form->ColumnList[0].fixed, c.isFixed) << c.fixed.toStdString();
    }
    // A title cell has no fixed choices, so moving there hides the combo box.
    selectShown(C::TitleCol, 1);
    EXPECT_TRUE(box->isHidden());
}

TEST_F(PertsetColumnsPage, ATitleOfAnotherColumnIsRefusedAndAUniqueOneReplacesTheLines)
{
    open();
    // A child widget reports itself visible only while its window is shown, and the checks on the
    // memo depend on that.
    form->show();
    selectShown(C::TitleCol, 2);
    // Calls the handler directly to begin editing the title in row 2, which opens the memo with
    // the current text.
    form->sgGanttShowcolGetEditText(C::TitleCol, 2);
    QPlainTextEdit *memo = page().mmoGanttShowName;
    ASSERT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("B"));

    // H is hidden but its title is taken all the same: the comparison covers the whole column
    // list, not just the shown rows.
    for (const QString &taken : {QStringLiteral("A"), QStringLiteral("H")}) {
        memo->setPlainText(taken);
        form->mmoGanttShowNameExit();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().text, QStringLiteral("显示标题重复！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(columnNamed(QStringLiteral("B")).index, 2) << "B keeps its title";
        // The memo stays open after a refusal, so that the title can be corrected.
        EXPECT_TRUE(memo->isVisible());
    }

    // Sets an alignment other than the initial one, to show that renaming replaces just the title
    // lines and keeps the other settings.
    shown().SetCell(C::AlignCol, 2, QStringLiteral("居右"));
    form->ReadShownColumnsGrid();
    memo->setPlainText(QStringLiteral("开始\n时间"));
    form->mmoGanttShowNameExit();
    // Taken after the rename has finished, so the reference cannot be left over from an earlier
    // state of the list.
    const TGanttShowData &renamed = form->ColumnList[2];
    EXPECT_EQ(renamed.textLines, (std::vector<QString> {QStringLiteral("开始"), QStringLiteral("时间")}));
    EXPECT_EQ(renamed.width, 30.0);
    EXPECT_EQ(renamed.alignment, 2);
    EXPECT_TRUE(renamed.shown);
    // The two title lines are joined in the cell without a separator.
    EXPECT_EQ(shown().Cell(C::TitleCol, 2), QStringLiteral("开始时间"));
    EXPECT_FALSE(memo->isVisible());
}

TEST_F(PertsetColumnsPage, CellsArePaintedOnTheirBackgroundInTheirColour)
{
    // The hidden column titled "每天用量" has the same text that a daily usage kind is painted with,
    // which allows a comparison of whole images further down.
    document.GetGantt().SetColumns({Column(0, 0, QStringLiteral("A"), true), Column(1, -1, QStringLiteral("自定"), true),
        Column(3, 3, QStringLiteral("每天用量"), false), Column(4, 4, QStringLiteral("隐"), false)});
    open();
    const TIntRect rect {0, 0, 80, 24};
    const auto paint = [&rect](const std::function<void(TLcCanvas &)> &draw) {
        QImage image(rect.width(), rect.height(), QImage::Format_RGB32);
        // Starts from black, so that a part of the cell left unpainted would stand out against the
        // light backgrounds.
        image.fill(Qt::black);
        {
            // The inner block destroys the canvas before the image is returned, so that nothing is
            // still painting on it.
            TPainterCanvas canvas(&image);
            draw(canvas);
        }
        return image;
    };
    const auto colours = [](const QImage &image) {
        std::set<std::int32_t> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found.insert(colors::fromQColor(image.pixelColor(x, y)));
        return found;
    };
    // Text is smoothed: its colour shows in its darkest pixels.
    const auto hasText = [](const QImage &image, bool blue) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Red and green must both be below 100. Blue then decides: above 180 is blue text,
                // below 100 is black text, and values between count as neither.
                const bool dark = pixel.red() < 100 && pixel.green() < 100;
                if (dark && (blue ? pixel.blue() > 180 : pixel.blue() < 100))
                    return true;
            }
        return false;
    };
    selectShown(C::TitleCol, 1);
    // The title cell in row 1 is the current one and gets the highlight colour; the alignment cell
    // next drawn from the same row stays white.
    const QImage current = paint([&](TLcCanvas &canvas) { form->sgGanttShowcolDrawCell(canvas, C::TitleCol, 1, rect); });
    EXPECT_EQ(current.pixelColor(0, 0), colors::toQColor(colors::GradientInactiveCaption));
    const QImage other = paint([&](TLcCanvas &canvas) { form->sgGanttShowcolDrawCell(canvas, C::AlignCol, 1, rect); });
    EXPECT_EQ(other.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(hasText(other, false));
    const QImage custom = paint([&](TLcCanvas &canvas) { form->sgGanttShowcolDrawCell(canvas, C::AlignCol, 2, rect); });
    EXPECT_TRUE(hasText(custom, true)) << "custom information in blue";
    EXPECT_FALSE(hasText(custom, false));
    const QImage index = paint([&](TLcCanvas &canvas) { form->sgGanttShowcolDrawCell(canvas, C::IndexCol, 1, rect); });
    // White is the single colour found, so the index cell is painted without its number.
    EXPECT_EQ(colours(index), std::set<std::int32_t> {0xFFFFFF});

    // The left grid paints a usage kind by its name, as a title cell with that name.
    ASSERT_EQ(hidden().Cell(C::HiddenTitleCol, 1), QStringLiteral("每天用量"));
    const QImage title
        = paint([&](TLcCanvas &canvas) { form->sgGanttNotshowdataDrawCell(canvas, C::HiddenTitleCol, 1, rect); });
    // Changes just the grid's text. The painter goes by the kind in the cell, so the row need not
    // belong to a real usage column.
    hidden().SetCell(C::HiddenKindCol, 2, QStringLiteral("-3"));
    const QImage daily
        = paint([&](TLcCanvas &canvas) { form->sgGanttNotshowdataDrawCell(canvas, C::HiddenKindCol, 2, rect); });
    // Equal images mean that -3 is drawn as its name, with the same font, colour and position as a
    // title.
    EXPECT_EQ(daily, title);
    hidden().SetCell(C::HiddenKindCol, 2, QStringLiteral("-2"));
    EXPECT_NE(paint([&](TLcCanvas &canvas) { form->sgGanttNotshowdataDrawCell(canvas, C::HiddenKindCol, 2, rect); }),
        title);
    // Kind -1 turns the title cell of the same row blue, so the colour of one cell depends on the
    // text of another.
    hidden().SetCell(C::HiddenKindCol, 2, QStringLiteral("-1"));
    EXPECT_TRUE(hasText(
        paint([&](TLcCanvas &canvas) { form->sgGanttNotshowdataDrawCell(canvas, C::HiddenTitleCol, 2, rect); }), true));
}

TEST_F(PertsetColumnsPage, FillingTheResourceListTeachesTheLibraryTheWorksResourcesForGood)
{
    Tpertgra sample;
    LoadSampleProject(sample);
    std::vector<TRecSource> used;
    // Counts the resources used by the sample's works; the library should end up with as many
    // after each fill.
    sample.CollectWorkResources(used);
    ASSERT_FALSE(used.empty());
    auto dialog = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('c'), &sample);
    for (int category : {C::WorkInfo, C::Usage, C::DailyUsage}) {
        // Empties the library each round, so that each category has to fill it by itself and
        // cannot rely on the one before.
        sample.SetResourceLibrary(TPertReslist());
        dialog->ColumnsPage.cbbSeldatacol->setCurrentIndex(category);
        // Called directly, because a combo box emits no change signal when it is set to the index
        // it already has.
        dialog->cbbSeldatacolChange();
        std::vector<TRecSource> library;
        sample.GetResourceLibrary().GetRecSources(library);
        EXPECT_EQ(library.size(), used.size()) << category;
    }
    // Cancel drops column edits, but the resources entered into the library stay in the document,
    // as the last count shows.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancalbtn")), Qt::LeftButton);
    std::vector<TRecSource> library;
    sample.GetResourceLibrary().GetRecSources(library);
    EXPECT_EQ(library.size(), used.size());
}
