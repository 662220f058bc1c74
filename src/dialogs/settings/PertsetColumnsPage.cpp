// The page "横道图列设置" of the property settings dialog: which columns the Gantt
// table shows, in which order and how. It edits the form's working column list.
#include "dialogs/settings/PertsetPageControls.h"
#include "dialogs/settings/Pertsetfm.h"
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
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using C = TPertsetColumnsPage;

constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Blue = 0xFF0000;
constexpr int CustomInfoKind = -1;
constexpr int UsageKind = -2;
constexpr int DailyUsageKind = -3;

const QStringList &AlignNames()
{
    static const QStringList names {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")};
    return names;
}

QString AlignText(int alignment)
{
    return alignment == 1 || alignment == 2 ? AlignNames()[alignment] : AlignNames()[0];
}

const QString &MergeText()
{
    static const QString text = QStringLiteral("合并");
    return text;
}

const QString &FixedText()
{
    static const QString text = QStringLiteral("是");
    return text;
}

// The choices the drop-down offers over a cell of the shown-columns grid.
QStringList ChoicesOf(int col)
{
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
    if (row < 1 || indexText.isEmpty() || kindText.isEmpty())
        return false;
    index = indexText.toInt();
    kind = kindText.toInt();
    return true;
}

// The last position of the column in the list, or -1.
int LastPositionOf(const std::vector<TGanttShowData> &list, int index, int kind)
{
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
    canvas.setPen({background, 1, 0});
    canvas.fillRect(rect);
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
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines.push_back(line);
    return lines;
}

} // namespace

void Tpertsetfm::BuildColumnsPage()
{
    QWidget *page = m_pages[tabganttcontent];
    TPertsetColumnsPage &c = ColumnsPage;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("选择信息和资源到横道图显示列中："), page), 0, 0, 1, 3);
    c.cbbSeldatacol = Named(new QComboBox(page), "cbbSeldatacol");
    c.cbbSeldatacol->addItems({QStringLiteral("工作信息"), QStringLiteral("资源用量"), QStringLiteral("资源每天用量")});
    grid->addWidget(c.cbbSeldatacol, 1, 0, Qt::AlignLeft);
    c.sgGanttNotshowdataView = Named(new TStringGridView(c.sgGanttNotshowdata, page), "sgGanttNotshowdata");
    c.sgGanttNotshowdataView->setMinimumSize(230, 330);
    grid->addWidget(c.sgGanttNotshowdataView, 2, 0);
    c.sgGanttNotshowdataView->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        sgGanttNotshowdataDrawCell(canvas, col, row, rect);
    });

    c.AddGanttShowdatabut = AddPageButton(page, "AddGanttShowdatabut", QStringLiteral("添加 >>"));
    c.DelGanttshowdatabut = AddPageButton(page, "DelGanttshowdatabut", QStringLiteral("<< 除去"));
    c.GanttdataMoveupbut = AddPageButton(page, "GanttdataMoveupbut", QStringLiteral("上移"));
    c.GanttdataMovedownbut = AddPageButton(page, "GanttdataMovedownbut", QStringLiteral("下移"));
    KeepFromEnter({c.DelGanttshowdatabut, c.GanttdataMoveupbut, c.GanttdataMovedownbut});
    // Adding and removing, then moving, in the middle of the two grids.
    auto *moves = new QVBoxLayout;
    moves->addStretch(2);
    moves->addWidget(c.AddGanttShowdatabut);
    moves->addWidget(c.DelGanttshowdatabut);
    moves->addStretch(2);
    moves->addWidget(c.GanttdataMoveupbut);
    moves->addWidget(c.GanttdataMovedownbut);
    moves->addStretch(1);
    grid->addLayout(moves, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("横道图显示列："), page), 1, 2, Qt::AlignBottom);
    c.cbbsgGanttShowcol = Named(new QComboBox(page), "cbbsgGanttShowcol");
    c.cbbsgGanttShowcol->hide();
    c.mmoGanttShowName = AddPageMemo(page, "mmoGanttShowName");
    c.mmoGanttShowName->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.mmoGanttShowName->hide();
    c.mmoGanttShowName->installEventFilter(this);
    c.sgGanttShowcolView = Named(new TStringGridView(c.sgGanttShowcol, page), "sgGanttShowcol");
    c.sgGanttShowcolView->setMinimumSize(334, 330);
    grid->addWidget(c.sgGanttShowcolView, 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    c.sgGanttShowcolView->installEventFilter(this);
    c.sgGanttShowcolView->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        sgGanttShowcolDrawCell(canvas, col, row, rect);
    });
    c.sgGanttShowcolView->OnSelectCell = [this](int col, int row) { sgGanttShowcolSelectCell(col, row); };
    connect(c.sgGanttShowcolView, &QTableWidget::cellDoubleClicked, this,
        [this](int row, int col) { sgGanttShowcolGetEditText(col, row); });
    for (QScrollBar *bar : {c.sgGanttShowcolView->horizontalScrollBar(), c.sgGanttShowcolView->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { sgGanttShowcolTopLeftChanged(); });
    SetGridHeader(c.sgGanttShowcol,
        {{QString(), 10}, {QStringLiteral("显示标题"), 100}, {QStringLiteral("位置"), 60}, {QStringLiteral("宽度"), 40},
            {QStringLiteral("参数类型"), 0}, {QStringLiteral("相同内容"), 70}, {QStringLiteral("固定列"), 60},
            {QStringLiteral("参数类型"), 80}});

    // The raised editors lie over the shown-columns grid.
    c.cbbsgGanttShowcol->raise();
    c.mmoGanttShowName->raise();
    connect(c.cbbSeldatacol, &QComboBox::currentIndexChanged, this, [this] { cbbSeldatacolChange(); });
    connect(c.cbbsgGanttShowcol, &QComboBox::activated, this, [this] { cbbsgGanttShowcolChange(); });
    connect(c.AddGanttShowdatabut, &QPushButton::clicked, this, &Tpertsetfm::AddGanttShowdatabutClick);
    connect(c.DelGanttshowdatabut, &QPushButton::clicked, this, &Tpertsetfm::DelGanttshowdatabutClick);
    connect(c.GanttdataMoveupbut, &QPushButton::clicked, this, &Tpertsetfm::GanttdataMoveupbutClick);
    connect(c.GanttdataMovedownbut, &QPushButton::clicked, this, &Tpertsetfm::GanttdataMovedownbutClick);
}

void Tpertsetfm::LoadGanttColumns()
{
    ColumnList = m_document->GetGantt().GetColumns();
    ColumnsPage.cbbSeldatacol->setCurrentIndex(TPertsetColumnsPage::WorkInfo);
    FillShownColumnsGrid(ColumnList);
    FillHiddenColumnsList(ColumnList, ColumnsPage.cbbSeldatacol->currentIndex());
}

void Tpertsetfm::StoreGanttTitleAndColumns()
{
    GanttPage.StoreTitle(*m_document);
    ReadShownColumnsGrid();
    m_document->GetGantt().SetColumns(ColumnList);
}

void Tpertsetfm::FillShownColumnsGrid(const std::vector<TGanttShowData> &list)
{
    TPertsetColumnsPage &c = ColumnsPage;
    c.mmoGanttShowName->hide();
    c.cbbsgGanttShowcol->hide();
    const std::vector<TGanttShowData> shown = GetVisibleColumns(list);
    TStringGrid &grid = c.sgGanttShowcol;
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
    const int rowHeight = c.cbbsgGanttShowcol->sizeHint().height();
    for (int row = 0; row < grid.RowCount(); ++row)
        grid.SetRowHeight(row, rowHeight);
    c.sgGanttShowcolView->Sync();
    c.widthCellFresh = true;
}

void Tpertsetfm::FillHiddenColumnsList(const std::vector<TGanttShowData> &list, int category)
{
    TPertsetColumnsPage &c = ColumnsPage;
    std::vector<TRecSource> library;
    if (m_document) {
        // The library learns every resource the works use, whatever becomes of the dialog.
        std::vector<TRecSource> used;
        m_document->CollectWorkResources(used);
        m_document->AddLibraryResources(used);
        m_document->GetResourceLibrary().GetRecSources(library);
    }
    TStringGrid &grid = c.sgGanttNotshowdata;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.ClearRow(0);
    grid.ClearRow(1);
    if (category == C::WorkInfo)
        FillWorkInfoColumnsList(list);
    else
        FillResourceColumnsList(library, category == C::Usage ? UsageKind : DailyUsageKind);
    c.sgGanttNotshowdataView->Sync();
}

void Tpertsetfm::FillWorkInfoColumnsList(const std::vector<TGanttShowData> &list)
{
    TStringGrid &grid = ColumnsPage.sgGanttNotshowdata;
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

void Tpertsetfm::FillResourceColumnsList(const std::vector<TRecSource> &resources, int usageKind)
{
    TStringGrid &grid = ColumnsPage.sgGanttNotshowdata;
    SetGridHeader(grid,
        {{QString(), 10}, {QStringLiteral("资源表"), 150}, {QStringLiteral("统计方式"), 70}, {QStringLiteral("单位"), 40},
            {QStringLiteral("类别"), 40}});
    grid.SetRowCount(std::max(2, int(resources.size()) + 1));
    for (size_t i = 0; i < resources.size(); ++i)
        grid.SetRow(int(i) + 1,
            {QString::number(i), resources[i].name, QString::number(usageKind), resources[i].unit,
                resources[i].category});
}

void Tpertsetfm::ReadShownColumnsGrid()
{
    const TStringGrid &grid = ColumnsPage.sgGanttShowcol;
    for (int row = 1; row < grid.RowCount(); ++row) {
        int index = 0;
        int kind = 0;
        TGanttShowData column;
        if (!RowIdentity(grid, row, index, kind) || !FindColumn(index, kind, column, ColumnList))
            continue;
        if (const int alignment = AlignNames().indexOf(grid.Cell(C::AlignCol, row)); alignment >= 0)
            column.alignment = alignment;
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

void Tpertsetfm::RefillColumnGrids()
{
    FillShownColumnsGrid(ColumnList);
    FillHiddenColumnsList(ColumnList, ColumnsPage.cbbSeldatacol->currentIndex());
}

void Tpertsetfm::cbbSeldatacolChange()
{
    FillHiddenColumnsList(ColumnList, ColumnsPage.cbbSeldatacol->currentIndex());
}

void Tpertsetfm::AddGanttShowdatabutClick()
{
    const TStringGrid &grid = ColumnsPage.sgGanttNotshowdata;
    const int row = grid.CurrentRow();
    const QString kindText = grid.Cell(C::HiddenKindCol, row);
    if (row < 1 || kindText.isEmpty())
        return;
    const int kind = kindText.toInt();
    if (kind == UsageKind || kind == DailyUsageKind) {
        TRecSource resource;
        resource.category = grid.Cell(C::CategoryCol, row);
        const int columnKind = resource.IsTimeBased() ? kind - 2 : kind;
        bool whole = false;
        const int index = grid.Cell(C::HiddenIndexCol, row).toInt(&whole);
        TGanttShowData column(whole ? index : 0, columnKind);
        column.SetHeader({grid.Cell(C::HiddenTitleCol, row),
                             kind == UsageKind ? QStringLiteral("用量") : QStringLiteral("每天用量"),
                             QStringLiteral("(%1)").arg(grid.Cell(C::UnitCol, row))},
            20.0, 1, true);
        AddColumnIfMissing(column, ColumnList);
    } else {
        const QString indexText = grid.Cell(C::HiddenIndexCol, row);
        if (indexText.isEmpty())
            return;
        SetColumnVisible(indexText.toInt(), kind, true, ColumnList);
    }
    RefillColumnGrids();
}

void Tpertsetfm::DelGanttshowdatabutClick()
{
    int index = 0;
    int kind = 0;
    const TStringGrid &grid = ColumnsPage.sgGanttShowcol;
    if (!RowIdentity(grid, grid.CurrentRow(), index, kind))
        return;
    // Usage columns are made from the library again; attribute columns keep their title and width.
    if (TGanttShowData(index, kind).IsResourceColumn())
        RemoveColumn(index, kind, ColumnList);
    else
        SetColumnVisible(index, kind, false, ColumnList);
    RefillColumnGrids();
}

void Tpertsetfm::GanttdataMoveupbutClick()
{
    MoveShownColumn(-1);
}

void Tpertsetfm::GanttdataMovedownbutClick()
{
    MoveShownColumn(1);
}

void Tpertsetfm::MoveShownColumn(int step)
{
    TStringGrid &grid = ColumnsPage.sgGanttShowcol;
    const int row = grid.CurrentRow();
    const int other = row + step;
    if (row < 1 || other < 1 || other >= grid.RowCount())
        return;
    int index = 0;
    int kind = 0;
    int otherIndex = 0;
    int otherKind = 0;
    if (!RowIdentity(grid, row, index, kind) || !RowIdentity(grid, other, otherIndex, otherKind))
        return;
    const int position = LastPositionOf(ColumnList, index, kind);
    const int otherPosition = LastPositionOf(ColumnList, otherIndex, otherKind);
    if (position < 0 || otherPosition < 0)
        return;
    grid.SetCurrentCell(grid.CurrentCol(), other);
    // Hidden columns between the two keep their places.
    std::swap(ColumnList[size_t(position)], ColumnList[size_t(otherPosition)]);
    FillShownColumnsGrid(ColumnList);
}

void Tpertsetfm::sgGanttShowcolDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
{
    const TStringGrid &grid = ColumnsPage.sgGanttShowcol;
    const bool current = col == grid.CurrentCol() && row == grid.CurrentRow();
    const bool customInfo = grid.Cell(C::KindCol, row) == QString::number(CustomInfoKind);
    PaintColumnCell(canvas, grid, rect, col == C::IndexCol ? QString() : grid.Cell(col, row),
        current ? colors::GradientInactiveCaption : White, customInfo ? Blue : Black);
    ReadShownColumnsGrid();
}

void Tpertsetfm::sgGanttNotshowdataDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
{
    const TStringGrid &grid = ColumnsPage.sgGanttNotshowdata;
    const QString kind = grid.Cell(C::HiddenKindCol, row);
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

void Tpertsetfm::sgGanttShowcolGetEditText(int col, int row)
{
    if (row < 1)
        return;
    ShowColumnTitleEditor(*ColumnsPage.sgGanttShowcolView, col, row);
    ShowColumnChoiceBox(*ColumnsPage.sgGanttShowcolView, *ColumnsPage.cbbsgGanttShowcol, col, row);
}

void Tpertsetfm::sgGanttShowcolSelectCell(int col, int row)
{
    ColumnsPage.widthCellFresh = true;
    ShowColumnChoiceBox(*ColumnsPage.sgGanttShowcolView, *ColumnsPage.cbbsgGanttShowcol, col, row);
}

bool Tpertsetfm::sgGanttShowcolKeyPress(QChar key)
{
    TPertsetColumnsPage &c = ColumnsPage;
    TStringGrid &grid = c.sgGanttShowcol;
    const int col = grid.CurrentCol();
    const int row = grid.CurrentRow();
    if (col != C::WidthCol || row < 1)
        return false;
    // The first key replaces the whole text, as in a cell editor that starts selected.
    QString text = c.widthCellFresh ? QString() : grid.Cell(col, row);
    if (!IsNumberKey(text, key))
        return false;
    if (key == QChar(u'\b'))
        text.chop(1);
    else
        text += key;
    c.widthCellFresh = false;
    grid.SetCell(col, row, text);
    c.sgGanttShowcolView->Sync();
    ReadShownColumnsGrid();
    return true;
}

void Tpertsetfm::cbbsgGanttShowcolChange()
{
    TPertsetColumnsPage &c = ColumnsPage;
    TStringGrid &grid = c.sgGanttShowcol;
    grid.SetCell(grid.CurrentCol(), grid.CurrentRow(), c.cbbsgGanttShowcol->currentText());
    c.sgGanttShowcolView->Sync();
    ReadShownColumnsGrid();
}

void Tpertsetfm::sgGanttShowcolTopLeftChanged()
{
    ColumnsPage.cbbsgGanttShowcol->hide();
    ColumnsPage.mmoGanttShowName->hide();
}

void Tpertsetfm::ShowColumnTitleEditor(TStringGridView &grid, int col, int row)
{
    QPlainTextEdit &memo = *ColumnsPage.mmoGanttShowName;
    int index = 0;
    int kind = 0;
    TGanttShowData column;
    if (col != C::TitleCol || !RowIdentity(grid.Model(), row, index, kind)
        || !FindColumn(index, kind, column, ColumnList)) {
        memo.hide();
        return;
    }
    memo.clear();
    for (const QString &line : column.textLines)
        memo.appendPlainText(line);
    PlaceColumnTitleEditor(col, row);
}

void Tpertsetfm::PlaceColumnTitleEditor(int col, int row)
{
    QPlainTextEdit &memo = *ColumnsPage.mmoGanttShowName;
    const TStringGridView &grid = *ColumnsPage.sgGanttShowcolView;
    const QRect cell = grid.CellRect(col, row);
    const QPoint at = grid.geometry().topLeft() + grid.viewport()->geometry().topLeft() + cell.topLeft() + QPoint(2, 2);
    const int lines = memo.document()->blockCount();
    const int height = std::max(cell.height(), (QFontMetrics(memo.font()).height() + 1) * (lines + 1) + 2);
    // The editor lies on the cell itself, so it takes the cell's pixels.
    memo.setGeometry(at.x(), at.y(), cell.width(), height);
    memo.show();
    memo.raise();
    memo.moveCursor(QTextCursor::End);
    memo.setFocus();
}

void Tpertsetfm::ShowColumnChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row)
{
    box.hide();
    box.clear();
    const QStringList choices = ChoicesOf(col);
    box.addItems(choices);
    box.setCurrentIndex(choices.indexOf(grid.Model().Cell(col, row)));
    if (choices.isEmpty() || row < 1)
        return;
    PlaceOverCell(grid, box, col, row);
    box.show();
}

void Tpertsetfm::mmoGanttShowNameExit()
{
    QPlainTextEdit &memo = *ColumnsPage.mmoGanttShowName;
    int index = 0;
    int kind = 0;
    if (!memo.isVisible() || !RowIdentity(ColumnsPage.sgGanttShowcol, ColumnsPage.sgGanttShowcol.CurrentRow(), index, kind))
        return;
    TGanttShowData column(index, kind);
    column.SetTextLines(MemoLines(memo));
    if (HasDuplicateColumnText(ColumnList, column)) {
        notify::show(QStringLiteral("显示标题重复！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    SetColumnTextLines(ColumnList, index, kind, column.textLines);
    RefillColumnGrids();
}
