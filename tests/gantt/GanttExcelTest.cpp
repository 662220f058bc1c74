/*
 * Checks both directions of the chart's exchange with Excel. For the export, BuildExcelSheet turns
 * the document into a sheet of cell ranges in memory, which most tests inspect directly, and one
 * test writes real files and replaces the program that would open them. For the import, small
 * workbooks are written to a temporary folder and UpdateFromExcelLink copies a sheet column into
 * the works whose names match. In an exported sheet, row 1 holds the months, row 2 the column
 * headers and days, and the works start at row 3.
 */
#include "gantt/Gantt.h"

#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/FakeNetworkEdits.h"
#include "network/NetworkFixture.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/WorkbookWriter.h"
#include "support/NotifyRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>

namespace {

using workbook::Range;

// Keeps the order in which the sheet lists its ranges, so comparing the result with a list also
// checks that order.
std::vector<Range> RowRanges(const workbook::Sheet &sheet, int row)
{
    std::vector<Range> found;
    for (const Range &range : sheet.ranges)
        if (range.row == row)
            found.push_back(range);
    return found;
}

// A document starting on 20 March 2024 whose Gantt chart shows two table columns
// (so the day scale starts at column 3) and one row per work.
struct ExcelDocument
{
    ExcelDocument()
    {
        TPrjCalendar calendar;
        calendar.SetStartDate(datetime::encodeDate(2024, 3, 20));
        net.doc.SetCalendar(calendar);
        TGanttShowData name(0, 3);
        TGanttShowData hidden(0, 7);
        hidden.shown = false;
        TGanttShowData number(0, 1);
        // The hidden column sits between the shown ones, so a sheet that counted it would shift
        // the number column and the day scale.
        chart().columns = {name, hidden, number};
        // The headers exist for the two shown columns only, while a row holds a cell for each of
        // the three columns.
        for (const char *header : {"名称", "编号"}) {
            TGanttCell cell;
            cell.SetLines({QString::fromUtf8(header)});
            chart().headerCells.push_back(cell);
        }
    }

    // Works one after the other from day 0, each in a row of its own.
    void AddWorks(const std::vector<double> &durations)
    {
        Tvertex *from = net.node();
        double start = 0.0;
        for (double duration : durations) {
            Tvertex *to = net.node();
            Tedge *work = net.work(from, to, start, duration, QStringLiteral("工作%1").arg(works.size() + 1));
            works.push_back(work);
            start += duration;
            from = to;
        }
        // The network is calculated before the rows are added, so the sheet is built from works
        // whose times are set.
        net.recalculate();
        for (Tedge *work : works) {
            auto row = std::make_unique<TGanttEdgeRow>();
            row->work = work;
            std::vector<TGanttCell> cells(3);
            cells[0].SetLines({work->GetWorkName()});
            // A text that must not appear in a sheet, since its column is hidden.
            cells[1].SetLines({QStringLiteral("不显示")});
            // Read before the row is added, so the numbers start at 1.
            cells[2].SetLines({QString::number(chart().rows.GetCount() + 1)});
            row->SetCells(cells);
            chart().rows.AddRow(std::move(row));
        }
    }

    Tgantt &chart() { return net.doc.GetGantt(); }

    // Owns the document; the pointers in works lead into it.
    TestNetwork net;
    std::vector<Tedge *> works;
};

class GanttExcel : public ::testing::Test, public ExcelDocument
{
protected:
    NotifyRecorder messages;
};

// The first day column: sheet columns count from 1, and the two shown table columns come before
// it.
constexpr int S = 3;

TEST(GanttExcelLayout, DayScaleOfMonthsAndSteps)
{
    struct Case
    {
        const char *name;
        double duration;
        int step;
        std::vector<Range> months;
        std::vector<Range> days; // empty: one single cell per day
    };
    // From 20 to 31 March are 12 days, hence the columns S to S + 11.
    const Range march {1, S, S + 11, "2024年3月", {true}};
    // A month ends where the calendar says: 45 days are 12 in March, 30 in April and 3 in May.
    // With a step of 7 each label is the last day of its step, so 20 to 26 March reads "26" and
    // the next one, ending on 2 April, reads "2". The last step has the 45 - 42 = 3 days left over
    // and reads "3".
    const Case cases[] = {
        {"45 days, step 1", 45, 1,
            {march, {1, S + 12, S + 41, "2024年4月", {true}}, {1, S + 42, S + 44, "2024年5月", {true}}}, {}},
        {"45 days, step 7", 45, 7,
            {march, {1, S + 12, S + 41, "2024年4月", {true}}, {1, S + 42, S + 44, "2024年5月", {true}}},
            {{2, S, S + 6, "26", {true}}, {2, S + 7, S + 13, "2", {true}}, {2, S + 14, S + 20, "9", {true}},
                {2, S + 21, S + 27, "16", {true}}, {2, S + 28, S + 34, "23", {true}},
                {2, S + 35, S + 41, "30", {true}}, {2, S + 42, S + 44, "3", {true}}}},
        {"10.5 days make 11 columns", 10.5, 1, {{1, S, S + 10, "2024年3月", {true}}}, {}},
        {"a step of 0 is 1", 45, 0,
            {march, {1, S + 12, S + 41, "2024年4月", {true}}, {1, S + 42, S + 44, "2024年5月", {true}}}, {}},
    };
    for (const Case &c : cases) {
        ExcelDocument document;
        document.AddWorks({c.duration});
        const workbook::Sheet sheet = document.chart().BuildExcelSheet(c.step, document.net.doc);
        EXPECT_EQ(RowRanges(sheet, 1), c.months) << c.name;
        const std::vector<Range> days = RowRanges(sheet, 2);
        // Part of a day takes a full column, so 10.5 days need 11.
        const int columns = int(std::ceil(c.duration));
        // Two header texts and then either one range per day or one per step.
        ASSERT_EQ(days.size(), 2 + (c.days.empty() ? size_t(columns) : c.days.size())) << c.name;
        // The two header texts come first.
        EXPECT_EQ(days[0], (Range {2, 1, 1, "名称"})) << c.name;
        EXPECT_EQ(days[1], (Range {2, 2, 2, "编号"})) << c.name;
        if (c.days.empty()) {
            for (int d = 0; d < columns; ++d) {
                const Range &day = days[size_t(2 + d)];
                EXPECT_EQ(day.firstColumn, S + d) << c.name;
                EXPECT_EQ(day.lastColumn, S + d) << c.name;
                EXPECT_EQ(day.text, QString::number(datetime::decode(datetime::encodeDate(2024, 3, 20) + d).day));
            }
        } else {
            EXPECT_EQ(std::vector<Range>(days.begin() + 2, days.end()), c.days) << c.name;
        }
        // A day column gets narrower as the step grows, 2 / 7 wide for a step of 7. A step of 0
        // counts as 1 here as well, which also avoids dividing by 0.
        const double step = std::max(c.step, 1);
        EXPECT_EQ(sheet.columnWidths.at(1), 10.0);
        EXPECT_EQ(sheet.columnWidths.at(2), 10.0);
        for (int d = 0; d < columns; ++d)
            EXPECT_DOUBLE_EQ(sheet.columnWidths.at(S + d), 2.0 / step) << c.name;
        // No column beyond the day scale is given a width.
        EXPECT_EQ(sheet.columnWidths.size(), size_t(2 + columns)) << c.name;
    }
}

TEST_F(GanttExcel, WorkRowsHoldTheShownCellsAndTheBar)
{
    // Nine days: 3, a milestone, 2 and 4.
    AddWorks({3, 0, 2, 4});
    const workbook::Sheet sheet = chart().BuildExcelSheet(1, net.doc);
    // The fill colour index 3 is how the tests tell a bar from the blank ranges around it.
    const workbook::Format bar {false, 3, true};
    const int last = S + 9 - 1;
    // Each row lists its shown cells, then the bar, then the space before it and the space after
    // it. A space without any days is left out, so the first work has none before its bar and the
    // last has none after.
    const std::vector<std::vector<Range>> expected = {
        {{3, 1, 1, "工作1"}, {3, 2, 2, "1"}, {3, S, S + 2, "", bar}, {3, S + 3, last}},
        // The milestone on day 3: no bar, the spaces before and after it.
        {{4, 1, 1, "工作2"}, {4, 2, 2, "2"}, {4, S, S + 2}, {4, S + 3, last}},
        {{5, 1, 1, "工作3"}, {5, 2, 2, "3"}, {5, S + 3, S + 4, "", bar}, {5, S, S + 2}, {5, S + 5, last}},
        {{6, 1, 1, "工作4"}, {6, 2, 2, "4"}, {6, S + 5, last, "", bar}, {6, S, S + 4}},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RowRanges(sheet, 3 + i), expected[size_t(i)]) << i;
        EXPECT_EQ(sheet.rowHeights.at(3 + i), 16.0);
    }
}

// Returns the first and last column of the row's bar. Columns count from 1, so {0, 0} can only
// mean that there is no bar.
std::pair<int, int> BarOf(const workbook::Sheet &sheet, int row)
{
    for (const Range &range : RowRanges(sheet, row))
        if (range.format.fillColourIndex == 3)
            return {range.firstColumn, range.lastColumn};
    return {0, 0};
}

// Two rest days, 23 and 24 March, inside the second work.
TEST_F(GanttExcel, BarsCoverTheCalendarDaysFromTheirStartToTheirFinish)
{
    const double start = datetime::encodeDate(2024, 3, 20);
    // The period ends at the start of 25 March, so it covers the two days 23 and 24. It is added
    // before the works are calculated.
    AddRestPeriod(net.doc, Ttimeintval(start + 3, start + 5));
    // The second work needs four working days from 22 March: the 22nd, 25th, 26th and 27th. Its
    // bar also covers the rest days between them.
    AddWorks({2, 4});
    const workbook::Sheet sheet = chart().BuildExcelSheet(1, net.doc);
    // 20 and 21 March.
    EXPECT_EQ(BarOf(sheet, 3), std::make_pair(S, S + 1));
    // 22 March, the rest days and 25 to 27 March: six day columns.
    EXPECT_EQ(BarOf(sheet, 4), std::make_pair(S + 2, S + 7));
    // The day scale runs to the last calendar day, 27 March.
    const std::vector<Range> days = RowRanges(sheet, 2);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.back().lastColumn, S + 7);
    EXPECT_EQ(days.back().text, QStringLiteral("27"));
}

TEST_F(GanttExcel, ARowOfASubplanIsPlacedByTheSubplansOwnCalendar)
{
    AddWorks({2, 4});
    FakeNetworkEdits edits;
    Tpertgra *subplan = works[1]->GetOrCreateSubplan(net.doc);
    ASSERT_NE(subplan, nullptr);
    // The first work takes two days from 20 March, so the sub-plan of the second starts on the
    // 22nd.
    ASSERT_DOUBLE_EQ(subplan->GetStartDate(), datetime::encodeDate(2024, 3, 22));
    Tworkdata record;
    record.SetDuration(2);
    Tedge *child = works[1]->AddWorkToSubplan(record, net.doc, edits);
    ASSERT_NE(child, nullptr);
    auto row = std::make_unique<TGanttEdgeRow>();
    row->work = child;
    // One empty cell for each of the chart's three columns, the hidden one included.
    row->SetCells(std::vector<TGanttCell>(3));
    chart().rows.AddRow(std::move(row));

    const workbook::Sheet sheet = chart().BuildExcelSheet(1, net.doc);
    // The sub-plan's first two days, 22 and 23 March.
    EXPECT_EQ(BarOf(sheet, 5), std::make_pair(S + 2, S + 3));
}

TEST_F(GanttExcel, ExportWritesANewWorkbookAndKeepsItWhenNothingOpensIt)
{
    AddWorks({5});
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Sends the exported files to a folder that holds nothing else, so they can be counted at the
    // end.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    for (bool opens : {true, false}) {
        std::vector<QString> opened;
        const size_t before = messages.messages().size();
        // The callback stands in for the program start: it notes the address and reports whether
        // something opened it.
        chart().ExportToExcel(1, net.doc, [&](const QString &address) {
            opened.push_back(address);
            return opens;
        });
        ASSERT_EQ(opened.size(), 1u);
        // The address is a URL and has to be turned back into a path.
        const QString path = QUrl(opened[0]).toLocalFile();
        EXPECT_TRUE(path.startsWith(temp.path())) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QLatin1String(".xlsx")));
        EXPECT_TRUE(QFile::exists(path));
        // Success is silent. A failed start gives one error message, and the file checked above
        // stays on disk.
        if (opens) {
            EXPECT_EQ(messages.messages().size(), before);
        } else {
            ASSERT_EQ(messages.messages().size(), before + 1);
            EXPECT_EQ(messages.last().text, QStringLiteral("启动 Excel 出错, 可能是没有安装Excel！"));
            EXPECT_EQ(messages.last().icon, notify::Icon::Error);
        }
    }
    // Two exports leave two files, so the second did not overwrite the first.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 2);

    qputenv("TMPDIR", oldTemp);
}

} // namespace

namespace {

// A workbook of the columns "名称", "数量" and "工期" with one row per name.
QString WriteBook(const QString &path, const std::vector<std::array<QString, 3>> &rows)
{
    // The headers go into row 1 and the data starts in row 2. An empty list gives a sheet that has
    // headers only.
    workbook::Sheet sheet;
    sheet.ranges = {{1, 1, 1, "名称"}, {1, 2, 2, "数量"}, {1, 3, 3, "工期"}};
    int row = 2;
    for (const auto &cells : rows) {
        for (int column = 0; column < 3; ++column)
            sheet.ranges.push_back({row, column + 1, column + 1, cells[size_t(column)]});
        ++row;
    }
    workbook::write(path, sheet);
    return path;
}

// Four works, the third named "Abc" and the fourth without a name, each with a
// quantity of 1 and "旧" in its first custom field, linked by name to a sheet.
struct LinkDocument : ExcelDocument
{
    LinkDocument()
    {
        AddWorks({3, 2, 4, 1});
        works[0]->SetWorkName(QStringLiteral("挖土"));
        works[1]->SetWorkName(QStringLiteral("垫层"));
        works[2]->SetWorkName(QStringLiteral("Abc"));
        works[3]->SetWorkName(QString());
        // The starting values differ from those in the sheet, so a test can tell a value that was
        // imported, kept or cleared.
        for (Tedge *work : works) {
            work->GetWorkData()->SetQuantity(1.0);
            TGanttShowData custom(0, -1);
            custom.SetText(QStringLiteral("旧"));
            work->SetColumnValue(net.doc, custom);
        }
        TExcelImport &link = chart().excelImport;
        // The rows cover the awkward cases: an empty quantity, a duration that is not a number, a
        // name that differs only in case and a name that occurs twice.
        link.workbookPath = WriteBook(folder.filePath(QStringLiteral("数量.xlsx")),
            {{"挖土", "12.5", "6"}, {"垫层", "", "x"}, {"ABC", "7", "8"}, {"挖土", "99", "99"}});
        link.sheetName = QStringLiteral("Sheet1");
        // A work is found by comparing its name, column kind 3, with the sheet column under the
        // header "名称".
        link.keyColumn = TGanttShowData(0, 3);
        link.keySheetColumn = QStringLiteral("名称");
    }

    double Quantity(int i) const { return works[size_t(i)]->GetWorkData()->GetQuantity(); }
    QString Custom(int i) const { return works[size_t(i)]->GetWorkData()->GetShowData(0).GetText(); }

    QTemporaryDir folder;
};

class GanttExcelLink : public ::testing::Test, public LinkDocument
{
protected:
    NotifyRecorder messages;
};

TEST_F(GanttExcelLink, TargetKindsTakeTheFirstExactMatch)
{
    struct Case
    {
        const char *name;
        TGanttShowData target;
        QString sheetColumn;
        std::vector<double> quantities;
        std::vector<QString> customs;
        std::vector<double> durations;
    };
    // Numbers and custom fields treat a missing value differently. An empty quantity, the duration
    // "x" and a work without a match keep the old number. A custom field is emptied instead, also
    // for the work without a name. A target of another kind changes nothing, yet the import still
    // reports success.
    const Case cases[] = {
        // "Abc" is not "ABC"; the second "挖土" row is never read.
        {"quantity", TGanttShowData(0, 4), "数量", {12.5, 1, 1, 1}, {"旧", "旧", "旧", "旧"}, {3, 2, 4, 1}},
        {"custom field", TGanttShowData(0, -1), "数量", {1, 1, 1, 1}, {"12.5", "", "", ""}, {3, 2, 4, 1}},
        {"duration", TGanttShowData(0, 5), "工期", {1, 1, 1, 1}, {"旧", "旧", "旧", "旧"}, {6, 2, 4, 1}},
        {"another kind", TGanttShowData(0, 1), "数量", {1, 1, 1, 1}, {"旧", "旧", "旧", "旧"}, {3, 2, 4, 1}},
    };
    for (const Case &c : cases) {
        // A new document for each case, because an import changes the works.
        LinkDocument fresh;
        fresh.chart().excelImport.targetColumn = c.target;
        fresh.chart().excelImport.importSheetColumn = c.sheetColumn;
        EXPECT_TRUE(fresh.chart().UpdateFromExcelLink(fresh.net.doc)) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(fresh.Quantity(i), c.quantities[size_t(i)]) << c.name << i;
            EXPECT_EQ(fresh.Custom(i), c.customs[size_t(i)]) << c.name << i;
            EXPECT_DOUBLE_EQ(fresh.works[size_t(i)]->GetWorkData()->GetDuration(), c.durations[size_t(i)])
                << c.name << i;
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(GanttExcelLink, SheetsThatCannotServeEndTheImport)
{
    chart().excelImport.targetColumn = TGanttShowData(0, -1);
    chart().excelImport.importSheetColumn = QStringLiteral("数量");
    // A sheet without data rows: the first work with a key ends the import.
    works[0]->SetWorkName(QString());
    chart().excelImport.workbookPath = WriteBook(folder.filePath(QStringLiteral("空.xlsx")), {});
    EXPECT_TRUE(chart().UpdateFromExcelLink(net.doc));
    EXPECT_EQ(Custom(0), QString());
    EXPECT_EQ(Custom(1), QStringLiteral("旧"));
    // The last work has no name either and would have been emptied if the import had gone on. Its
    // old text shows that the second work ended it.
    EXPECT_EQ(Custom(3), QStringLiteral("旧"));

    // A missing workbook, and a sheet column the sheet lacks.
    chart().excelImport.workbookPath = folder.filePath(QStringLiteral("无.xlsx"));
    // Unlike a sheet without rows, a missing file makes the call return false and shows a message.
    EXPECT_FALSE(chart().UpdateFromExcelLink(net.doc));
    EXPECT_EQ(messages.last().text, QStringLiteral("Excel文件不存在！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Error);
    // The workbook itself is in order this time, so the failure comes from the missing column
    // alone, and the message names that column.
    chart().excelImport.workbookPath = WriteBook(folder.filePath(QStringLiteral("表.xlsx")), {{"垫层", "1", "1"}});
    chart().excelImport.importSheetColumn = QStringLiteral("单价");
    EXPECT_FALSE(chart().UpdateFromExcelLink(net.doc));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("单价")));
}

TEST_F(GanttExcelLink, AProgramFileIsReadInPlaceAndNeverTouched)
{
    // The running test program serves as a file that exists but is not a workbook.
    const QString program = QCoreApplication::applicationFilePath();
    const QDir programFolder = QFileInfo(program).dir();
    // The folder is listed before the import, so a copy or temporary file left beside the program
    // would show up as a difference.
    const QStringList before = programFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QFileInfo info(program);
    chart().excelImport.workbookPath = program;
    chart().excelImport.importSheetColumn = QStringLiteral("数量");
    EXPECT_FALSE(chart().UpdateFromExcelLink(net.doc));
    EXPECT_EQ(programFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    const QFileInfo after(program);
    EXPECT_EQ(after.size(), info.size());
    EXPECT_EQ(after.lastModified(), info.lastModified());
    EXPECT_EQ(messages.last().icon, notify::Icon::Error);
}

TEST_F(GanttExcelLink, ASubplanGetsTheParentsLink)
{
    // The sub-plan has to exist before the import, and nothing here sets a link on its chart.
    Tpertgra *subplan = works[1]->GetOrCreateSubplan(net.doc);
    ASSERT_NE(subplan, nullptr);
    chart().excelImport.targetColumn = TGanttShowData(0, 4);
    chart().excelImport.importSheetColumn = QStringLiteral("数量");
    EXPECT_TRUE(chart().UpdateFromExcelLink(net.doc));
    // The whole link is handed down: the file, the sheet, both chart columns and both sheet
    // columns.
    const TExcelImport &theirs = subplan->GetGantt().excelImport;
    const TExcelImport &ours = chart().excelImport;
    EXPECT_EQ(theirs.workbookPath, ours.workbookPath);
    EXPECT_EQ(theirs.sheetName, ours.sheetName);
    EXPECT_TRUE(theirs.keyColumn.IsEqual(ours.keyColumn));
    EXPECT_TRUE(theirs.targetColumn.IsEqual(ours.targetColumn));
    EXPECT_EQ(theirs.keySheetColumn, ours.keySheetColumn);
    EXPECT_EQ(theirs.importSheetColumn, ours.importSheetColumn);
}

} // namespace
