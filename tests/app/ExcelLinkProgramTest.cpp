/*
 * Drives the Excel features of the whole program through its menus: the Gantt chart's export, the
 * link that reads quantities from a sheet, and the import of sheet rows as works. The fixture
 * opens a private copy of the sample project in a real main window, with recorders in place of
 * message boxes and the shell. A case first queues a handler with AnswerNextModal and then
 * triggers the menu item, since the dialog runs and closes inside that trigger. Results are read
 * back from the written workbook, its raw XML or the document itself.
 */
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "app/PrintJobWindows.h"
#include "dialogs/resource/FmImExcel.h"
#include "dialogs/settings/FmProgress.h"
#include "gantt/Gantt.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/PrintJob.h"
#include "platform/Tables.h"
#include "platform/WorkbookWriter.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/UrlRecorder.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Maps the sheet's first columns, in order, onto the work columns of the kinds, the
// way the planner does it: a row of the grid, then an item of the floating box.
void MapSheetColumns(TfmImExcel &dialog, const std::vector<int> &kinds)
{
    // Grid row 1 stands for the sheet's first column, so the kinds {3, 5, 6} go to rows 1, 2 and 3
    // and kinds[row - 1] is the kind for a row.
    auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("gridImExcel"));
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cbbGanttCol"));
    for (int row = 1; row <= int(kinds.size()); ++row) {
        // The row has to be current before the offered columns are read. They are fetched anew for
        // each row, so the index found fits the list as it stands for that row.
        grid->setCurrentCell(row, 0);
        const std::vector<TGanttShowData> &offered = dialog.OfferedColumns();
        const auto found = std::find_if(offered.begin(), offered.end(),
            [&](const TGanttShowData &column) { return column.kind == kinds[size_t(row - 1)]; });
        // A failed ASSERT leaves this helper alone, not the calling test, which goes on with the
        // remaining columns unmapped.
        ASSERT_NE(found, offered.end());
        box->setCurrentIndex(int(found - offered.begin()));
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand to make the dialog take the choice over.
        emit box->activated(box->currentIndex());
    }
}

// The main window with a copy of the sample project open in the Gantt view, the
// progress windows installed as the program installs them and the opener recording.
class ExcelInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        project = folder.filePath(QStringLiteral("sample_project.prt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LC_SAMPLE_PROJECT), project));
        // QFile::copy carries the permissions of the source along. A read-only sample would give a
        // copy that the save in the link case could not write.
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        installPrintJobWindows();
        CreateProgramObjects();
        window = std::make_unique<TfmPertMain>();
        // Stopped at once, so that it cannot fire while a case lets events through.
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(project);
        projectWindow = window->GetActiveProjectWindow();
        ASSERT_NE(projectWindow, nullptr);
        document().SetViewMode(TViewMode::Gantt);
        projectWindow->RecalculateAndRefresh();
        // Without rows the loops that compare the sheet with the chart would pass without checking
        // anything.
        ASSERT_GT(chart().rows.GetCount(), 0);
    }
    void TearDown() override
    {
        // The window goes first, while the program objects created before it still exist. The
        // empty print dialog and progress factory then undo what installPrintJobWindows set for
        // the whole process.
        window.reset();
        DestroyProgramObjects();
        printjob::setPrintDialog({});
        printjob::setProgressFactory({});
    }

    // Goes through projectWindow, which stays with the window opened in SetUp even after a case
    // opens a second project.
    Tpertgra &document() const { return *projectWindow->GetDocument(); }
    Tgantt &chart() const { return document().GetGantt(); }

    // The position among the shown columns of the first shown column of the kind.
    int ShownPosition(int kind) const
    {
        // Hidden columns do not count: with kinds 1, 2 and 3 of which 2 is hidden, kind 3 stands
        // at position 1. A kind that is hidden or absent gives -1. The export writes the shown
        // columns in this order, so the position also serves as a field index of the sheet.
        int position = 0;
        for (const TGanttShowData &column : chart().GetColumns()) {
            if (!column.shown)
                continue;
            if (column.GetKind() == kind)
                return position;
            ++position;
        }
        return -1;
    }

    int ListIndex(int kind) const
    {
        // Counts the hidden columns too, unlike ShownPosition, because the combo boxes of the link
        // dialog are set by an index into the full list. Gives -1 when no column matches.
        const std::vector<TGanttShowData> columns = chart().GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].IsColumn(kind, 0))
                return int(i);
        return -1;
    }

    void Trigger(const QString &caption)
    {
        // trigger() runs the connected code before it returns, so the handler of a modal dialog
        // must be queued before this call and the results can be checked right after it.
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }

    // Members are destroyed in reverse order, so the temporary folder outlasts the window and the
    // recorders declared below it.
    QTemporaryDir folder;
    QString project;
    NotifyRecorder messages;
    // The shell records the workbook it is handed instead of opening it.
    UrlRecorder shell;
    std::unique_ptr<TfmPertMain> window;
    // Not owned here. It is set in SetUp and must not be used once TearDown has reset the window.
    Tpertfm *projectWindow = nullptr;
};

// Exports with a day label every seven days, then reads the workbook back as a table and compares
// the work names and the number of labels.
TEST_F(ExcelInTheProgram, ExportWritesTheGanttChartIntoAnOpenedWorkbook)
{
    AnswerNextModal([](QWidget *modal) {
        auto *step = modal->findChild<QLineEdit *>(QStringLiteral("edtScaleStep"));
        ASSERT_NE(step, nullptr);
        step->setText(QStringLiteral("7"));
        modal->findChild<QPushButton *>(QStringLiteral("btnExitSaveExcel"))->click();
    });
    Trigger(QStringLiteral("导出为EXCEL"));
    // Exactly one workbook was handed to the shell. Its address is also how the case learns where
    // the export wrote the file.
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = QUrl(shell.opened[0]).toLocalFile();
    ASSERT_TRUE(path.endsWith(QLatin1String(".xlsx")));

    tables::Table sheet({tables::Kind::Workbook, path, QString()}, QStringLiteral("Sheet1$"));
    sheet.Open();
    // Row 1 names the fields, so sheet row 2 is the first record and row 3 the second.
    const int rows = chart().rows.GetCount();
    // The heading takes two sheet rows. The first becomes the field names and the second is record
    // 0, so ten works give eleven records and work i is record 1 + i.
    ASSERT_EQ(sheet.RecordCount(), 1 + rows);
    const int name = ShownPosition(3);
    ASSERT_GE(name, 0);
    for (int i = 0; i < rows; ++i) {
        sheet.MoveTo(1 + i);
        EXPECT_EQ(sheet.FieldText(sheet.FieldName(name)), chart().GetRow(i)->work->GetWorkName()) << i;
    }
    // One day label every seven calendar days up to the project's finish date (the
    // sample's rest days make it later than its duration in working days).
    sheet.First();
    int labels = 0;
    // The table's heading cells come first and the day columns follow them. In record 0 a day
    // column has text where a label was written, so the non-empty fields from there on are the
    // labels.
    for (int column = int(chart().headerCells.size()); column < sheet.FieldCount(); ++column)
        labels += sheet.FieldText(sheet.FieldName(column)).isEmpty() ? 0 : 1;
    const double calendarDays = document().GetFinishDate() - document().GetStartDate();
    ASSERT_GT(calendarDays, document().GetProjectDuration());
    // The inner ceil counts a started day as a whole one, the outer a started week. A span of 20.5
    // days becomes 21 and gives 3 labels; 22 days give 4, on days 1, 8, 15 and 22.
    EXPECT_EQ(labels, int(std::ceil(std::ceil(calendarDays) / 7.0)));
    EXPECT_TRUE(messages.empty());
    // The case never chose this path, so it does not count on the temporary folder to take the
    // workbook away.
    QFile::remove(path);
}

// Cancels the progress window of the day scale and checks that the export still goes on to write
// the rows and hand over the workbook.
TEST_F(ExcelInTheProgram, CancelInTheModalProgressWindowEndsOnlyThatStage)
{
    bool sawProgress = false;
    AnswerNextModal([&](QWidget *modal) {
        modal->findChild<QPushButton *>(QStringLiteral("btnExitSaveExcel"))->click();
        // Runs when the day scale's progress window first lets events through.
        QTimer::singleShot(0, [&] {
            auto *progress = dynamic_cast<TfmProgress *>(QApplication::activeModalWidget());
            // A failed ASSERT ends just this lambda. sawProgress then stays false, and the check
            // after the trigger stops the test.
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
            sawProgress = true;
            progress->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
    });
    Trigger(QStringLiteral("导出为EXCEL"));
    // Guards against an export that shows no progress window at all: the cancel would never have
    // happened and the label count would prove nothing.
    ASSERT_TRUE(sawProgress);
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = QUrl(shell.opened[0]).toLocalFile();
    tables::Table sheet({tables::Kind::Workbook, path, QString()}, QStringLiteral("Sheet1$"));
    sheet.Open();
    // The rows were still written; the day labels stopped early.
    EXPECT_EQ(sheet.RecordCount(), 1 + chart().rows.GetCount());
    sheet.First();
    int labels = 0;
    for (int column = int(chart().headerCells.size()); column < sheet.FieldCount(); ++column)
        labels += sheet.FieldText(sheet.FieldName(column)).isEmpty() ? 0 : 1;
    // The bound is the duration in working days, which in the sample is below the calendar days.
    // With a label a day, a complete scale would exceed it.
    EXPECT_LT(labels, int(std::ceil(document().GetProjectDuration())));
    QFile::remove(path);
}

// Follows one link through its life: set up in the dialog, imported at once, repeated by the
// timer, failing while the workbook is away, and saved with the project.
TEST_F(ExcelInTheProgram, LinkedSheetSetsTheQuantitiesAndTheLinkIsSaved)
{
    // A sheet with a quantity for every distinct work name.
    std::vector<Tedge *> works;
    document().CollectEdges(works);
    workbook::Sheet content;
    // An entry gives a row, a column pair and a text. Both columns are equal here, so each entry
    // fills a single cell.
    content.ranges = {{1, 1, 1, "名称"}, {1, 2, 2, "数量"}};
    std::map<QString, double> quantities;
    int row = 2;
    for (Tedge *work : works) {
        // Works that share a name share one sheet row, and nameless works get none. The quantity
        // follows the row, 3 for row 2 and 4.5 for row 3, so a value taken from a wrong row shows
        // up. Such halves also survive the six significant digits of QString::number.
        const QString key = work->GetWorkName();
        if (key.isEmpty() || quantities.count(key))
            continue;
        quantities[key] = row * 1.5;
        content.ranges.push_back({row, 1, 1, key});
        content.ranges.push_back({row, 2, 2, QString::number(row * 1.5)});
        ++row;
    }
    ASSERT_GT(quantities.size(), 2u);
    const QString book = folder.filePath(QStringLiteral("数量.xlsx"));
    workbook::write(book, content);
    // Cleared so that the flag checked after the import can come from the import alone.
    document().SetModified(false);

    const int keyIndex = ListIndex(3);
    const int targetIndex = ListIndex(4);
    ASSERT_GE(keyIndex, 0);
    ASSERT_GE(targetIndex, 0);
    AnswerNextModal([&](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("edtFile"))->setText(book);
        modal->findChild<QLineEdit *>(QStringLiteral("edtSheetname"))->setText(QStringLiteral("Sheet1"));
        modal->findChild<QComboBox *>(QStringLiteral("cbbRelateworkinf"))->setCurrentIndex(keyIndex);
        modal->findChild<QLineEdit *>(QStringLiteral("edtExcelRelatedCol"))->setText(QStringLiteral("名称"));
        modal->findChild<QComboBox *>(QStringLiteral("cbbInWorkInf"))->setCurrentIndex(targetIndex);
        // The blanks around the name are deliberate: the link must keep the column name trimmed,
        // which the check after the import confirms.
        modal->findChild<QLineEdit *>(QStringLiteral("edtInputExcelcol"))->setText(QStringLiteral(" 数量 "));
        modal->findChild<QCheckBox *>(QStringLiteral("chkAutoInput"))->setChecked(true);
        // The interval is entered in seconds: 1 here becomes the 1000 milliseconds expected of the
        // timer below.
        modal->findChild<QLineEdit *>(QStringLiteral("edtIntver"))->setText(QStringLiteral("1"));
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    Trigger(QStringLiteral("导入关联EXCEL"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(chart().excelImport.importSheetColumn, QStringLiteral("数量"));
    // Works with the same name must all have received the quantity. The pointers collected before
    // the import are still used, as a link changes works in place.
    for (Tedge *work : works)
        if (quantities.count(work->GetWorkName()))
            EXPECT_DOUBLE_EQ(work->GetWorkData()->GetQuantity(), quantities[work->GetWorkName()])
                << work->GetWorkName().toStdString();
    EXPECT_TRUE(document().IsModified());
    QTimer *timer = projectWindow->findChild<QTimer *>(QStringLiteral("tmrExcelImport"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    // A tick imports the sheet as it now stands and runs the timer again, also
    // after a failed import.
    for (auto &[key, quantity] : quantities)
        quantity += 100.0;
    QFile::remove(book);
    content.ranges.clear();
    content.ranges = {{1, 1, 1, "名称"}, {1, 2, 2, "数量"}};
    row = 2;
    // The map hands out the names in sorted order, so a name may now stand in another row than
    // before. The quantities can be right only if rows are matched by name and not by position.
    for (const auto &[key, quantity] : quantities) {
        content.ranges.push_back({row, 1, 1, key});
        content.ranges.push_back({row++, 2, 2, QString::number(quantity)});
    }
    workbook::write(book, content);
    document().SetModified(false);
    // The tick is called directly, which spares the test the wait for a real second.
    projectWindow->tmrExcelImportTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(document().IsModified());
    for (Tedge *work : works)
        if (quantities.count(work->GetWorkName()))
            EXPECT_DOUBLE_EQ(work->GetWorkData()->GetQuantity(), quantities[work->GetWorkName()]);
    // With the workbook moved away the import must fail with a message, yet leave the timer
    // running so that a later tick can succeed.
    QFile::rename(book, book + QStringLiteral(".moved"));
    projectWindow->tmrExcelImportTimer();
    EXPECT_EQ(messages.last().text, QStringLiteral("Excel文件不存在！"));
    EXPECT_TRUE(timer->isActive());
    QFile::rename(book + QStringLiteral(".moved"), book);
    // Keeps a further tick from importing while the project is saved and reopened.
    timer->stop();

    // The link is saved with the project and read back.
    ASSERT_TRUE(window->GetController().Save(*projectWindow->GetHeader()));
    // Reopened under another name, because opening a path that is already open just brings its
    // window to the front and would read nothing from disk.
    const QString copy = folder.filePath(QStringLiteral("reopened.prt"));
    ASSERT_TRUE(QFile::copy(project, copy));
    window->GetController().OpenFile(copy);
    Tpertfm *reopened = window->GetActiveProjectWindow();
    ASSERT_NE(reopened, projectWindow);
    const TExcelImport &link = reopened->GetDocument()->GetGantt().excelImport;
    EXPECT_EQ(link.workbookPath, book);
    EXPECT_EQ(link.sheetName, QStringLiteral("Sheet1"));
    EXPECT_EQ(link.keyColumn.GetKind(), 3);
    EXPECT_EQ(link.targetColumn.GetKind(), 4);
    EXPECT_EQ(link.keySheetColumn, QStringLiteral("名称"));
    EXPECT_EQ(link.importSheetColumn, QStringLiteral("数量"));
}

} // namespace

// Imports three rows through the dialog and expects them as works in the first free rows of the
// network, with the chart recalculated.
TEST_F(ExcelInTheProgram, ImportedSheetRowsBecomeWorksBelowTheRowsInUse)
{
    workbook::Sheet content;
    content.ranges = {{1, 1, 1, "名称", {}}, {1, 2, 2, "工期", {}}, {1, 3, 3, "开始", {}}};
    const QString names[] = {"放线", "支模", "浇筑"};
    for (int i = 0; i < 3; ++i) {
        // Sheet row i + 2 holds work i, as row 1 has the headings. The durations are 2, 3 and 4
        // days and the starts 1, 2 and 3 May.
        content.ranges.push_back({i + 2, 1, 1, names[i], {}});
        content.ranges.push_back({i + 2, 2, 2, QString::number(i + 2), {}});
        content.ranges.push_back({i + 2, 3, 3, QStringLiteral("2024-05-0%1").arg(i + 1), {}});
    }
    const QString book = folder.filePath(QStringLiteral("工作.xlsx"));
    workbook::write(book, content);
    // Answers the file dialog in place of the user. The lambda holds a reference to the local
    // book, so the sink is emptied again before the test ends.
    notify::setFileSink([&](const notify::FileRequest &request) -> std::optional<QString> {
        EXPECT_EQ(request.name, QStringLiteral("OpenDlg"));
        return book;
    });
    const int highestRow = document().GetMaxRow();
    const int worksBefore = document().GetWorkCount();
    const int ganttRowsBefore = chart().rows.GetCount();
    document().SetModified(false);

    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmImExcel *>(modal);
        ASSERT_NE(dialog, nullptr);
        // isVisibleTo asks whether the page would show along with the dialog, so the answer does
        // not depend on the dialog being on screen yet.
        EXPECT_FALSE(dialog->ExportPage()->isVisibleTo(dialog));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOpenExcel"))->click();
        // The kinds follow the sheet's columns: name, duration and start.
        MapSheetColumns(*dialog, {3, 5, 6});
        dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        // Closes the dialog, so that the trigger below can return.
        dialog->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
    });
    Trigger(QStringLiteral("导入EXCEL"));
    notify::setFileSink({});

    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("导入Excel完成！"));
    EXPECT_EQ(document().GetWorkCount(), worksBefore + 3);
    std::vector<Tedge *> works;
    document().CollectEdges(works);
    // Keyed by row, so two new works in the same row would leave fewer than three entries. With a
    // highest row of 12 the works must stand in rows 13, 14 and 15.
    std::map<int, Tedge *> added;
    for (Tedge *work : works)
        if (work->GetRow() > highestRow)
            added[work->GetRow()] = work;
    ASSERT_EQ(added.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Checked first, because operator[] would insert a null pointer for a missing row.
        ASSERT_TRUE(added.count(highestRow + 1 + i));
        EXPECT_EQ(added[highestRow + 1 + i]->GetWorkName(), names[i]);
        EXPECT_DOUBLE_EQ(added[highestRow + 1 + i]->GetWorkData()->duration, i + 2.0);
    }
    EXPECT_TRUE(document().IsModified());
    // Recalculated: the Gantt chart shows the new works.
    EXPECT_EQ(chart().rows.GetCount(), ganttRowsBefore + 3);
}

namespace {

// The day columns that carry a format in each work row of an exported sheet: in
// those rows only the bar's cells have one.
std::map<int, std::set<int>> BarColumnsOfRows(const QString &path)
{
    // An xlsx file is a zip archive, and the bars are cell formats rather than text, so the
    // sheet's XML is read directly. An archive that cannot be opened gives an empty map.
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray xml;
    zip_stat_t stat;
    if (zip_stat(archive, "xl/worksheets/sheet1.xml", 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
            xml.resize(qsizetype(stat.size));
            // Shrinks the buffer to the bytes really read. zip_fread returns -1 on an error, which
            // becomes an empty document, and the reader then stops at its first step.
            xml.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(file, xml.data(), stat.size))));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    std::map<int, std::set<int>> bars;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // In the sheet's XML a cell is a c element and its s attribute names the format. Cells
        // without one are no part of a bar.
        if (!reader.isStartElement() || reader.name() != QLatin1String("c")
            || !reader.attributes().hasAttribute(QLatin1String("s")))
            continue;
        const QString reference = reader.attributes().value(QLatin1String("r")).toString();
        int column = 0;
        qsizetype i = 0;
        // The letters are a base 26 number with A as 1: AB12 gives 1 * 26 + 2 = 28 for the column,
        // and the rest gives row 12.
        for (; i < reference.size() && reference[i].isLetter(); ++i)
            column = column * 26 + (reference[i].unicode() - 'A' + 1);
        const int row = reference.mid(i).toInt();
        // Rows 1 and 2 are the heading, whose formatted cells are no bars.
        if (row >= 3)
            bars[row].insert(column);
    }
    return bars;
}

} // namespace

// Works out from the dates of each row which day columns its bar must fill and compares them with
// the formatted cells of the exported sheet.
TEST_F(ExcelInTheProgram, ExportedBarsStandInTheDayColumnsOfTheirDates)
{
    AnswerNextModal([](QWidget *modal) {
        modal->findChild<QPushButton *>(QStringLiteral("btnExitSaveExcel"))->click();
    });
    Trigger(QStringLiteral("导出为EXCEL"));
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = QUrl(shell.opened[0]).toLocalFile();
    const std::map<int, std::set<int>> bars = BarColumnsOfRows(path);

    // Each row's start and finish as its table shows them, in its own plan's calendar.
    const TGanttShowData startColumn(0, 6);
    const TGanttShowData finishColumn(0, 7);
    // Sheet columns count from 1: after five heading cells the first day stands in column 6.
    const int firstDayColumn = int(chart().headerCells.size()) + 1;
    // Without the time of day, the distance from here to another floored date is a whole number of
    // columns. The main project's start serves for the sub-plan rows too, as all rows share one
    // scale.
    const double firstDay = std::floor(document().GetStartDate());
    int subplanRows = 0;
    for (int i = 0; i < chart().rows.GetCount(); ++i) {
        const Tedge *work = chart().GetRow(i)->work;
        ASSERT_NE(work, nullptr);
        // A row of a sub-plan belongs to another document, and its dates have to be shown in that
        // document's calendar.
        Tpertgra &owner = chart().GetOwnerDocumentOfRow(document(), i);
        subplanRows += &owner != &document() ? 1 : 0;
        const QString startText = work->GetColumnText(startColumn, false, owner.GetCalendar());
        const QString finishText = work->GetColumnText(finishColumn, false, owner.GetCalendar());
        double start = 0.0;
        double finish = 0.0;
        ASSERT_TRUE(ParseDateTimeText(startText, start)) << startText.toStdString();
        ASSERT_TRUE(ParseDateTimeText(finishText, finish)) << finishText.toStdString();
        std::set<int> expected;
        // Both end days belong to the bar. If the first day is in column 6, a work from day offset
        // 3 to 5 fills columns 9, 10 and 11. A work without a duration fills none.
        if (work->GetShownDuration(owner.GetCalendar(), false) > 0.0)
            for (double day = std::floor(start); day <= std::floor(finish); ++day)
                expected.insert(firstDayColumn + int(day - firstDay));
        // Work i stands in sheet row 3 + i. A row without formatted cells is absent from the map
        // and counts as an empty set.
        const auto found = bars.find(3 + i);
        EXPECT_EQ(found == bars.end() ? std::set<int>() : found->second, expected)
            << i << " " << work->GetWorkName().toStdString() << " " << startText.toStdString() << ".."
            << finishText.toStdString();
    }
    // The sample holds sub-plans whose rows are shown.
    EXPECT_GT(subplanRows, 0);
    QFile::remove(path);
}

// Imports names, starts and finishes from a stored workbook and checks that the dates arrive on
// the right days.
TEST_F(ExcelInTheProgram, ImportingAWorkbookOfAnotherProgramTakesItsDates)
{
    const QString book = QStringLiteral(LC_TEST_DATA_DIR "/workbooks/openpyxl.xlsx");
    notify::setFileSink([&](const notify::FileRequest &) -> std::optional<QString> { return book; });
    const int highestRow = document().GetMaxRow();
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmImExcel *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOpenExcel"))->click();
        auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("cbbExceltbl"));
        // The sheet is already selected once the file is open. A table name carries a trailing
        // dollar sign after the sheet's own name.
        ASSERT_EQ(sheets->currentText(), QStringLiteral("工作$"));
        // 名称, 开始 and 完成 are the sheet's first three columns.
        MapSheetColumns(*dialog, {3, 6, 7});
        dialog->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
    });
    Trigger(QStringLiteral("导入EXCEL"));
    notify::setFileSink({});
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("导入Excel完成！"));

    std::vector<Tedge *> works;
    document().CollectEdges(works);
    // Keyed by name this time, since the dates are looked up by work. The row test keeps works of
    // the sample with the same name out.
    std::map<QString, const Tedge *> added;
    for (const Tedge *work : works)
        if (work->GetRow() > highestRow)
            added[work->GetWorkName()] = work;
    const TPrjCalendar &calendar = document().GetCalendar();
    const struct
    {
        const char *name;
        double start;
    } expected[] = {
        {"挖土", datetime::encodeDate(2024, 5, 1)},
        {"垫层", datetime::encodeDate(2024, 5, 6)},
        {"回填", datetime::encodeDate(2024, 5, 10)},
    };
    for (const auto &e : expected) {
        const auto found = added.find(QString::fromUtf8(e.name));
        ASSERT_NE(found, added.end()) << e.name;
        // The calendar may place the start at an hour within the day, so the day alone is
        // compared.
        EXPECT_DOUBLE_EQ(std::floor(found->second->GetStartDate(calendar)), e.start) << e.name;
    }
    // 6 to 9 May: the finish date was read too.
    const Tedge *second = added.at(QStringLiteral("垫层"));
    EXPECT_GT(second->GetWorkData()->duration, 0.0);
}
