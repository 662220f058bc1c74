#include "gantt/Gantt.h"

#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "platform/PrintJob.h"
#include "platform/Tables.h"

#include <QDir>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The sheet's own limits keep a damaged duration or date from making a sheet
// that cannot be written or costs unbounded memory.
constexpr int MaxSheetColumns = 16384;
constexpr int MaxSheetRows = 1048576;
constexpr int FirstWorkRow = 3;

const workbook::Format Centred {true, 0, false};
const workbook::Format Bar {false, 3, true};

// A day count as a whole number of columns, 0 for one that is not finite or below 0.
int wholeColumns(double days, int limit)
{
    if (!std::isfinite(days) || days <= 0.0)
        return 0;
    return int(std::min(days, double(limit)));
}

int clampColumn(double column)
{
    if (!std::isfinite(column))
        return 0;
    return int(std::clamp(column, -1.0, double(MaxSheetColumns) + 1.0));
}

void addRange(workbook::Sheet &sheet, int row, int first, int last, const QString &text = QString(),
    const workbook::Format &format = {})
{
    sheet.ranges.push_back({row, first, last, text, format, 1});
}

// The calendar a row's dates are counted in: a child row's sub-plan's own, as the chart draws it.
const TPrjCalendar &RowCalendar(const TGanttEdgeRow &row, const TPrjCalendar &own)
{
    const Tedge *parent = row.GetParentEdge();
    return parent && parent->GetSubplan() ? parent->GetSubplan()->GetCalendar() : own;
}

} // namespace

workbook::Sheet Tgantt::BuildExcelSheet(int step, const Tpertgra &document) const
{
    step = std::max(step, 1);
    workbook::Sheet sheet;
    const int tableColumns = std::min(int(headerCells.size()), MaxSheetColumns - 1);
    const int first = tableColumns + 1;
    const TPrjCalendar &calendar = document.GetCalendar();
    // One column per calendar day from the start to the finish date, rest days included.
    const double duration
        = calendar.ProjectDayToDate(document.GetTotalDuration(false), 2) - calendar.GetStartDate();
    const int days = wholeColumns(std::ceil(duration), MaxSheetColumns - tableColumns);
    const int wholeDays = wholeColumns(std::trunc(duration), days);
    const double start = document.GetStartDate();

    for (int i = 0; i < tableColumns; ++i) {
        sheet.columnWidths[1 + i] = 10.0;
        addRange(sheet, 2, 1 + i, 1 + i, headerCells[size_t(i)].GetText());
    }

    // Month labels over the days of each month.
    int groupStart = first;
    for (int d = 0; d < days; ++d) {
        const datetime::Parts date = datetime::decode(start + d);
        if (date.day == datetime::daysInMonth(date.year, date.month) || d == days - 1) {
            addRange(sheet, 1, groupStart, first + d,
                QStringLiteral("%1年%2月").arg(date.year).arg(date.month), Centred);
            groupStart = first + d + 1;
        }
    }

    // Day labels, one over every `step` days, the last over what remains.
    {
        const std::unique_ptr<printjob::Progress> progress = printjob::createProgress();
        progress->setMaximum(days);
        groupStart = first;
        for (int d = 0; d < days; ++d) {
            progress->refresh();
            progress->stepBy(1);
            if (progress->cancelled())
                break;
            sheet.columnWidths[first + d] = 2.0 / step;
            if ((d + 1) % step != 0 && d != days - 1)
                continue;
            const int groupEnd = d == days - 1 ? first + days - 1 : groupStart + step - 1;
            addRange(sheet, 2, groupStart, groupEnd, QString::number(datetime::decode(start + d).day), Centred);
            groupStart += step;
        }
    }

    // One sheet row per Gantt row: the shown cells, the bar and the spaces around it.
    const std::unique_ptr<printjob::Progress> progress = printjob::createProgress();
    const int rowCount = std::min(rows.GetCount(), MaxSheetRows - FirstWorkRow + 1);
    progress->setMaximum(rowCount);
    const double firstDay = std::floor(start);
    const int last = first + wholeDays - 1;
    for (int i = 0; i < rowCount; ++i) {
        progress->refresh();
        progress->stepBy(1);
        if (progress->cancelled())
            break;
        const TGanttEdgeRow &row = *rows.GetRow(i);
        const int sheetRow = FirstWorkRow + i;
        sheet.rowHeights[sheetRow] = 16.0;
        int column = 1;
        for (size_t position = 0; position < columns.size() && column <= tableColumns; ++position) {
            if (!columns[position].shown)
                continue;
            const TGanttCell *cell = row.GetCell(int(position));
            addRange(sheet, sheetRow, column, column, cell ? cell->GetText() : QString());
            ++column;
        }
        if (!row.work)
            continue;
        // The bar covers the columns of its start day to its finish day (a finish at
        // midnight ends the day before); a milestone covers none.
        const TPrjCalendar &dates = RowCalendar(row, calendar);
        const double workStart = row.work->GetShownStartDate(dates);
        const double workFinish = row.work->GetShownFinishDate(dates);
        const int barStart = clampColumn(first + std::floor(workStart + datetime::OneMillisecond) - firstDay);
        const int barEnd = datetime::compare(workFinish, workStart) > 0
            ? clampColumn(first + std::ceil(workFinish - datetime::OneMillisecond) - 1 - firstDay)
            : barStart - 1;
        const int lastColumn = std::min(MaxSheetColumns, first + days - 1);
        if (barEnd >= barStart && barStart <= lastColumn && barEnd >= first)
            addRange(sheet, sheetRow, std::max(barStart, first), std::min(barEnd, lastColumn), QString(), Bar);
        if (first < barStart - 1)
            addRange(sheet, sheetRow, first, std::min(barStart - 1, lastColumn));
        if (barEnd + 1 < last)
            addRange(sheet, sheetRow, std::max(barEnd + 1, first), last);
    }
    return sheet;
}

void Tgantt::ExportToExcel(
    int step, const Tpertgra &document, const std::function<bool(const QString &address)> &open) const
{
    const workbook::Sheet sheet = BuildExcelSheet(step, document);
    // A file of its own that outlives the export: the spreadsheet program opens it
    // after this returns.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/LcSkd-Gantt-XXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open()) {
        notify::show(QStringLiteral("不能在临时文件夹中建立文件：") + QDir::tempPath(), QStringLiteral("提示"),
            notify::Icon::Error);
        return;
    }
    const QString path = file.fileName();
    file.close();
    try {
        workbook::write(path, sheet);
    } catch (const workbook::Error &error) {
        QFile::remove(path);
        notify::show(error.text(), QStringLiteral("提示"), notify::Icon::Error);
        return;
    }
    if (!open || !open(QUrl::fromLocalFile(path).toString()))
        notify::show(QStringLiteral("启动 Excel 出错, 可能是没有安装Excel！"), QStringLiteral("提示"),
            notify::Icon::Error);
}

bool Tgantt::UpdateFromExcelLink(Tpertgra &document)
{
    const std::unique_ptr<TExcelSheetTable> table = excelImport.OpenSheetTable();
    if (!table)
        return false;
    try {
        ImportExcelColumn(table.get(), document);
    } catch (const tables::Error &error) {
        notify::show(error.text(), QStringLiteral("提示"), notify::Icon::Error);
        return false;
    }
    return true;
}

void Tgantt::ImportExcelColumn(TExcelSheetTable *table, Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    const TPrjCalendar calendar = document.GetCalendar();
    for (Tedge *work : works) {
        const QString key = work->GetColumnText(excelImport.keyColumn, false, calendar);
        QString value;
        if (!TExcelImport::LookupValue(
                table, key, excelImport.keySheetColumn, excelImport.importSheetColumn, value))
            break;
        TGanttShowData target = excelImport.targetColumn;
        target.SetText(value);
        work->SetColumnValue(document, target);
        if (Tpertgra *subplan = work->GetSubplan()) {
            Tgantt &chart = subplan->GetGantt();
            chart.excelImport = excelImport;
            chart.ImportExcelColumn(table, *subplan);
        }
    }
}
