// The page "横道图列设置" of the property settings dialog.
#include "dialogs/settings/PertsetColumnsPage.h"

#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttColumnList.h"
#include "model/RecSource.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using C = TPertsetColumnsPage;

// A colour keeps blue in its high byte, so 0xFF0000 is blue here and not red.
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Blue = 0xFF0000;
constexpr int CustomInfoKind = -1;
// Kinds -2 and -3 are what the resource rows carry. For a time-based resource the add button
// lowers the kind by another 2, so the column list can also hold -4 and -5.
constexpr int UsageKind = -2;
constexpr int DailyUsageKind = -3;

// The position of a name is the alignment number a column stores: 0, 1 or 2. The grid text, the
// drop-down and the reading back share this list, so changing its order changes the meaning of
// stored alignments.
const QStringList &AlignNames()
{
    static const QStringList names {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")};
    return names;
}

// Numbers other than 1 and 2 show as the first name. A stored 7 would appear as "居左", and the next
// reading of the grid would then put 0 into the column.
QString AlignText(int alignment)
{
    return alignment == 1 || alignment == 2 ? AlignNames()[alignment] : AlignNames()[0];
}

// The reader compares the merge cell with this exact text, and any other text counts as not
// merged. The fill, the drop-down and the reader must therefore take it from here.
const QString &MergeText()
{
    static const QString text = QStringLiteral("合并");
    return text;
}

// The same agreement as for the merge text: a fixed cell that holds anything but this string is
// read as not fixed.
const QString &FixedText()
{
    static const QString text = QStringLiteral("是");
    return text;
}

// The choices the drop-down offers over a cell of the shown-columns grid.
QStringList ChoicesOf(int col)
{
    // An empty list tells ShowColumnChoiceBox that the column has no drop-down, so a new column
    // with choices needs a case here and a line in ReadShownColumnsGrid.
    switch (col) {
    case C::AlignCol: return AlignNames();
    case C::MergeCol: return {QStringLiteral("不合并"), MergeText()};
    case C::FixedCol: return {FixedText(), QStringLiteral("否")};
    default: return {};
    }
}

// The identity a row of the shown-columns grid names; false for a blank row.
bool RowIdentity(const TStringGrid &grid, int row, int &index, int &kind)
{
    const QString indexText = grid.Cell(C::IndexCol, row);
    const QString kindText = grid.Cell(C::KindCol, row);
    // The header and the blank row that stands in for an empty list are turned away here. On
    // false, index and kind keep the values the caller gave them.
    if (row < 1 || indexText.isEmpty() || kindText.isEmpty())
        return false;
    index = indexText.toInt();
    kind = kindText.toInt();
    return true;
}

// The last position of the column in the list, or -1.
int LastPositionOf(const std::vector<TGanttShowData> &list, int index, int kind)
{
    // The search runs from the end, so of two entries with the same kind and index the later one
    // is found.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[size_t(i)].IsColumn(kind, index))
            return i;
    return -1;
}

// Fills the cell and, unless `withText` is false, writes its text 2 pixels inside.
void PaintColumnCell(TLcCanvas &canvas, const TStringGrid &grid, const TIntRect &rect, const QString &text,
    std::int32_t background, std::int32_t textColor)
{
    canvas.setBrush({background, 0});
    // The pen has the background's colour, so a border drawn with it does not show.
    canvas.setPen({background, 1, 0});
    canvas.fillRect(rect);
    // Cells without text are still filled first, which wipes what was painted there before.
    if (text.isEmpty())
        return;
    canvas.setFont(grid.Font());
    canvas.setTextColor(textColor);
    canvas.setBackgroundTransparent(true);
    canvas.textOut(rect.left + 2, rect.top + 2, text);
}

std::vector<QString> MemoLines(const QPlainTextEdit &memo)
{
    std::vector<QString> lines;
    const QString text = memo.toPlainText();
    // Splitting an empty text would give one empty line, so the test makes an empty memo yield no
    // lines at all. "a" followed by a line break still gives two lines, "a" and an empty one.
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines.push_back(line);
    return lines;
}

} // namespace

// The page works on ColumnList, a copy of the Gantt columns. Load fills it, the buttons and cell
// edits change it and refill the grids from it, and Store hands it back. The document pointer is
// used for the resource library and may be null.
TPertsetColumnsPage::TPertsetColumnsPage(Tpertgra *document)
    : m_document(document)
{
    BuildLayout();
}

void TPertsetColumnsPage::Load(Tpertgra &document)
{
    // The list must be in place before the category is set: a change of index runs
    // cbbSeldatacolChange at once, and that fills the left grid from ColumnList.
    ColumnList = document.GetGantt().GetColumns();
    cbbSeldatacol->setCurrentIndex(WorkInfo);
    // Needed even after the line above, because setting an index that is already current sends no
    // signal, and the shown-columns grid is not filled by that signal in any case.
    RefillColumnGrids();
}

// The cells are read once more before the list goes out. Titles are not part of that reading: they
// enter ColumnList when the title memo loses the focus.
void TPertsetColumnsPage::Store(Tpertgra &document)
{
    ReadShownColumnsGrid();
    document.GetGantt().SetColumns(ColumnList);
}

bool TPertsetColumnsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgGanttShowcolView && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Arrow keys carry no text, and Enter and Tab carry control characters that are not
        // printable, so these pass on to the grid and still work for navigation. Backspace is not
        // printable either and is let in by name.
        if (typed.size() == 1 && (typed[0].isPrint() || typed[0] == QChar(u'\b'))) {
            // Width cells take number keys; every other typed key is dropped.
            sgGanttShowcolKeyPress(typed[0]);
            return true;
        }
    }
    // The title is taken over before the memo handles the event itself. The event is not
    // swallowed, so the memo still completes its own loss of focus.
    if (watched == mmoGanttShowName && event->type() == QEvent::FocusOut)
        mmoGanttShowNameExit();
    return TPertsetPage::eventFilter(watched, event);
}

void TPertsetColumnsPage::BuildLayout()
{
    QWidget *page = this;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("选择信息和资源到横道图显示列中："), page), 0, 0, 1, 3);
    cbbSeldatacol = Named(new QComboBox(page), "cbbSeldatacol");
    cbbSeldatacol->addItems({QStringLiteral("工作信息"), QStringLiteral("资源用量"), QStringLiteral("资源每天用量")});
    grid->addWidget(cbbSeldatacol, 1, 0, Qt::AlignLeft);
    // The view is given the page's own grid model. Code here changes the model and then calls Sync
    // on the view to make the change visible.
    sgGanttNotshowdataView = Named(new TStringGridView(sgGanttNotshowdata, page), "sgGanttNotshowdata");
    sgGanttNotshowdataView->setMinimumSize(230, 330);
    grid->addWidget(sgGanttNotshowdataView, 2, 0);
    sgGanttNotshowdataView->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        sgGanttNotshowdataDrawCell(canvas, col, row, rect);
    });

    AddGanttShowdatabut = AddPageButton(page, "AddGanttShowdatabut", QStringLiteral("添加 >>"));
    DelGanttshowdatabut = AddPageButton(page, "DelGanttshowdatabut", QStringLiteral("<< 除去"));
    GanttdataMoveupbut = AddPageButton(page, "GanttdataMoveupbut", QStringLiteral("上移"));
    GanttdataMovedownbut = AddPageButton(page, "GanttdataMovedownbut", QStringLiteral("下移"));
    KeepFromEnter({DelGanttshowdatabut, GanttdataMoveupbut, GanttdataMovedownbut});
    // Adding and removing, then moving, in the middle of the two grids.
    auto *moves = new QVBoxLayout;
    moves->addStretch(2);
    moves->addWidget(AddGanttShowdatabut);
    moves->addWidget(DelGanttshowdatabut);
    moves->addStretch(2);
    moves->addWidget(GanttdataMoveupbut);
    moves->addWidget(GanttdataMovedownbut);
    moves->addStretch(1);
    grid->addLayout(moves, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("横道图显示列："), page), 1, 2, Qt::AlignBottom);
    // The drop-down and the title memo are not added to the layout. They start hidden and are
    // placed by hand over the cell being edited.
    cbbsgGanttShowcol = Named(new QComboBox(page), "cbbsgGanttShowcol");
    cbbsgGanttShowcol->hide();
    mmoGanttShowName = AddPageMemo(page, "mmoGanttShowName");
    // Without wrapping, a line seen in the memo is a line of the title, since MemoLines splits at
    // line breaks.
    mmoGanttShowName->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoGanttShowName->hide();
    mmoGanttShowName->installEventFilter(this);
    sgGanttShowcolView = Named(new TStringGridView(sgGanttShowcol, page), "sgGanttShowcol");
    sgGanttShowcolView->setMinimumSize(334, 330);
    grid->addWidget(sgGanttShowcolView, 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    sgGanttShowcolView->installEventFilter(this);
    sgGanttShowcolView->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        sgGanttShowcolDrawCell(canvas, col, row, rect);
    });
    sgGanttShowcolView->OnSelectCell = [this](int col, int row) { sgGanttShowcolSelectCell(col, row); };
    // The signal reports row before column, while the page's handlers take column before row,
    // hence the swap.
    connect(sgGanttShowcolView, &QTableWidget::cellDoubleClicked, this,
        [this](int row, int col) { sgGanttShowcolGetEditText(col, row); });
    for (QScrollBar *bar : {sgGanttShowcolView->horizontalScrollBar(), sgGanttShowcolView->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { sgGanttShowcolTopLeftChanged(); });
    // The order must follow ShownCol. The kind column has width 0: it stays out of sight, but
    // RowIdentity needs its text to tell which column a row stands for.
    SetGridHeader(sgGanttShowcol,
        {{QString(), 10}, {QStringLiteral("显示标题"), 100}, {QStringLiteral("位置"), 60}, {QStringLiteral("宽度"), 40},
            {QStringLiteral("参数类型"), 0}, {QStringLiteral("相同内容"), 70}, {QStringLiteral("固定列"), 60},
            {QStringLiteral("参数类型"), 80}});

    // The raised editors lie over the shown-columns grid.
    cbbsgGanttShowcol->raise();
    mmoGanttShowName->raise();
    // Connected after the items were added, because the first added item changes the current index
    // and would start a fill in the middle of building.
    connect(cbbSeldatacol, &QComboBox::currentIndexChanged, this, [this] { cbbSeldatacolChange(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // preparing the box for another cell does not write into the grid.
    connect(cbbsgGanttShowcol, &QComboBox::activated, this, [this] { cbbsgGanttShowcolChange(); });
    connect(AddGanttShowdatabut, &QPushButton::clicked, this, &TPertsetColumnsPage::AddGanttShowdatabutClick);
    connect(DelGanttshowdatabut, &QPushButton::clicked, this, &TPertsetColumnsPage::DelGanttshowdatabutClick);
    connect(GanttdataMoveupbut, &QPushButton::clicked, this, &TPertsetColumnsPage::GanttdataMoveupbutClick);
    connect(GanttdataMovedownbut, &QPushButton::clicked, this, &TPertsetColumnsPage::GanttdataMovedownbutClick);
}

void TPertsetColumnsPage::FillShownColumnsGrid(const std::vector<TGanttShowData> &list)
{
    // Both editors lie over a cell whose row may now belong to another column, so they are closed
    // before the rows are rewritten.
    mmoGanttShowName->hide();
    cbbsgGanttShowcol->hide();
    const std::vector<TGanttShowData> shown = GetVisibleColumns(list);
    TStringGrid &grid = sgGanttShowcol;
    // The grid keeps a header and at least one row: no shown columns give 2 rows, five give 6. Row
    // 1 is cleared because with an empty list nothing would overwrite the column it held before.
    grid.SetRowCount(std::max(2, int(shown.size()) + 1));
    grid.ClearRow(1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const TGanttShowData &column = shown[i];
        grid.SetRow(int(i) + 1,
            {QString::number(column.index), column.GetText(), AlignText(column.alignment),
                FloatToStr(column.width), QString::number(column.kind),
                column.mergeSame ? MergeText() : QStringLiteral("不合并"), column.fixed ? FixedText() : QStringLiteral("否"),
                GetColumnKindTitle(column.index, column.kind)});
    }
    // A drop-down over a cell covers it exactly.
    const int rowHeight = cbbsgGanttShowcol->sizeHint().height();
    for (int row = 0; row < grid.RowCount(); ++row)
        grid.SetRowHeight(row, rowHeight);
    sgGanttShowcolView->Sync();
    // The rewritten cells count as untouched, so the next key in a width cell starts a new number.
    widthCellFresh = true;
}

void TPertsetColumnsPage::FillHiddenColumnsList(const std::vector<TGanttShowData> &list, int category)
{
    std::vector<TRecSource> library;
    if (m_document) {
        // The library learns every resource the works use, whatever becomes of the dialog.
        std::vector<TRecSource> used;
        m_document->CollectWorkResources(used);
        m_document->AddLibraryResources(used);
        m_document->GetResourceLibrary().GetRecSources(library);
    }
    TStringGrid &grid = sgGanttNotshowdata;
    // The two kinds of list have different columns. Starting from a blank two by two grid keeps
    // texts of the previous category from remaining when the new list is empty.
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.ClearRow(0);
    grid.ClearRow(1);
    if (category == C::WorkInfo)
        FillWorkInfoColumnsList(list);
    else
        FillResourceColumnsList(library, category == C::Usage ? UsageKind : DailyUsageKind);
    sgGanttNotshowdataView->Sync();
}

// Standard columns come first, then the custom information columns. The kind is stored in a column
// of width 0, from where the add button reads it together with the index.
void TPertsetColumnsPage::FillWorkInfoColumnsList(const std::vector<TGanttShowData> &list)
{
    TStringGrid &grid = sgGanttNotshowdata;
    SetGridHeader(grid, {{QString(), 10}, {QStringLiteral("工作信息表"), 200}, {QStringLiteral("参数类型"), 0}});
    std::vector<TGanttShowData> hidden;
    for (const std::vector<TGanttShowData> &group : {GetStandardColumns(list), GetCustomInfoColumns(list)})
        for (const TGanttShowData &column : group)
            if (!column.shown)
                hidden.push_back(column);
    grid.SetRowCount(std::max(2, int(hidden.size()) + 1));
    for (size_t i = 0; i < hidden.size(); ++i)
        grid.SetRow(int(i) + 1,
            {QString::number(hidden[i].index), hidden[i].GetText(), QString::number(hidden[i].kind)});
}

void TPertsetColumnsPage::FillResourceColumnsList(const std::vector<TRecSource> &resources, int usageKind)
{
    TStringGrid &grid = sgGanttNotshowdata;
    SetGridHeader(grid,
        {{QString(), 10}, {QStringLiteral("资源表"), 150}, {QStringLiteral("统计方式"), 70}, {QStringLiteral("单位"), 40},
            {QStringLiteral("类别"), 40}});
    grid.SetRowCount(std::max(2, int(resources.size()) + 1));
    // The first cell holds the resource's position in the library list, which becomes the index of
    // the column made from it. The third cell holds the usage kind as a number, and the draw
    // handler shows words in its place.
    for (size_t i = 0; i < resources.size(); ++i)
        grid.SetRow(int(i) + 1,
            {QString::number(i), resources[i].name, QString::number(usageKind), resources[i].unit,
                resources[i].category});
}

// A row starts from its column in ColumnList, so whatever the grid does not hold, such as the
// title, survives the replacement. The method runs after cell edits, while painting and before
// storing, and may be repeated freely.
void TPertsetColumnsPage::ReadShownColumnsGrid()
{
    const TStringGrid &grid = sgGanttShowcol;
    for (int row = 1; row < grid.RowCount(); ++row) {
        int index = 0;
        int kind = 0;
        TGanttShowData column;
        if (!RowIdentity(grid, row, index, kind) || !FindColumn(index, kind, column, ColumnList))
            continue;
        // An unknown text gives -1 and leaves the alignment as it was; "居中" gives 1.
        if (const int alignment = AlignNames().indexOf(grid.Cell(C::AlignCol, row)); alignment >= 0)
            column.alignment = alignment;
        // An emptied width cell means width 0. A text that is not a number leaves the column's
        // former width in force.
        QString width = grid.Cell(C::WidthCol, row);
        if (width.isEmpty())
            width = QStringLiteral("0");
        if (IsNumberText(width))
            column.width = width.toDouble();
        column.mergeSame = grid.Cell(C::MergeCol, row) == MergeText();
        column.fixed = grid.Cell(C::FixedCol, row) == FixedText();
        ReplaceColumn(column, ColumnList);
    }
}

// Adding or removing takes a column out of one grid and puts it into the other, so both are
// rebuilt from the same list.
void TPertsetColumnsPage::RefillColumnGrids()
{
    FillShownColumnsGrid(ColumnList);
    FillHiddenColumnsList(ColumnList, cbbSeldatacol->currentIndex());
}

void TPertsetColumnsPage::cbbSeldatacolChange()
{
    FillHiddenColumnsList(ColumnList, cbbSeldatacol->currentIndex());
}

void TPertsetColumnsPage::AddGanttShowdatabutClick()
{
    const TStringGrid &grid = sgGanttNotshowdata;
    const int row = grid.CurrentRow();
    const QString kindText = grid.Cell(C::HiddenKindCol, row);
    if (row < 1 || kindText.isEmpty())
        return;
    const int kind = kindText.toInt();
    if (kind == UsageKind || kind == DailyUsageKind) {
        TRecSource resource;
        resource.category = grid.Cell(C::CategoryCol, row);
        // The category alone decides whether the resource is time-based. Usage then turns from -2
        // into -4 and daily usage from -3 into -5.
        const int columnKind = resource.IsTimeBased() ? kind - 2 : kind;
        bool whole = false;
        const int index = grid.Cell(C::HiddenIndexCol, row).toInt(&whole);
        TGanttShowData column(whole ? index : 0, columnKind);
        // The title gets three lines: the resource name, the way of counting and the unit in
        // brackets.
        column.SetHeader({grid.Cell(C::HiddenTitleCol, row),
                             kind == UsageKind ? QStringLiteral("用量") : QStringLiteral("每天用量"),
                             QStringLiteral("(%1)").arg(grid.Cell(C::UnitCol, row))},
            20.0, 1, true);
        AddColumnIfMissing(column, ColumnList);
    } else {
        // A work information column is already in ColumnList, so it is made visible there and no
        // new entry is created.
        const QString indexText = grid.Cell(C::HiddenIndexCol, row);
        if (indexText.isEmpty())
            return;
        SetColumnVisible(indexText.toInt(), kind, true, ColumnList);
    }
    RefillColumnGrids();
}

void TPertsetColumnsPage::DelGanttshowdatabutClick()
{
    int index = 0;
    int kind = 0;
    const TStringGrid &grid = sgGanttShowcol;
    // The header, the blank row of an empty grid and a missing selection end here without a
    // change.
    if (!RowIdentity(grid, grid.CurrentRow(), index, kind))
        return;
    // Usage columns are made from the library again; attribute columns keep their title and width.
    if (TGanttShowData(index, kind).IsResourceColumn())
        RemoveColumn(index, kind, ColumnList);
    else
        SetColumnVisible(index, kind, false, ColumnList);
    RefillColumnGrids();
}

void TPertsetColumnsPage::GanttdataMoveupbutClick()
{
    MoveShownColumn(-1);
}

void TPertsetColumnsPage::GanttdataMovedownbutClick()
{
    MoveShownColumn(1);
}

void TPertsetColumnsPage::MoveShownColumn(int step)
{
    TStringGrid &grid = sgGanttShowcol;
    const int row = grid.CurrentRow();
    const int other = row + step;
    // The first column cannot go up into the header, nor the last one down past the end.
    if (row < 1 || other < 1 || other >= grid.RowCount())
        return;
    int index = 0;
    int kind = 0;
    int otherIndex = 0;
    int otherKind = 0;
    if (!RowIdentity(grid, row, index, kind) || !RowIdentity(grid, other, otherIndex, otherKind))
        return;
    // Grid rows cannot be used as list positions, since hidden columns have no row. With A, hidden
    // H and B in the list, moving B up from row 2 finds positions 2 and 0 and leaves B, H, A.
    const int position = LastPositionOf(ColumnList, index, kind);
    const int otherPosition = LastPositionOf(ColumnList, otherIndex, otherKind);
    if (position < 0 || otherPosition < 0)
        return;
    // The selection goes along with the moved column, so repeated clicks carry the same column
    // further.
    grid.SetCurrentCell(grid.CurrentCol(), other);
    // Hidden columns between the two keep their places.
    std::swap(ColumnList[size_t(position)], ColumnList[size_t(otherPosition)]);
    FillShownColumnsGrid(ColumnList);
}

// The numeric index is left blank, the current cell is marked by its background and custom
// information columns are written in blue.
void TPertsetColumnsPage::sgGanttShowcolDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
{
    const TStringGrid &grid = sgGanttShowcol;
    const bool current = col == grid.CurrentCol() && row == grid.CurrentRow();
    const bool customInfo = grid.Cell(C::KindCol, row) == QString::number(CustomInfoKind);
    PaintColumnCell(canvas, grid, rect, col == C::IndexCol ? QString() : grid.Cell(col, row),
        current ? colors::GradientInactiveCaption : White, customInfo ? Blue : Black);
    // Painting also brings ColumnList up to date with the cells, so drawing a cell must not happen
    // while the grid and the list are meant to differ.
    ReadShownColumnsGrid();
}

void TPertsetColumnsPage::sgGanttNotshowdataDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
{
    const TStringGrid &grid = sgGanttNotshowdata;
    const QString kind = grid.Cell(C::HiddenKindCol, row);
    // The header and rows without a kind have no column behind them and get the plain grid look.
    if (grid.IsFixedRow(row) || kind.isEmpty()) {
        if (grid.IsFixedRow(row) || grid.IsFixedCol(col))
            DrawGridFixedCell(canvas, grid, col, row, rect, colors::BtnFace);
        else
            DrawGridCell(canvas, grid, col, row, rect, White);
        return;
    }
    QString text = grid.Cell(col, row);
    if (col == C::IndexCol)
        text.clear();
    else if (col == C::HiddenKindCol)
        text = kind == QString::number(DailyUsageKind) ? QStringLiteral("每天用量")
            : kind == QString::number(UsageKind)      ? QStringLiteral("用量")
                                                      : QString();
    PaintColumnCell(canvas, grid, rect, text, White, kind == QString::number(CustomInfoKind) ? Blue : Black);
}

// A double click opens the title memo or the drop-down, depending on the column. Each of the two
// calls closes its own editor when the column is not its own.
void TPertsetColumnsPage::sgGanttShowcolGetEditText(int col, int row)
{
    if (row < 1)
        return;
    ShowColumnTitleEditor(*sgGanttShowcolView, col, row);
    ShowColumnChoiceBox(*sgGanttShowcolView, *cbbsgGanttShowcol, col, row);
}

// A single click is enough for the drop-down, while the title memo waits for a double click.
void TPertsetColumnsPage::sgGanttShowcolSelectCell(int col, int row)
{
    widthCellFresh = true;
    ShowColumnChoiceBox(*sgGanttShowcolView, *cbbsgGanttShowcol, col, row);
}

bool TPertsetColumnsPage::sgGanttShowcolKeyPress(QChar key)
{
    TStringGrid &grid = sgGanttShowcol;
    const int col = grid.CurrentCol();
    const int row = grid.CurrentRow();
    if (col != C::WidthCol || row < 1)
        return false;
    // The first key replaces the whole text, as in a cell editor that starts selected.
    QString text = widthCellFresh ? QString() : grid.Cell(col, row);
    if (!IsNumberKey(text, key))
        return false;
    if (key == QChar(u'\b'))
        text.chop(1);
    else
        text += key;
    // Cleared after an accepted key only, so a refused key leaves the old number ready to be
    // replaced.
    widthCellFresh = false;
    grid.SetCell(col, row, text);
    sgGanttShowcolView->Sync();
    ReadShownColumnsGrid();
    return true;
}

void TPertsetColumnsPage::cbbsgGanttShowcolChange()
{
    TStringGrid &grid = sgGanttShowcol;
    // One box serves the alignment, merge and fixed columns. The current cell decides which of
    // them gets the chosen text.
    grid.SetCell(grid.CurrentCol(), grid.CurrentRow(), cbbsgGanttShowcol->currentText());
    sgGanttShowcolView->Sync();
    ReadShownColumnsGrid();
}

// The editors are placed in page coordinates and do not move with the cells, so scrolling closes
// them.
void TPertsetColumnsPage::sgGanttShowcolTopLeftChanged()
{
    cbbsgGanttShowcol->hide();
    mmoGanttShowName->hide();
}

void TPertsetColumnsPage::ShowColumnTitleEditor(TStringGridView &grid, int col, int row)
{
    QPlainTextEdit &memo = *mmoGanttShowName;
    int index = 0;
    int kind = 0;
    TGanttShowData column;
    if (col != C::TitleCol || !RowIdentity(grid.Model(), row, index, kind)
        || !FindColumn(index, kind, column, ColumnList)) {
        memo.hide();
        return;
    }
    // The text comes from the column's own lines in ColumnList and not from the grid cell, which
    // keeps the line structure intact for editing.
    memo.clear();
    for (const QString &line : column.textLines)
        memo.appendPlainText(line);
    PlaceColumnTitleEditor(col, row);
}

void TPertsetColumnsPage::PlaceColumnTitleEditor(int col, int row)
{
    QPlainTextEdit &memo = *mmoGanttShowName;
    const TStringGridView &grid = *sgGanttShowcolView;
    const QRect cell = grid.CellRect(col, row);
    // The cell's position is relative to the viewport, so the offsets of the viewport and the view
    // are added. This holds because the view and the memo share the page as parent.
    const QPoint at = grid.geometry().topLeft() + grid.viewport()->geometry().topLeft() + cell.topLeft() + QPoint(2, 2);
    // The memo must already hold its text, as the height follows from its line count. There is
    // room for one line more: a font height of 15 and two lines give (15 + 1) * 3 + 2 = 50 pixels,
    // unless the cell is taller.
    const int lines = memo.document()->blockCount();
    const int height = std::max(cell.height(), (QFontMetrics(memo.font()).height() + 1) * (lines + 1) + 2);
    // The editor lies on the cell itself, so it takes the cell's pixels.
    memo.setGeometry(at.x(), at.y(), cell.width(), height);
    memo.show();
    memo.raise();
    memo.moveCursor(QTextCursor::End);
    memo.setFocus();
}

void TPertsetColumnsPage::ShowColumnChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row)
{
    box.hide();
    box.clear();
    const QStringList choices = ChoicesOf(col);
    box.addItems(choices);
    // A cell text that is not among the choices gives -1, which leaves the box without a
    // selection.
    box.setCurrentIndex(choices.indexOf(grid.Model().Cell(col, row)));
    if (choices.isEmpty() || row < 1)
        return;
    PlaceOverCell(grid, box, col, row);
    box.show();
}

void TPertsetColumnsPage::mmoGanttShowNameExit()
{
    QPlainTextEdit &memo = *mmoGanttShowName;
    int index = 0;
    int kind = 0;
    // The edited column is taken from the current row, so the memo has to lose the focus before
    // the selection moves on. A hidden memo has nothing to hand over.
    if (!memo.isVisible() || !RowIdentity(sgGanttShowcol, sgGanttShowcol.CurrentRow(), index, kind))
        return;
    TGanttShowData column(index, kind);
    column.SetTextLines(MemoLines(memo));
    // A repeated title is refused before the list is touched: the column keeps its old title, and
    // the memo stays open with the typed text.
    if (HasDuplicateColumnText(ColumnList, column)) {
        notify::show(QStringLiteral("显示标题重复！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    SetColumnTextLines(ColumnList, index, kind, column.textLines);
    // The refill also hides the memo, which ends the edit.
    RefillColumnGrids();
}
