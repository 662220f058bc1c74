/*
 * Checks the grid of custom information in the work dialog: how a work's values get into it, how
 * they are edited through a combo laid over the cell, and how they are stored back. SetUp adds two
 * columns to the sample and gives one work a value in both. A test then opens the dialog on that
 * work, changes cells of the grid model or clicks in the view, and reads the work's record or the
 * grid again. Columns belong to the document and values to the works, joined by the column index,
 * so either can exist without the other.
 */
#include "WorkDialogFixture.h"

#include "foundation/widgets/StringGridView.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The sample with two custom columns, "楼层" and "班组", and the first work holding a
// value in each.
class WorkCustomInfo : public WorkDialog
{
public:
    void SetUp() override
    {
        loadSample();
        std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
        // Counted before the two columns are added, so the row counts in the tests do not depend
        // on how many custom columns the sample brings along.
        sampleColumns = int(GetCustomInfoColumns(columns).size());
        floor = AddCustomInfoColumn(columns);
        // The column just added is the last in the list. Its heading has two lines, which the grid
        // must join into the one title "楼层".
        columns.back().SetHeader({QStringLiteral("楼"), QStringLiteral("层")}, 10.0, 1, true);
        team = AddCustomInfoColumn(columns);
        columns.back().SetHeader({QStringLiteral("班组")}, 10.0, 1, true);
        doc.GetGantt().SetColumns(columns);
        edited = firstWorkInNodeOrder();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the work
        // without checking it.
        ASSERT_NE(edited, nullptr);
        // The two cells differ in width, alignment and visibility, so a layout that is lost or
        // mixed up when storing shows.
        setValue(*edited, floor, QStringLiteral("3层"), 12.5, 2, false);
        setValue(*edited, team, QStringLiteral("甲组"), 8.0, 0, true);
    }
    static void setValue(
        Tedge &work, int index, const QString &value, double width = 10.0, int align = 0, bool shown = true)
    {
        // The index ties the cell to its column. Setting a cell again for the same index replaces
        // the earlier one, which lets tests call this repeatedly.
        TGanttShowData cell(index, -1);
        cell.SetHeader({value}, width, align, shown);
        work.GetWorkData()->SetShowData(cell);
    }
    // The first work the Gantt settings count, in the order of the nodes.
    Tedge *firstWorkInNodeOrder() const
    {
        const std::vector<QString> classes = doc.GetGantt().settings.GetWorkClassNames();
        // The edges leaving a node form a linked list, walked to its null end. Works without data,
        // of a kind outside the settings or with a subplan are passed over; null comes back if
        // none is left.
        for (const auto &node : doc.GetVertices())
            for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
                if (work->GetWorkData() && work->HasKindIn(classes) && !work->GetSubplan())
                    return work;
        return nullptr;
    }
    TStringGrid &grid() const { return control<TStringGridView>("sgWorkinf")->Model(); }
    // The view takes row, then column in setCurrentCell, while the model takes column, then row in
    // Cell and SetCell.
    TStringGridView *view() const { return control<TStringGridView>("sgWorkinf"); }
    QComboBox *combo() const { return control<QComboBox>("cbbCusworkinf"); }
    int rowOf(int index) const
    {
        // Column 0 holds the column index as text, so a row is found by index and not by position.
        // The function returns a value, so it cannot use a fatal assertion; it records a failure
        // and returns -1.
        for (int row = 1; row < grid().RowCount(); ++row)
            if (grid().Cell(0, row) == QString::number(index))
                return row;
        ADD_FAILURE() << "no row of " << index;
        return -1;
    }

    int sampleColumns = 0; // the custom columns the sample has of its own
    int floor = 0;
    int team = 0;
    Tedge *edited = nullptr;
};

TEST_F(WorkCustomInfo, TheGridListsTheCustomColumnsWithTheWorksValues)
{
    open(7, edited);
    // The title row, the sample's own columns and the two that SetUp added.
    ASSERT_EQ(grid().RowCount(), sampleColumns + 3);
    EXPECT_EQ(grid().Row(0), QStringList({QString(), QStringLiteral("标题"), QStringLiteral("内容")}));
    EXPECT_EQ(
        grid().Row(rowOf(floor)), QStringList({QString::number(floor), QStringLiteral("楼层"), QStringLiteral("3层")}));
    EXPECT_EQ(grid().Cell(2, rowOf(team)), QStringLiteral("甲组"));
    EXPECT_EQ(grid().FixedCols(), 2);
    EXPECT_EQ(grid().ColWidth(0), 15);
    EXPECT_EQ(grid().ColWidth(1), 150);
    EXPECT_EQ(grid().ColWidth(2), 200);

    open(0);
    EXPECT_EQ(grid().Cell(2, rowOf(floor)), QString()) << "a new work holds no values";
}

TEST_F(WorkCustomInfo, WithoutCustomColumnsOneEmptyRowShowsAndTheCellsStay)
{
    std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
    // Runs over a list taken from the document separately, so removing from the local one does not
    // disturb the loop.
    for (const TGanttShowData &column : GetCustomInfoColumns(doc.GetGantt().GetColumns()))
        RemoveCustomInfoColumn(columns, column.index);
    doc.GetGantt().SetColumns(columns);
    const std::size_t cellsBefore = edited->GetWorkData()->GetShowDataList().size();
    open(7, edited);
    // With no columns the grid still has a row under the titles, and that row is empty.
    ASSERT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().Row(1), QStringList({QString(), QString(), QString()}));
    // A copy takes the stored values. The empty row must not be read as emptied values: the cell
    // of "楼层" has no column any more and still has to survive.
    Tworkdata record;
    record.CopyFrom(*edited->GetWorkData());
    dialog->StoreCustomInfo(record);
    EXPECT_EQ(record.GetShowDataList().size(), cellsBefore);
    EXPECT_EQ(record.GetShowData(floor).GetText(), QStringLiteral("3层"));
}

TEST_F(WorkCustomInfo, StoringKeepsACellsLayoutAndDropsABlankValue)
{
    struct Case
    {
        QString floorValue; // typed into the floor row
        QString teamValue;
        std::size_t cells; // of these two columns, the work holds afterwards
    };
    const Case cases[] = {
        {QStringLiteral("4层"), QStringLiteral("甲组"), 2},
        {QStringLiteral("4层"), QStringLiteral("   "), 1},
        {QString(), QString(), 0},
    };
    // The sample's own custom cells are not typed in this test, so they are left out.
    for (const TGanttShowData &column : GetCustomInfoColumns(doc.GetGantt().GetColumns()))
        if (column.index != floor && column.index != team)
            edited->GetWorkData()->RemoveShowData(column.index);
    for (const Case &each : cases) {
        // The case before has stored its values in the same work, so both cells are put back
        // first.
        setValue(*edited, floor, QStringLiteral("3层"), 12.5, 2, false);
        setValue(*edited, team, QStringLiteral("甲组"), 8.0, 0, true);
        open(7, edited);
        grid().SetCell(2, rowOf(floor), each.floorValue);
        grid().SetCell(2, rowOf(team), each.teamValue);
        ASSERT_TRUE(dialog->ValidateAndApply());
        const Tworkdata &record = *edited->GetWorkData();
        EXPECT_EQ(record.GetShowDataList().size(), each.cells) << each.teamValue.toStdString();
        if (each.floorValue.isEmpty())
            continue;
        const TGanttShowData cell = record.GetShowData(floor);
        // Only the text comes from the grid; width 12.5, alignment 2 and the hidden state are
        // those of the cell set above. A cell built anew from the text would lose them.
        EXPECT_EQ(cell.textLines, std::vector<QString>({each.floorValue}));
        EXPECT_DOUBLE_EQ(cell.width, 12.5);
        EXPECT_EQ(cell.alignment, 2);
        EXPECT_FALSE(cell.shown);
    }
}

TEST_F(WorkCustomInfo, TheComboOverAValueCellOffersTheDistinctTrimmedValuesInDocumentOrder)
{
    // Many works share one value with blanks around it, which must give a single trimmed entry.
    // The edited work comes first in the document, so its "甲组" leads the list.
    for (Tedge *each : works())
        if (each != edited && each->GetWorkData())
            setValue(*each, team, QStringLiteral(" 乙组 "));
    setValue(*edited, team, QStringLiteral("甲组  "));
    open(7, edited);
    // A widget counts as visible only when its window is shown and its page is in front, so both
    // steps come before the check of the combo.
    dialog->show();
    control<QTabWidget>("workpage")->setCurrentIndex(1);
    const int row = rowOf(team);
    view()->setCurrentCell(row, 2);
    ASSERT_TRUE(combo()->isVisible());
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items << combo()->itemText(i);
    EXPECT_EQ(items, QStringList({QStringLiteral("甲组"), QStringLiteral("乙组")}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("甲组  ")) << "the cell's own text";
    const QRect cell = view()->CellRect(2, row);
    EXPECT_EQ(combo()->geometry().topLeft(), cell.topLeft() + QPoint(1, 1));
    EXPECT_EQ(combo()->width(), cell.width());

    dialog->grab().save(QStringLiteral("/tmp/u5_worktablefm_custominfo.png"));
    // Choosing an entry and typing a text both write into the cell at once, without leaving the
    // combo.
    combo()->setCurrentIndex(1);
    EXPECT_EQ(grid().Cell(2, row), QStringLiteral("乙组"));
    combo()->setEditText(QStringLiteral("丙组"));
    EXPECT_EQ(grid().Cell(2, row), QStringLiteral("丙组"));

    dialog->sgWorkinfSelectCell(1, rowOf(floor));
    EXPECT_FALSE(combo()->isVisible()) << "a title cell takes no value";
    view()->setCurrentCell(rowOf(floor), 2);
    ASSERT_TRUE(combo()->isVisible());
    dialog->sgWorkinfTopLeftChanged();
    EXPECT_FALSE(combo()->isVisible()) << "scrolling hides it";
}

TEST_F(WorkCustomInfo, TheColumnsDialogReloadsTheGridAndKeepsTheValuesTyped)
{
    open(7, edited);
    grid().SetCell(2, rowOf(team), QStringLiteral("乙组"));
    int added = 0;
    // The sink stands in for the modal dialog: it gets the name, changes the columns as a user
    // would, and answers Ok without anything being shown.
    const notify::ModalSink previous = notify::setModalSink([&](const QString &name, const notify::ModalShow &) {
        EXPECT_EQ(name, QStringLiteral("TfmCusworkinf"));
        std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
        added = AddCustomInfoColumn(columns);
        doc.GetGantt().SetColumns(columns);
        return notify::Answer::Ok;
    });
    control<QPushButton>("butCusworkinf")->click();
    // Put back before the assertion below, which may leave the test: the sink refers to local
    // variables and must not stay installed after they are gone.
    notify::setModalSink(previous);
    ASSERT_EQ(grid().RowCount(), sampleColumns + 4);
    EXPECT_EQ(grid().Cell(1, rowOf(added)), QStringLiteral("新自定义信息"));
    // This value was typed and never stored, so the reload has to carry it over by column index;
    // reading the work again would bring back "甲组".
    EXPECT_EQ(grid().Cell(2, rowOf(team)), QStringLiteral("乙组"));
    EXPECT_EQ(grid().Cell(2, rowOf(floor)), QStringLiteral("3层"));
}

} // namespace
