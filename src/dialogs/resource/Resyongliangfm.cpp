/*
 * Shows how much of each resource a project uses, in a table with one column per period, and
 * prints or exports that table. Showing the dialog collects the resources and builds a first
 * table; "生成" builds another from the chosen range and mode. BuildTable works in a fixed order:
 * PrepareGrid empties the grid, BuildHeader creates the columns and stores their periods in
 * m_periods, and FillRows sums the use over those periods. Sums run on work time, while the
 * pickers and the cutting into days, months or years run on clock time, so the calendar converts
 * between them. Export and print read the finished grid back instead of computing again.
 */
#include "dialogs/resource/Resyongliangfm.h"

#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Row 0 and column 0 are a narrow margin, so the loops over the table start at 1. The header takes
// rows 1 and 2, and data starts at row 3.
constexpr int HeaderRow = 1;
constexpr int FirstDataRow = 3;
constexpr Qt::Alignment LabelAlignment = Qt::AlignCenter;

// A row of exclusive choices in a titled box; the first id is 0.
QButtonGroup *ChoiceBox(QWidget *owner, QBoxLayout &into, const char *name, const QString &title,
    const QStringList &choices, int chosen)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(box);
    // The group belongs to the dialog rather than to the box, and the ids given below follow the
    // order of `choices`.
    auto *group = new QButtonGroup(owner);
    group->setObjectName(QLatin1String(name));
    for (int i = 0; i < choices.size(); ++i) {
        auto *choice = new QRadioButton(choices[i]);
        group->addButton(choice, i);
        row->addWidget(choice);
    }
    // `chosen` must be an index into `choices`, as button() returns null for an unknown id.
    group->button(chosen)->setChecked(true);
    into.addWidget(box);
    return group;
}

QPushButton *Button(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

TLcDateTimeEdit *DatePicker(const char *name)
{
    auto *picker = new TLcDateTimeEdit;
    picker->setObjectName(QLatin1String(name));
    // Starts disabled to match the range choice "全部"; rgpTjfwClick switches it.
    picker->setEnabled(false);
    picker->SetFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

} // namespace

// The document is kept as a plain pointer and may be null, in which case LoadForm and btnMadeClick
// do nothing. Its data is read when the dialog is shown, not here.
Tresyongliangfm::Tresyongliangfm(Tpertgra *document)
    : QDialog(nullptr, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("resyongliangfm"), QStringLiteral("资源用量"));
    BuildControls();
    // Also sizes the dialog, so centring comes after it.
    CreateGrid();
    CentreOnScreen(*this);
}

Tresyongliangfm::~Tresyongliangfm() = default;

void Tresyongliangfm::BuildControls()
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgc1"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabRestj"));
    pages->addTab(page, QStringLiteral("资源用量计划"));

    auto *top = new QHBoxLayout;
    rgpTjfw = ChoiceBox(this, *top, "rgpTjfw", QStringLiteral("统计范围"), {QStringLiteral("全部"), QStringLiteral("指定时间")}, 0);
    // idClicked reports a click and not a setChecked call, so setting a choice from code would not
    // switch the pickers.
    connect(rgpTjfw, &QButtonGroup::idClicked, this, [this] { rgpTjfwClick(); });
    dtpickStart = DatePicker("dtpickStart");
    dtpickEnd = DatePicker("dtpickEnd");
    top->addWidget(new QLabel(QStringLiteral("开始时间：")));
    top->addWidget(dtpickStart);
    top->addWidget(new QLabel(QStringLiteral("结束时间：")));
    top->addWidget(dtpickEnd);
    // The order of these texts must match TResPlanMode, because Mode casts the button id to it. Id
    // 1, "按月", is chosen at first.
    rgpTjmode = ChoiceBox(this, *top, "rgpTjmode", QStringLiteral("统计方式："),
        {QStringLiteral("按日"), QStringLiteral("按月"), QStringLiteral("按年"), QStringLiteral("按指定时间")}, 1);
    // Neither check box is connected to anything; a change shows when the next table is built.
    chkShowzl = new QCheckBox(QStringLiteral("显示总量"));
    chkShowzl->setObjectName(QStringLiteral("chkShowzl"));
    chkShowzl->setChecked(true);
    chkShowhj = new QCheckBox(QStringLiteral("显示合计"));
    chkShowhj->setObjectName(QStringLiteral("chkShowhj"));
    top->addWidget(chkShowzl);
    top->addWidget(chkShowhj);
    btnMade = Button("btnMade", QStringLiteral("生成"));
    connect(btnMade, &QPushButton::clicked, this, [this] { btnMadeClick(); });
    top->addWidget(btnMade);
    top->addStretch();
    btnPrint = Button("btnPrint", QStringLiteral("打印预览"));
    btnSaveExcel = Button("btnSaveExcel", QStringLiteral("存为Excel"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnSaveExcel, &QPushButton::clicked, this, [this] { btnSaveExcelClick(); });
    top->addWidget(btnPrint);
    top->addWidget(btnSaveExcel);

    grid = new QTableWidget(page);
    grid->setObjectName(QStringLiteral("grid"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    // The stretch factor gives the grid the page's spare height.
    pageLayout->addWidget(grid, 1);

    btnExit = Button("btnExit", QStringLiteral("退出"));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnExit);
    auto *form = new QVBoxLayout(this);
    form->addWidget(pages, 1);
    form->addLayout(bottom);
}

void Tresyongliangfm::CreateGrid()
{
    ResizeToContents(*this, QSize(1100, 650));
    // The headings are ordinary cells in rows 1 and 2, which lets them be merged, exported and
    // printed like the rest.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; gridline-color: black; }"));
}

// The loading happens at each show event, so showing the dialog again refreshes the resources and
// dates and resets both check boxes.
void Tresyongliangfm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LoadForm();
}

// checkedId gives -1 when nothing is checked, and the clamp turns that into 0, which is Day.
TResPlanMode Tresyongliangfm::Mode() const
{
    return TResPlanMode(std::clamp(rgpTjmode->checkedId(), 0, 3));
}

void Tresyongliangfm::LoadForm()
{
    if (!m_document)
        return;
    // Emptied first, so that resources from an earlier showing do not stay in the list.
    m_resources.clear();
    m_document->CollectWorkResources(m_resources);
    const TPrjCalendar &calendar = m_document->GetCalendar();
    // The document keeps work time and the pickers take clock time, hence the conversion here and
    // back again below.
    dtpickStart->SetDateTime(calendar.WorkTimeToClock(m_document->GetStartDate()));
    dtpickEnd->SetDateTime(calendar.WorkTimeToClock(m_document->GetFinishDate()));
    chkShowzl->setChecked(true);
    chkShowhj->setChecked(false);
    // The range is read back from the pickers, so the first table covers the dates they hold.
    BuildTable(Mode(), calendar.ClockToWorkTime(dtpickStart->DateTime()), calendar.ClockToWorkTime(dtpickEnd->DateTime()));
}

// Only switches the pickers; the table stays as it is until "生成" is pressed.
void Tresyongliangfm::rgpTjfwClick()
{
    const bool given = rgpTjfw->checkedId() == 1;
    dtpickStart->setEnabled(given);
    dtpickEnd->setEnabled(given);
}

void Tresyongliangfm::btnMadeClick()
{
    if (!m_document)
        return;
    double start = m_document->GetStartDate();
    double end = m_document->GetFinishDate();
    if (rgpTjfw->checkedId() == 1) {
        const TPrjCalendar &calendar = m_document->GetCalendar();
        // A given range is cut to the project's own. With a project from 0 to 100, picks of -5 and
        // 40 give 0 to 40. Picks of 120 and 130 give a start of 120 and an end of 100, which
        // BuildTable refuses.
        start = std::max(start, calendar.ClockToWorkTime(dtpickStart->DateTime()));
        end = std::min(end, calendar.ClockToWorkTime(dtpickEnd->DateTime()));
    }
    BuildTable(Mode(), start, end);
}

// Rebuilds the whole grid for a range in work time. m_document must be set, since the header and
// the rows use it without a test.
void Tresyongliangfm::BuildTable(TResPlanMode mode, double start, double end)
{
    // Refused before anything is touched, so the previous table stays. Equal start and end are let
    // through.
    if (start > end) {
        notify::show(QStringLiteral("开始时间需小于结束时间！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    // Both choices are copied once, so that AddLeadingColumns and FillRows agree on the columns.
    m_showTotal = chkShowzl->isChecked();
    m_showSum = chkShowhj->isChecked();
    m_periods.clear();
    // Holds back repainting while cells are created one by one; it must be turned on again below,
    // so no return may come in between.
    grid->setUpdatesEnabled(false);
    PrepareGrid();
    // Has to precede FillRows, which relies on the columns and on m_periods.
    BuildHeader(start, end, mode);
    FillRows(FirstDataRow, start, end);
    // Columns 1 and 2, the number and the name, keep their default alignment; the unit and all
    // amounts are centred.
    for (int column = 3; column < grid->columnCount(); ++column)
        for (int row = FirstDataRow; row < grid->rowCount(); ++row)
            if (QTableWidgetItem *cell = grid->item(row, column))
                cell->setTextAlignment(LabelAlignment);
    grid->setUpdatesEnabled(true);
    grid->setCurrentCell(0, 0);
}

void Tresyongliangfm::PrepareGrid()
{
    grid->clear();
    // clear() removes the items but leaves merged cells, which would otherwise show up in the next
    // table.
    grid->clearSpans();
    // Shrinking to two rows and two columns drops the rest of the old table, and the later steps
    // grow the grid again.
    grid->setRowCount(2);
    grid->setColumnCount(2);
    grid->verticalHeader()->setDefaultSectionSize(23);
    grid->setRowHeight(0, 10);
    grid->setColumnWidth(0, 10);
}

// The cell must lie inside the current row and column counts. The table takes ownership of the
// item and deletes one that was there before.
void Tresyongliangfm::SetCell(int row, int column, const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    // Leaves out the editable flag, so the cell is read-only by itself too.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, column, cell);
}

// Both ends are included, hence the + 1: rows 1 to 2 of column 3 give a span of 2 by 1. A single
// cell needs no span and is passed over.
void Tresyongliangfm::MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (lastRow > firstRow || lastColumn > firstColumn)
        grid->setSpan(firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1);
}

// Creates the columns before the periods and returns the first free one: 4 with neither amount
// column, 5 with one, 6 with both. FillRows writes its cells in this same order, so a change here
// needs the same change there.
int Tresyongliangfm::AddLeadingColumns()
{
    struct Leading
    {
        QString text;
        int width;
    };
    std::vector<Leading> leading = {{QString(), 25}, {QStringLiteral("资源名称及规格"), 270}, {QStringLiteral("单位"), 50}};
    if (m_showTotal)
        leading.push_back({QStringLiteral("总量"), 70});
    if (m_showSum)
        leading.push_back({QStringLiteral("合计"), 70});
    int column = 1;
    for (const Leading &each : leading) {
        // The column must exist before its width, text and merge can be set.
        grid->setColumnCount(column + 1);
        grid->setColumnWidth(column, each.width);
        SetCell(HeaderRow, column, each.text);
        // A leading heading covers both header rows.
        MergeCells(HeaderRow, column, HeaderRow + 1, column);
        ++column;
    }
    return column;
}

void Tresyongliangfm::BuildHeader(double start, double end, TResPlanMode mode)
{
    // The margin and both header rows must exist before headings are written and merged.
    grid->setRowCount(3);
    const int firstPeriodColumn = AddLeadingColumns();
    const TPrjCalendar &calendar = m_document->GetCalendar();
    // Midnights and month starts exist on the clock, so the range is converted, cut there, and
    // each period is turned back into work time for the sums.
    TResPlanColumns columns = PlanPeriodColumns(mode, calendar.WorkTimeToClock(start), calendar.WorkTimeToClock(end));
    for (TResPlanPeriod &period : columns.periods)
        period = {calendar.ClockToWorkTime(period.start), calendar.ClockToWorkTime(period.end)};
    AddPeriodColumns(firstPeriodColumn, mode, columns);
}

void Tresyongliangfm::AddPeriodColumns(int firstColumn, TResPlanMode mode, const TResPlanColumns &columns)
{
    // With a first period column of 5 and three periods the grid gets 8 columns, and the periods
    // stand in 5 to 7.
    grid->setColumnCount(firstColumn + int(columns.periods.size()));
    // FillRows walks this list to fill the same columns in the same order.
    m_periods = columns.periods;
    if (mode == TResPlanMode::Range)
        grid->setColumnWidth(firstColumn, 200);
    for (const TResPlanGroup &group : columns.groups) {
        // Groups count from the first period column: with firstColumn 5, a group from 0 to 2
        // covers columns 5 to 7.
        const int first = firstColumn + group.first;
        SetCell(HeaderRow, first, group.text);
        MergeCells(HeaderRow, first, group.bothRows ? HeaderRow + 1 : HeaderRow, firstColumn + group.last);
    }
    // Does nothing when the groups take both rows, as there are no labels then.
    for (int i = 0; i < int(columns.labels.size()); ++i) {
        SetCell(HeaderRow + 1, firstColumn + i, columns.labels[std::size_t(i)]);
        // Aligned here because BuildTable's pass starts at the data rows.
        grid->item(HeaderRow + 1, firstColumn + i)->setTextAlignment(LabelAlignment);
    }
}

void Tresyongliangfm::FillRows(int firstRow, double start, double end)
{
    // Makes room for all resources. Since `row` moves on only for those shown, skipped ones leave
    // their rows empty at the bottom.
    grid->setRowCount(std::max(grid->rowCount(), firstRow + int(m_resources.size())));
    int row = firstRow;
    for (const TRecSource &resource : m_resources) {
        // Tests the use within the chosen range, so a resource used only outside it is not listed.
        // The small limit treats rounding remains as no use.
        if (std::fabs(m_document->SumResourceUsage(resource, start, end, nullptr)) < 1e-8)
            continue;
        int column = 1;
        // Numbers the shown rows without gaps: row 3 gets 1, row 4 gets 2.
        SetCell(row, column++, QString::number(row - firstRow + 1));
        SetCell(row, column++, resource.name);
        SetCell(row, column++, resource.unit);
        // The total spans the whole project, whatever range was chosen.
        if (m_showTotal)
            SetCell(row, column++, PlanNumberText(m_document->SumResourceUsage(
                resource, m_document->GetStartDate(), m_document->GetFinishDate(), nullptr)));
        // The sum spans the chosen range, so it can be smaller than the total.
        if (m_showSum)
            SetCell(row, column++, PlanNumberText(m_document->SumResourceUsage(resource, start, end, nullptr)));
        for (const TResPlanPeriod &period : m_periods)
            SetCell(row, column++, PlanNumberText(m_document->SumResourceUsage(resource, period.start, period.end, nullptr)));
        ++row;
    }
}

workbook::Sheet Tresyongliangfm::TableSheet() const
{
    workbook::Sheet sheet;
    // The spreadsheet counts from 1 where the table's fixed row and column stand at 0.
    for (int column = 1; column < grid->columnCount(); ++column)
        sheet.columnWidths[column] = grid->columnWidth(column) / 7.0;
    // Row by row a merge is met first at its top-left cell; the cells it covers are skipped.
    const std::size_t width = std::size_t(grid->columnCount());
    // One flag per cell, stored row after row.
    std::vector<bool> covered(std::size_t(grid->rowCount()) * width, false);
    // With 8 columns, row 2 and column 3 give index 19.
    const auto at = [width](int row, int column) { return std::size_t(row) * width + std::size_t(column); };
    for (int row = 1; row < grid->rowCount(); ++row)
        for (int column = 1; column < grid->columnCount(); ++column) {
            if (covered[at(row, column)])
                continue;
            const QTableWidgetItem *cell = grid->item(row, column);
            // The span is cut to the grid, so that marking its cells stays inside `covered`.
            const int rows = std::min(grid->rowSpan(row, column), grid->rowCount() - row);
            const int columns = std::min(grid->columnSpan(row, column), grid->columnCount() - column);
            for (int r = row; r < row + rows; ++r)
                for (int c = column; c < column + columns; ++c)
                    covered[at(r, c)] = true;
            // A blank single cell needs no entry. A blank merged one is kept, such as the number
            // column's untitled heading, so that its merge reaches the sheet.
            if ((!cell || cell->text().isEmpty()) && rows == 1 && columns == 1)
                continue;
            workbook::Range range;
            range.row = row;
            range.rowCount = rows;
            range.firstColumn = column;
            // The last column is included in the range, while rows are given as a count.
            range.lastColumn = column + columns - 1;
            range.text = cell ? cell->text() : QString();
            // Follows the alignment of the data rows on screen, where centring starts at column 3.
            range.format.centred = column >= 3;
            sheet.ranges.push_back(range);
        }
    return sheet;
}

void Tresyongliangfm::btnSaveExcelClick()
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Save;
    request.name = QStringLiteral("dlgSave");
    request.filter = QStringLiteral("Excel 97-2003 工作簿|*.xls|Excel 工作簿|*.xlsx");
    request.defaultExtension = QStringLiteral("xls");
    request.overwritePrompt = true;
    const std::optional<QString> chosen = notify::chooseFile(request);
    if (!chosen)
        return;
    QString path = *chosen;
    // Only the newer workbook format can be written; the user learns the name it got.
    const bool renamed = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0;
    if (renamed) {
        // Only the last suffix is replaced: "plan.xls" becomes "plan.xlsx" and "a.b.xls" becomes
        // "a.b.xlsx".
        path = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx");
        // The file dialog asked about the chosen name, not about this one.
        if (QFileInfo::exists(path)) {
            notify::Message question;
            question.text = QStringLiteral("文件“%1”已存在，要替换它吗？").arg(path);
            question.caption = QStringLiteral("提示");
            question.icon = notify::Icon::Question;
            question.buttons = notify::Buttons::YesNo;
            question.defaultButton = notify::Answer::No;
            // The default button is No, and any answer but Yes leaves the existing file alone.
            if (notify::show(question) != notify::Answer::Yes)
                return;
        }
    }
    // A failed write is reported under the final name, and the return keeps the success message
    // from following it.
    try {
        workbook::write(path, TableSheet());
    } catch (const workbook::Error &error) {
        notify::show(QStringLiteral("文件“%1”保存失败：%2").arg(path, error.text()), QStringLiteral("错误"),
            notify::Icon::Error);
        return;
    }
    if (renamed)
        notify::show(QStringLiteral("表格已存为 Excel 工作簿（.xlsx）：%1").arg(path), QStringLiteral("提示"),
            notify::Icon::Information);
}

void Tresyongliangfm::btnPrintClick()
{
    notify::runModal(QStringLiteral("QPrintPreviewDialog"), [this] {
        // Declared before the preview, which uses it through a pointer and so must be destroyed
        // first.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewDialog preview(&printer, this);
        preview.setWindowTitle(QStringLiteral("资源计划预览与打印"));
        // The preview can ask for its pages more than once, for instance after a change of paper,
        // so PrintTable must leave the grid unchanged.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { PrintTable(*target); });
        return preview.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

// Gives pairs of first row and the row after the last, with heights in the grid's own pixels. For
// a page height of 100, a header of 46 and five rows of 23, two rows reach 92 and a third would
// reach 115, so the pages are (3,5), (5,7) and (7,8).
std::vector<std::pair<int, int>> Tresyongliangfm::PrintPageRows(double pageHeight) const
{
    // The header rows head every page; each page takes the data rows that fit below
    // them, at least one so that a tall row cannot stop the print.
    int headerHeight = 0;
    for (int row = HeaderRow; row < std::min(FirstDataRow, grid->rowCount()); ++row)
        headerHeight += grid->rowHeight(row);
    std::vector<std::pair<int, int>> pages;
    int row = FirstDataRow;
    // Runs at least once, so a table without data rows still gives one page with the header, as
    // the pair (3,3).
    do {
        const int first = row;
        double bottom = headerHeight;
        while (row < grid->rowCount() && (row == first || bottom + grid->rowHeight(row) <= pageHeight)) {
            bottom += grid->rowHeight(row);
            ++row;
        }
        pages.emplace_back(first, row);
    } while (row < grid->rowCount());
    return pages;
}

void Tresyongliangfm::PrintTable(QPrinter &printer) const
{
    QPainter painter(&printer);
    // The painter could not start on this printer, so there is nothing to draw on.
    if (!painter.isActive())
        return;
    int width = 0;
    for (int column = 1; column < grid->columnCount(); ++column)
        width += grid->columnWidth(column);
    // Guards the division below.
    if (width <= 0)
        return;
    // The screen's pixel sizes scaled so that the table fills the page's width.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // With a printable width of 6600 and a table width of 1100 the scale is 6. From here on all
    // drawing uses the grid's pixels, and the page height has to be divided by the scale.
    const double scale = page.width() / double(width);
    painter.scale(scale, scale);
    QFont font = grid->font();
    painter.setFont(font);
    // Running sums of widths: left[c] is a column's left edge and left[c + 1] its right one, hence
    // the extra entry. Widths of 25, 270 and 50 give 0, 25, 295 and 345 from index 1 on, so the
    // margin column takes no room.
    std::vector<int> left(std::size_t(grid->columnCount()) + 1, 0);
    for (int column = 1; column < grid->columnCount(); ++column)
        left[std::size_t(column) + 1] = left[std::size_t(column)] + grid->columnWidth(column);
    // The same for rows. Differences give the height of merged cells, and the header is placed by
    // these values directly.
    std::vector<int> top(std::size_t(grid->rowCount()) + 1, 0);
    for (int row = 1; row < grid->rowCount(); ++row)
        top[std::size_t(row) + 1] = top[std::size_t(row)] + grid->rowHeight(row);
    // The cells that start in the row, `y` the page position of the row's top.
    const auto drawRow = [&](int row, int y) {
        for (int column = 1; column < grid->columnCount(); ++column) {
            const int rows = grid->rowSpan(row, column);
            const int columns = grid->columnSpan(row, column);
            // A cell covered by a merge drawn from its first cell.
            if (grid->item(row, column) == nullptr && (rows > 1 || columns > 1))
                continue;
            // Both ends are one past the last cell and may equal the count, which the extra entry
            // in `left` and `top` allows.
            const int lastRow = std::min(row + rows, grid->rowCount());
            const int lastColumn = std::min(column + columns, grid->columnCount());
            const QRect cell(left[std::size_t(column)], y, left[std::size_t(lastColumn)] - left[std::size_t(column)],
                top[std::size_t(lastRow)] - top[std::size_t(row)]);
            painter.drawRect(cell);
            // A cell without an item still got its frame above. The inset of 2 keeps text off the
            // vertical lines.
            if (const QTableWidgetItem *item = grid->item(row, column))
                painter.drawText(cell.adjusted(2, 0, -2, 0), int(item->textAlignment()) | Qt::AlignVCenter, item->text());
        }
    };
    const int headerEnd = std::min(FirstDataRow, grid->rowCount());
    bool firstPage = true;
    for (const auto &[first, end] : PrintPageRows(page.height() / scale)) {
        // The painter already starts on the first page, so a new one is asked for from the second
        // on.
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        for (int row = HeaderRow; row < headerEnd; ++row)
            drawRow(row, top[std::size_t(row)]);
        // Data starts right below the header, at 46 for two header rows of 23.
        int y = top[std::size_t(headerEnd)];
        for (int row = first; row < end; ++row) {
            drawRow(row, y);
            // Added up page by page, because top[row] counts from the start of the table and would
            // place later pages' rows too low.
            y += grid->rowHeight(row);
        }
    }
}
