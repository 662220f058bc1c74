/*
 * Runs TfmImExcel from the choice of a workbook to the works it creates in a document. A test
 * writes rows into a temporary workbook, opens it with the file dialog answered by a sink, maps
 * grid rows onto work columns and starts the import; the new works are then read back from below
 * row 4. Opening a workbook refills the mapping grid, so the mapping has to follow it. The later
 * tests act in the middle of an import through timers, which run while the import processes
 * events.
 */
#include "dialogs/resource/FmImExcel.h"

#include "dialogs/settings/FmProgress.h"
#include "gantt/Gantt.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/WorkbookWriter.h"
#include "support/NotifyRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Rows = std::vector<QStringList>;

// The works sheet that tests/data/tables/works.xls holds too (tests/data/make_xls.py).
const Rows WorkSheet = {
    {"名称", "工期", "开始", "完成", "完成比例", "交货日期", "备注"},
    {"挖土", "3", "2024-05-01", "", "50", "2024-06-01", "甲"},
    {"垫层", "", "2024-05-02", "2024-05-06", "abc", "不是日期", "乙"},
    {"回填", "0", "2024-05-10", "2024-05-08", "", "", ""},
};

// Takes the kind before the index, the reverse of the TGanttShowData constructor, to match the
// order of the pairs that the tests compare.
TGanttShowData Column(int kind, int index, const QString &title)
{
    TGanttShowData column(index, kind);
    column.SetHeader({title}, 20, 0, true);
    return column;
}

// A document with one work on row 4 and a Gantt column list that mixes importable
// columns with others; the dialog on it, its file dialog answered with `answer`.
class FmImExcel : public ::testing::Test
{
protected:
    FmImExcel()
    {
        // Kind 2, kind 8 and the pair -1/-1 are here to be left out of the dialog's list; the
        // other ten columns are offered.
        document.GetGantt().SetColumns({Column(2, 0, "编号"), Column(3, 0, "名称"), Column(4, 0, "数量"),
            Column(5, 0, "工期"), Column(8, 0, "最早开始"), Column(6, 0, "开始"), Column(7, 0, "完成"),
            Column(14, 0, "完成比例"), Column(24, 0, "日产能"), Column(29, 0, "交货日期"), Column(31, 0, "单位"),
            Column(-1, 2, "备注"), Column(-1, -1, "无")});
        Tworkdata base;
        base.duration = 2.0;
        // This work makes 4 the highest used row, so imported works begin on row 5 and can be told
        // apart by row alone.
        document.AddWorkOnRow(4, base);
        // An empty answer stands for a cancelled file dialog. The requests are kept so that a test
        // can check the dialog's name and filter.
        notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            fileRequests.push_back(request);
            return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
        });
        dialog = std::make_unique<TfmImExcel>(nullptr, &document, &facade);
        dialog->ShowOnly(dialog->ImportPage());
    }
    // The sink captures this fixture, so it has to be taken out before the fixture is gone;
    // otherwise a later file request would call into a destroyed object.
    ~FmImExcel() override { notify::setFileSink({}); }

    template<class T>
    T *control(const char *name) const
    {
        return dialog->findChild<T *>(QString::fromLatin1(name));
    }
    QComboBox *box() const { return control<QComboBox>("cbbGanttCol"); }

    // Writes the rows as the only sheet ("Sheet1") of a new workbook, every cell a text.
    QString WriteBook(const Rows &rows, const QString &name = QStringLiteral("works.xlsx"))
    {
        // Rows and columns count from 1 in the workbook. An empty string writes no cell at all, so
        // the finish of the first work in WorkSheet is a missing cell, not an empty text.
        workbook::Sheet sheet;
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    sheet.ranges.push_back({int(r) + 1, int(c) + 1, int(c) + 1, rows[r][c], {}});
        const QString path = folder.filePath(name);
        workbook::write(path, sheet);
        return path;
    }

    // The answer stays set after the call, so a later click on the open button would choose the
    // same workbook again until a test clears it.
    void OpenBook(const QString &path)
    {
        answer = path;
        dialog->btnOpenExcelClick();
    }

    // The user makes the grid row current and picks the list item of the column.
    void Map(int row, int kind, int index)
    {
        // The choice in the combo box applies to the current grid row, so the row must be made
        // current first.
        control<QTableWidget>("gridImExcel")->setCurrentCell(row, 0);
        const std::vector<TGanttShowData> &offered = dialog->OfferedColumns();
        const auto found = std::find_if(offered.begin(), offered.end(),
            [&](const TGanttShowData &column) { return column.kind == kind && column.index == index; });
        // A failed assertion leaves just this helper, not the calling test, which goes on with the
        // row unmapped.
        ASSERT_NE(found, offered.end());
        const int item = int(found - offered.begin());
        box()->setCurrentIndex(item);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand.
        emit box()->activated(item);
    }

    // Maps every column of WorkSheet onto its work column.
    void MapWorkSheet()
    {
        // The pairs are kind and index in the order of the WorkSheet titles. Grid row 0 is the
        // heading, so title i sits on row i + 1: i = 5 puts "交货日期" on row 6 and maps it to kind
        // 29.
        const int kinds[][2] = {{3, 0}, {5, 0}, {6, 0}, {7, 0}, {14, 0}, {29, 0}, {-1, 2}};
        for (int i = 0; i < 7; ++i)
            Map(i + 1, kinds[i][0], kinds[i][1]);
    }

    // The cells are the sheet column, the arrow, the title of the work column, its index (id) and
    // its kind (type).
    QStringList GridRow(int row) const { return dialog->Grid().Row(row); }

    // The works below row 4, by row.
    std::vector<Tedge *> NewWorks(const Tpertgra &of) const
    {
        std::vector<Tedge *> works;
        of.CollectEdges(works);
        works.erase(std::remove_if(works.begin(), works.end(), [](Tedge *work) { return work->GetRow() <= 4; }),
            works.end());
        // Sorting by row makes works[i] the work of the i-th data row of the sheet, whatever order
        // CollectEdges delivers.
        std::sort(works.begin(), works.end(), [](Tedge *a, Tedge *b) { return a->GetRow() < b->GetRow(); });
        return works;
    }

    // The facade and the dialog hold pointers to the document. Members are destroyed in reverse
    // order, so the dialog goes first and the document outlives both.
    Tpertgra document;
    TPertHeader facade {&document};
    NotifyRecorder messages;
    QTemporaryDir folder;
    QString answer;
    std::vector<notify::FileRequest> fileRequests;
    std::unique_ptr<TfmImExcel> dialog;
};

// The grid row of a dialog without a sheet: no title, no arrow, and -1 for both index and kind.
const QStringList ResetRow = {"", "", "", "-1", "-1"};

TEST_F(FmImExcel, OffersTheImportableColumnsAndStartsReset)
{
    std::vector<std::pair<int, int>> offered;
    for (const TGanttShowData &column : dialog->OfferedColumns())
        offered.emplace_back(column.kind, column.index);
    // The order is that of the Gantt columns, not of the kinds; 6 follows 5 here because kind 8,
    // which stood between them, is not offered.
    const std::vector<std::pair<int, int>> expected
        = {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {14, 0}, {24, 0}, {29, 0}, {31, 0}, {-1, 2}};
    EXPECT_EQ(offered, expected);
    ASSERT_EQ(box()->count(), 10);
    EXPECT_EQ(box()->itemText(0), QStringLiteral("名称"));
    EXPECT_EQ(box()->itemText(9), QStringLiteral("备注"));
    EXPECT_TRUE(box()->isHidden());
    EXPECT_FALSE(dialog->Imported());

    ASSERT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(GridRow(0), (QStringList {"Excel列", "导入", "数据列", "id", "type"}));
    EXPECT_EQ(GridRow(1), ResetRow);
    // The index and kind columns have width 0: they carry the mapping in the grid without showing
    // it.
    EXPECT_EQ(dialog->Grid().ColWidth(3), 0);
    EXPECT_EQ(dialog->Grid().ColWidth(4), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("EXCEL操作"));
    EXPECT_FALSE(dialog->Pages()->isTabVisible(dialog->Pages()->indexOf(dialog->ExportPage())));
}

TEST_F(FmImExcel, OpeningAWorkbookListsItsSheetsAndTheFirstSheetsColumns)
{
    OpenBook(WriteBook(WorkSheet));
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].name, QStringLiteral("OpenDlg"));
    EXPECT_EQ(fileRequests[0].filter, QStringLiteral("xls;xlsx|*.xls;*.xlsx"));
    EXPECT_EQ(control<QLineEdit>("edtExcelInput")->text(), answer);
    auto *sheets = control<QComboBox>("cbbExceltbl");
    ASSERT_EQ(sheets->count(), 1);
    // The sheet was written as "Sheet1"; the list shows its name with a "$" at the end.
    EXPECT_EQ(sheets->currentText(), QStringLiteral("Sheet1$"));
    // Seven titles and the heading row.
    ASSERT_EQ(dialog->Grid().RowCount(), 8);
    EXPECT_EQ(GridRow(1), (QStringList {"名称", "→", "", "-1", "-1"}));
    EXPECT_EQ(GridRow(7), (QStringList {"备注", "→", "", "-1", "-1"}));

    // Cancelling the file dialog changes nothing.
    Map(1, 3, 0);
    answer.clear();
    dialog->btnOpenExcelClick();
    // A reopened workbook would have cleared this mapping, so its survival shows that the
    // cancelled dialog did not touch the grid.
    EXPECT_EQ(GridRow(1)[2], QStringLiteral("名称"));
}

TEST_F(FmImExcel, AWorkbookWithoutSheetsLeavesNoSheetAndTheGridReset)
{
    // Fills the grid first, since a reset can be seen only on a grid that had rows.
    OpenBook(WriteBook(WorkSheet));
    ASSERT_GT(dialog->Grid().RowCount(), 2);
    const QString empty = folder.filePath(QStringLiteral("empty.xlsx"));
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(empty).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // The archive is put together with libzip and holds one part, a workbook whose sheet list is
    // empty.
    static const char workbookXml[]
        = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>";
    // The size leaves out the terminating null. The last argument of 0 keeps libzip from freeing
    // the buffer, which is static because its bytes are read as late as zip_close.
    zip_source_t *source = zip_source_buffer(archive, workbookXml, sizeof workbookXml - 1, 0);
    ASSERT_GE(zip_file_add(archive, "xl/workbook.xml", source, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(archive), 0);

    OpenBook(empty);
    EXPECT_EQ(control<QComboBox>("cbbExceltbl")->count(), 0);
    ASSERT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(GridRow(1), ResetRow);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FmImExcel, MappingRefusesAHeldColumnAndUnmapsOnTypedText)
{
    OpenBook(WriteBook(WorkSheet));
    Map(1, 3, 0);
    EXPECT_EQ(GridRow(1), (QStringList {"名称", "→", "名称", "0", "3"}));
    Map(2, -1, 2);
    // A mapped row may have the kind -1, as this one with index 2 does. A row is unmapped when
    // index and kind are both -1.
    EXPECT_EQ(GridRow(2), (QStringList {"工期", "→", "备注", "2", "-1"}));

    // Held by another row, or chosen again for its own row: refused, the row kept.
    for (int row : {3, 1}) {
        Map(row, 3, 0);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().text, QStringLiteral("‘名称’列已存在！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Information);
        EXPECT_TRUE(messages.last().topmost);
    }
    EXPECT_EQ(GridRow(3), (QStringList {"开始", "→", "", "-1", "-1"}));
    EXPECT_EQ(GridRow(1), (QStringList {"名称", "→", "名称", "0", "3"}));

    // Text that is no list item unmaps the row.
    control<QTableWidget>("gridImExcel")->setCurrentCell(2, 0);
    box()->lineEdit()->setText(QStringLiteral("备"));
    // setText does not emit textEdited, so the signal is sent by hand. "备" is the beginning of
    // "备注", which shows that a partial match does not keep the mapping.
    emit box()->lineEdit()->textEdited(QStringLiteral("备"));
    EXPECT_EQ(GridRow(2), (QStringList {"工期", "→", "", "-1", "-1"}));
}

TEST_F(FmImExcel, TheColumnBoxFloatsOverTheDataCellOfTheRow)
{
    dialog->show();
    OpenBook(WriteBook(WorkSheet));
    Map(2, 5, 0);
    auto *grid = control<TStringGridView>("gridImExcel");
    // The arguments are column and row. Selecting column 0 still puts the box over column 2, the
    // cell that holds the work column.
    dialog->gridImExcelSelectCell(0, 2);
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->currentText(), QStringLiteral("工期"));
    EXPECT_EQ(box()->width(), 200);
    // Adds up the grid's place in its parent, the viewport's place in the grid, the cell's place
    // in the viewport and one pixel each way.
    const QPoint cell = grid->geometry().topLeft() + grid->viewport()->geometry().topLeft()
        + grid->CellRect(2, 2).topLeft() + QPoint(1, 1);
    EXPECT_EQ(box()->pos(), cell);

    // Row 0 places nothing; scrolling hides the box.
    dialog->gridImExcelSelectCell(2, 0);
    EXPECT_FALSE(box()->isVisible());
    dialog->gridImExcelSelectCell(2, 3);
    EXPECT_TRUE(box()->isVisible());
    // Row 3 has no mapping, so the box must not keep the "工期" of row 2.
    EXPECT_EQ(box()->currentText(), QString());
    // With LC_DIALOG_PNG set, a picture of the dialog is saved there for viewing; the test checks
    // nothing about it.
    if (const QByteArray png = qgetenv("LC_DIALOG_PNG"); !png.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(png));
    dialog->gridImExcelTopLeftChanged();
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(FmImExcel, TheWheelScrollsNothing)
{
    QStringList header;
    for (int i = 0; i < 40; ++i)
        header << QStringLiteral("列%1").arg(i);
    dialog->show();
    OpenBook(WriteBook({header, header}));
    auto *grid = control<QTableWidget>("gridImExcel");
    // The layout and the scroll range are settled by pending events, so these run before the range
    // is read.
    QApplication::processEvents();
    // Without this check the final 0 could simply mean that all 40 rows fit into the view.
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    const QPointF at(10, 10);
    // An angle of -120 is one notch of an ordinary wheel towards the end of the list.
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(FmImExcel, OutcomeMessagesKeepTheDialogOpen)
{
    dialog->show();
    // No workbook at all, then one without any mapping, then a mapped import.
    dialog->btnImportClick();
    OpenBook(WriteBook(WorkSheet));
    dialog->btnImportClick();
    Map(1, 3, 0);
    dialog->btnImportClick();
    std::vector<QString> texts;
    for (const notify::Message &message : messages.messages()) {
        texts.push_back(message.text);
        EXPECT_EQ(message.caption, QStringLiteral("提示"));
        EXPECT_EQ(message.icon, notify::Icon::Information);
        EXPECT_TRUE(message.topmost);
    }
    // One message for each of the three clicks, in their order. Only the last click adds works, so
    // the document gains three and not more.
    EXPECT_EQ(texts, (std::vector<QString> {"不能打开该Excel文件！", "没有设置对应的数据列！", "导入Excel完成！"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(NewWorks(document).size(), 3u);
}

TEST_F(FmImExcel, EachSheetRowBecomesAWorkOnTheNextRow)
{
    Rows names = {{"名称"}};
    for (int i = 1; i <= 9; ++i)
        names.push_back({QStringLiteral("工作%1").arg(i)});
    OpenBook(WriteBook(names));
    Map(1, 3, 0);
    ASSERT_EQ(document.GetMaxRow(), 4);
    document.SetModified(false);
    dialog->btnImportClick();
    const std::vector<Tedge *> works = NewWorks(document);
    ASSERT_EQ(works.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        // Nine data rows land on rows 5 to 13, with no row left free between them.
        EXPECT_EQ(works[i]->GetRow(), 5 + i);
        EXPECT_EQ(works[i]->GetWorkName(), QStringLiteral("工作%1").arg(i + 1));
        // Two nodes of its own on its row.
        EXPECT_EQ(works[i]->GetStartVertex()->GetRow(), 5 + i);
        EXPECT_EQ(works[i]->GetEndVertex()->GetRow(), 5 + i);
        // One outgoing work means that the start node belongs to this work alone; the import does
        // not chain the rows together.
        EXPECT_EQ(works[i]->GetStartVertex()->GetOutDegree(), 1);
    }
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(dialog->Imported());
}

TEST_F(FmImExcel, SheetValuesFillTheWorkRecord)
{
    OpenBook(WriteBook(WorkSheet));
    MapWorkSheet();
    dialog->btnImportClick();
    const std::vector<Tedge *> works = NewWorks(document);
    ASSERT_EQ(works.size(), 3u);
    const TPrjCalendar &calendar = document.CalendarRef();
    // These day numbers are used only as differences, so it does not matter which date the
    // calendar counts as day 0 after the import.
    const double secondStart = calendar.StartTextToProjectDay(QStringLiteral("2024-05-02"));
    const double secondFinish = calendar.FinishTextToProjectDay(QStringLiteral("2024-05-06"));
    // Makes sure the expected duration of the second work is positive, so that it cannot be
    // confused with the 0 of a failed calculation.
    ASSERT_GT(secondFinish, secondStart);
    double delivery = 0.0;
    ASSERT_TRUE(ParseDateTimeText(QStringLiteral("2024-06-01"), delivery, QString()));
    struct Expected
    {
        QString name;
        double duration;
        double ratio;
        double delivery;
        QString remark;
    };
    // A ratio cell of 50 is stored as 0.5. The remark goes to show data 2, the index of the mapped
    // column of kind -1.
    const Expected expected[] = {{"挖土", 3.0, 0.5, delivery, "甲"},
        // No duration: finish minus start; a ratio and a date that do not parse.
        {"垫层", secondFinish - secondStart, 0.0, 25569.0, "乙"},
        // A duration of 0 and a finish before the start.
        {"回填", 0.0, 0.0, 25569.0, ""}};
    for (size_t i = 0; i < 3; ++i) {
        const Tworkdata &record = *works[i]->GetWorkData();
        EXPECT_EQ(record.name, expected[i].name);
        EXPECT_DOUBLE_EQ(record.duration, expected[i].duration) << i;
        EXPECT_DOUBLE_EQ(record.GetGclCal().manualFinishRatio, expected[i].ratio) << i;
        EXPECT_DOUBLE_EQ(record.Extras().deliveryDate, expected[i].delivery) << i;
        EXPECT_EQ(record.GetShowData(2).GetText(), expected[i].remark) << i;
    }
    // The starts keep their distances; the earliest node is day 0 again.
    EXPECT_NEAR(works[1]->GetWorkData()->start - works[0]->GetWorkData()->start,
        secondStart - calendar.StartTextToProjectDay(QStringLiteral("2024-05-01")), 1e-9);
    EXPECT_NEAR(document.GetEarliestStartTimeOfAll(), 0.0, 1e-9);
}

TEST_F(FmImExcel, AnOldFormatWorkbookGivesTheSameWorks)
{
    OpenBook(WriteBook(WorkSheet));
    MapWorkSheet();
    dialog->btnImportClick();

    // The second document gets the same columns and the same work on row 4, so that a difference
    // in the results can come only from the file format.
    Tpertgra other;
    other.GetGantt().SetColumns(document.GetGantt().GetColumns());
    Tworkdata base;
    base.duration = 2.0;
    other.AddWorkOnRow(4, base);
    TPertHeader otherFacade(&other);
    // From here on the fixture's helpers work on the new dialog. The works of the first import
    // stay in the first document, which is still alive.
    dialog = std::make_unique<TfmImExcel>(nullptr, &other, &otherFacade);
    OpenBook(QStringLiteral(LC_TEST_DATA_DIR "/tables/works.xls"));
    ASSERT_EQ(control<QComboBox>("cbbExceltbl")->currentText(), QStringLiteral("Sheet1$"));
    MapWorkSheet();
    dialog->btnImportClick();

    const std::vector<Tedge *> fromXlsx = NewWorks(document);
    const std::vector<Tedge *> fromXls = NewWorks(other);
    ASSERT_EQ(fromXls.size(), 3u);
    ASSERT_EQ(fromXlsx.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Tworkdata &a = *fromXlsx[i]->GetWorkData();
        const Tworkdata &b = *fromXls[i]->GetWorkData();
        EXPECT_EQ(a.name, b.name);
        EXPECT_DOUBLE_EQ(a.duration, b.duration);
        EXPECT_DOUBLE_EQ(a.start, b.start);
        EXPECT_DOUBLE_EQ(a.GetGclCal().manualFinishRatio, b.GetGclCal().manualFinishRatio);
        EXPECT_DOUBLE_EQ(a.Extras().deliveryDate, b.Extras().deliveryDate);
        EXPECT_EQ(a.GetShowData(2).GetText(), b.GetShowData(2).GetText());
    }
}

TEST_F(FmImExcel, AnOldFormatWorkbookThatCrashesItsReaderIsReportedAndChangesNothing)
{
    OpenBook(WriteBook(WorkSheet));
    MapWorkSheet();
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    // The count is taken with a good workbook open and fully mapped, the state in which an import
    // would add works.
    const size_t workCount = works.size();

    // A record whose length runs past the records after it (tests/data/make_xls.py).
    const QString damaged = QStringLiteral(LC_TEST_DATA_DIR "/tables/record_overrun.xls");
    OpenBook(damaged);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.contains(damaged));
    // The failed opening also drops the sheets of the good workbook, so the import below cannot
    // fall back on them.
    EXPECT_EQ(control<QComboBox>("cbbExceltbl")->count(), 0);
    dialog->btnImportClick();
    works.clear();
    document.CollectEdges(works);
    EXPECT_EQ(works.size(), workCount);
}

TEST_F(FmImExcel, CancellingAfterTheThirdRowKeepsThreeWorks)
{
    Rows names = {{"名称", "开始"}};
    for (int i = 1; i <= 6; ++i)
        names.push_back({QStringLiteral("工作%1").arg(i), QStringLiteral("2020-01-0%1").arg(i)});
    OpenBook(WriteBook(names));
    Map(1, 3, 0);
    Map(2, 6, 0);
    document.SetModified(false);
    const double startDate = document.GetStartDate();
    // Stays -1 if the timer never sees a visible progress window.
    int maximum = -1;
    // The bar shows two rows while the third row's events run; its "取消" ends the loop there.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The import creates its progress window itself, so the window is searched among the
        // top-level widgets on each tick.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *progress = dynamic_cast<TfmProgress *>(widget);
            if (!progress || !progress->isVisible())
                continue;
            maximum = progress->Bar()->maximum();
            // The value counts finished rows. At 2 the third row is in work and is still completed
            // after the cancel, hence three works out of six.
            if (progress->Bar()->value() == 2) {
                progress->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                // Stops the timer so that the cancel button is pressed once.
                watcher.stop();
            }
        }
    });
    watcher.start(0);
    dialog->btnImportClick();
    EXPECT_EQ(maximum, 6);
    EXPECT_EQ(NewWorks(document).size(), 3u);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(dialog->Imported());
    EXPECT_EQ(messages.last().text, QStringLiteral("导入Excel完成！"));
    // Rebased: the sheet's dates lie years before the calendar's old start.
    EXPECT_LT(document.GetStartDate(), startDate - 365.0);
}

TEST_F(FmImExcel, WhileRowsAreImportedTheDialogNeitherImportsAgainNorCloses)
{
    dialog->show();
    OpenBook(WriteBook(WorkSheet));
    Map(1, 3, 0);
    // Starts as true so that the check below fails if the import never lets the timer run.
    bool buttonEnabled = true;
    // The timer is due at once but fires only when events are processed, which happens inside the
    // import started below.
    QTimer::singleShot(0, [&] {
        auto *import = control<QPushButton>("btnImport");
        buttonEnabled = import->isEnabled();
        import->click();
        // The direct call goes past the disabled button and shows that the handler itself refuses
        // a second run.
        dialog->btnImportClick();
        control<QPushButton>("btnExit")->click();
        dialog->reject();
        dialog->close();
    });
    dialog->btnImportClick();
    EXPECT_FALSE(buttonEnabled);
    // A second import would have made six works.
    EXPECT_EQ(NewWorks(document).size(), 3u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(control<QPushButton>("btnImport")->isEnabled());
    // The refused call in the middle reports nothing; the single message is the one of the
    // finished import.
    ASSERT_EQ(messages.messages().size(), 1u);
    control<QPushButton>("btnExit")->click();
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
