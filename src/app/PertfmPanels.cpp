// The project window's side panels (the work list with the budget import page on
// the left, the resource allocation list on the right), its progress timer, its
// activation and its closing.

#include "app/PertMainTools.h"
#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "app/ProgramToolDialogs.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/resource/YusuanDbf.h"
#include "dialogs/settings/FmProgress.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/Rectdb.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "gantt/WorkgridCmd.h"
#include "model/Workdata.h"
#include "network/AovPert.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"
#include "tools/EditCmd.h"
#include "tools/PertCurSor.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

// ShowWorkPanel falls back on this when the remembered width is 2 pixels or less.
constexpr int WorkPanelWidth = 210;
// The width the work panel is set up with; it shows with it the first time.
constexpr int SetUpWorkPanelWidth = 250;
// ShowResourceConflicts sets this width each time it runs, so a width the user dragged the panel
// to is not kept.
constexpr int ResourcePanelWidth = 350;
// The first and last bytes are equal, so the value is the same colour whether it is read as RGB or
// as BGR.
constexpr std::int32_t MoneyGreen = 0xC0DCC0;

// Widths go by column position, and a width of 0 leaves Qt's default for that column: {100, 0, 60,
// 0} sizes only columns 0 and 2. The list belongs to its parent widget.
QTreeWidget *MakeReportList(QWidget *parent, const char *name, const QStringList &titles, const QList<int> &widths)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(titles);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            list->setColumnWidth(i, widths[i]);
    return list;
}

// Keeps the window thread answering events during a pause.
void PauseOnWindowThread(int milliseconds)
{
    // The nested loop delivers all events, user input included, so slots of this window can run
    // before the function returns. Callers have to guard against being entered again themselves.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// An import's progress where no main window shows one.
class TSilentProgress : public TImportProgress
{
public:
    // The empty bodies let an import report progress without testing whether anything shows it.
    void Start(int) override { }
    void Step() override { }
    void Finish() override { }
};

// Where a budget node keeps the image index its marking gave it.
constexpr int BudgetImageRole = Qt::UserRole + 1;

// The budget tree's two images: 0 an item, 1 the item marked for a new work.
QIcon BudgetNodeImage(int index)
{
    QPixmap image(12, 12);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(index == 1 ? QColor(40, 160, 60) : QColor(255, 255, 255));
    // The circle spans 1.5 to 10.5, so its one pixel outline covers pixels 1 to 10 and is not cut
    // off by the edge of the 12 pixel image.
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(image);
}

} // namespace

// Lays out the splitter as work panel, drawing area, resource panel. The other methods index
// splPanels->sizes() by that order (0, 1, 2), so changing it means changing them too. scbox and
// tmrProgfresh must exist before this is called; the timer is only connected here, not started.
void Tpertfm::BuildSidePanels(QBoxLayout &layout)
{
    splPanels = new QSplitter(Qt::Horizontal, this);
    splPanels->setObjectName(QStringLiteral("splPanels"));
    splPanels->setChildrenCollapsible(false);

    pgcWorkInf = new QTabWidget(splPanels);
    pgcWorkInf->setObjectName(QStringLiteral("pgcWorkInf"));
    gridWorktable = new TStringGridView(m_workGrid, pgcWorkInf);
    gridWorktable->setObjectName(QStringLiteral("gridWorktable"));
    gridWorktable->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWorktable->verticalHeader()->setDefaultSectionSize(20);
    gridWorktable->SetDrawCell(
        [this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) { DrawWorkGridCell(canvas, col, row, rect); });
    connect(gridWorktable, &QTableWidget::cellClicked, this, [this] { gridWorktableClick(); });
    connect(gridWorktable, &QTableWidget::cellDoubleClicked, this, [this] { gridWorktableDblClick(); });
    // Without tracking, cellEntered comes only while a mouse button is held, and the cursor would
    // not be reset on a plain move over the list.
    gridWorktable->setMouseTracking(true);
    connect(gridWorktable, &QTableWidget::cellEntered, this, [] { TPertCurSor::SetDefaultCursor(); });
    // A starting size only; FillWorkGrid lays out the real columns and rows once there is a
    // document.
    m_workGrid.SetColCount(3);
    m_workGrid.SetRowCount(2);
    gridWorktable->Sync();
    pgcWorkInf->addTab(gridWorktable, QStringLiteral("工作信息表"));

    auto *tabInput = new QWidget(pgcWorkInf);
    tabInput->setObjectName(QStringLiteral("tabInput"));
    auto *inputLayout = new QVBoxLayout(tabInput);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    opengcxxbut = new QToolButton(tabInput);
    opengcxxbut->setObjectName(QStringLiteral("opengcxxbut"));
    opengcxxbut->setToolTip(QStringLiteral("打开工程分项信息"));
    opengcxxbut->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    inputLayout->addWidget(opengcxxbut);
    Treegc = new QTreeWidget(tabInput);
    Treegc->setObjectName(QStringLiteral("Treegc"));
    Treegc->setHeaderHidden(true);
    Treegc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Treegc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Treegc->setDragEnabled(true);
    // A double click marks the node and collapses it; the view must not toggle it back.
    Treegc->setExpandsOnDoubleClick(false);
    // Mouse events of an item view arrive at its viewport, so the filter goes there and
    // eventFilter compares against the viewport, not the tree. Tracking brings in moves with no
    // button held, which eventFilter needs to lift a block left behind by a drag.
    Treegc->viewport()->installEventFilter(this);
    Treegc->viewport()->setMouseTracking(true);
    // Keyboard moves change the selection before the current node, clicks after it.
    connect(Treegc, &QTreeWidget::itemSelectionChanged, this, [this] { TreegcChange(); });
    // TreegcChange acts only on a node that is both current and selected, so whichever of the two
    // signals comes second finds the final state. Running twice for one click does no harm, since
    // the lists are rebuilt from scratch.
    connect(Treegc, &QTreeWidget::currentItemChanged, this, [this] { TreegcChange(); });
    connect(Treegc, &QTreeWidget::itemDoubleClicked, this, [this] { TreegcDblClick(); });
    // The nodes go with their records: a mark on one of them goes first.
    connect(Treegc->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The main window holds the mark, and the marked node may sit in another window's tree.
        // Only a mark in this tree is dropped; otherwise the pointer would outlive the node it
        // points to.
        if (m_mainWindow && m_mainWindow->GetMarkedBudgetNode()
            && m_mainWindow->GetMarkedBudgetNode()->treeWidget() == Treegc)
            m_mainWindow->SetMarkedBudgetNode(nullptr);
    });
    connect(opengcxxbut, &QToolButton::clicked, this, [this] { opengcxxbutClick(); });
    inputLayout->addWidget(Treegc, 1);
    listgc = MakeReportList(tabInput, "listgc", {QStringLiteral("工程量"), QStringLiteral("单位")}, {80, 100});
    listgc->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    inputLayout->addWidget(listgc);
    listzy = MakeReportList(tabInput, "listzy",
        {QStringLiteral("资源名称"), QStringLiteral("数量"), QStringLiteral("单位"), QStringLiteral("单价")},
        {100, 0, 60, 0});
    for (int column : {1, 2, 3})
        listzy->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    inputLayout->addWidget(listzy);
    pgcWorkInf->addTab(tabInput, QStringLiteral("导入信息"));
    pgcWorkInf->hide();

    // The two side panels join the splitter through their parent argument. Adding scbox between
    // their creation is what gives it index 1.
    splPanels->addWidget(scbox);

    pnlRight = new QWidget(splPanels);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto *rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pgcResInf = new QTabWidget(pnlRight);
    pgcResInf->setObjectName(QStringLiteral("pgcResInf"));
    auto *tabResConflict = new QWidget(pgcResInf);
    tabResConflict->setObjectName(QStringLiteral("tabResConflict"));
    auto *resLayout = new QVBoxLayout(tabResConflict);
    resLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    btnShowResConflict = new QToolButton(tabResConflict);
    btnShowResConflict->setObjectName(QStringLiteral("btnShowResConflict"));
    btnShowResConflict->setText(QStringLiteral("显示"));
    btnCloseResConflict = new QToolButton(tabResConflict);
    btnCloseResConflict->setObjectName(QStringLiteral("btnCloseResConflict"));
    btnCloseResConflict->setText(QStringLiteral("关闭"));
    lblConflicResCount = new QLabel(QStringLiteral("资源冲突数量为："), tabResConflict);
    lblConflicResCount->setObjectName(QStringLiteral("lblConflicResCount"));
    buttons->addWidget(btnShowResConflict);
    buttons->addWidget(btnCloseResConflict);
    buttons->addWidget(lblConflicResCount, 1);
    resLayout->addLayout(buttons);
    gridResConflict = new TStringGridView(m_resourceGrid, tabResConflict);
    gridResConflict->setObjectName(QStringLiteral("gridResConflict"));
    gridResConflict->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResConflict->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        DrawResourceGridCell(canvas, col, row, rect);
    });
    connect(gridResConflict, &QTableWidget::cellDoubleClicked, this, [this] { btnShowResConflictClick(); });
    resLayout->addWidget(gridResConflict, 1);
    pgcResInf->addTab(tabResConflict, QStringLiteral("资源表"));
    rightLayout->addWidget(pgcResInf);
    pnlRight->hide();
    connect(btnShowResConflict, &QToolButton::clicked, this, [this] { btnShowResConflictClick(); });
    connect(btnCloseResConflict, &QToolButton::clicked, this, [this] { btnCloseResConflictClick(); });

    // Only the drawing area takes up extra width when the window is resized; the side panels keep
    // theirs.
    splPanels->setStretchFactor(0, 0);
    splPanels->setStretchFactor(1, 1);
    splPanels->setStretchFactor(2, 0);
    layout.addWidget(splPanels);

    connect(tmrProgfresh, &QTimer::timeout, this, [this] { tmrProgfreshTimer(); });
}

// Leaves both panels hidden, even when LoadBudgetHandOff has shown the work panel on the way.
void Tpertfm::SetUpSidePanels()
{
    LoadBudgetHandOff();
    FillWorkGrid();
    HideWorkPanel();
    // This has to follow HideWorkPanel, which stores the panel's present width if it was showing
    // and would overwrite the value.
    m_workPanelWidth = SetUpWorkPanelWidth;
    pnlRight->hide();
}

// ---- work list ----

void Tpertfm::ShowWorkPanel()
{
    // The splitter squeezes a hidden panel; it opens as wide as it was, or at the
    // default when it had no width.
    const int width = m_workPanelWidth <= 2 ? WorkPanelWidth : m_workPanelWidth;
    // The panel is shown before the sizes are read, because a splitter reports 0 for a hidden
    // widget.
    pgcWorkInf->show();
    QList<int> sizes = splPanels->sizes();
    if (sizes[0] != width) {
        // The width is taken from the drawing area alone, so the resource panel stays as it is.
        // With sizes 100 and 900 and a width of 250 the total is 1000, giving 250 and 750.
        const int total = sizes[0] + sizes[1];
        sizes[0] = width;
        sizes[1] = std::max(0, total - width);
        splPanels->setSizes(sizes);
    }
    pgcWorkInf->setCurrentIndex(0);
}

void Tpertfm::HideWorkPanel()
{
    // isVisibleTo asks whether the panel itself was hidden, not whether the whole window is on
    // screen. Hiding an already hidden panel therefore leaves the remembered width alone.
    if (pgcWorkInf->isVisibleTo(this))
        m_workPanelWidth = pgcWorkInf->width();
    pgcWorkInf->hide();
}

bool Tpertfm::IsWorkPanelShown() const
{
    return pgcWorkInf->isVisibleTo(this) && splPanels->sizes().value(0) > 2;
}

bool Tpertfm::IsWorkTableActive() const
{
    return pgcWorkInf->currentIndex() == 0;
}

void Tpertfm::FillWorkGrid()
{
    if (!m_document)
        return;
    const TWorkgridCmd command;
    std::vector<TGanttShowData> columns;
    // Header and rows are filled from this one list, so that each value lands under its own title.
    m_header.GetGanttColumns(columns);
    const TListGanttEdgeRow &rows = m_header.GetGanttRows();
    // The columns may have changed since the last fill; rows of deleted works go,
    // so that no row shows a work that is no longer there.
    const int currentRow = m_workGrid.CurrentRow();
    command.FillHeader(&m_workGrid, columns);
    command.FillRows(&m_workGrid, rows, columns);
    // Filling may move the current row, so it is put back. Row 0 is the header and is not
    // restored, nor is a row past the new end: row 8 is dropped when only 6 rows are left.
    if (currentRow > 0 && currentRow < m_workGrid.RowCount())
        m_workGrid.SetCurrentCell(std::max(0, m_workGrid.CurrentCol()), currentRow);
    gridWorktable->Sync();
}

void Tpertfm::gridWorktableClick()
{
    Tedge *work = TWorkgridCmd().SelectWorkAtCurrentRow(m_workGrid, m_header);
    ScrollWorkIntoView(work);
    RepaintPaintBox();
    // DrawWorkGridCell colours the whole current row, so the old and the new row both need
    // repainting, not just the clicked cell.
    gridWorktable->viewport()->update();
}

void Tpertfm::gridWorktableDblClick()
{
    if (!m_document)
        return;
    Tedge *work = TWorkgridCmd().SelectWorkAtCurrentRow(m_workGrid, m_header);
    if (!work)
        return;
    // The work is edited in the document that holds it, which is looked up here and handed to
    // EditWork beside the window's own m_document.
    Tpertgra *workDocument = m_header.FindWorkDocument(work);
    // Only a real change refreshes the window and ends the edit; a cancelled dialog just falls
    // through to the repaint, which shows the new selection.
    if (workDocument && EditWork(*workDocument, *work) == TToolResult::Changed) {
        Refresh();
        EndEdit();
    }
    RepaintPaintBox();
}

TToolResult Tpertfm::EditWork(Tpertgra &workDocument, Tedge &work)
{
    TEditCmd editor;
    editor.SetDialogs(TProgramToolDialogs::Instance());
    return editor.EditWork(*m_document, workDocument, &work);
}

void Tpertfm::DrawWorkGridCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    // The current row's colour wins over the striping, which tints the odd rows.
    std::int32_t color = gridcolors::White;
    if (row == m_workGrid.CurrentRow())
        color = gridcolors::SkyBlue;
    else if (row % 2 == 1)
        color = colors::InfoBk;
    DrawGridCell(canvas, m_workGrid, col, row, rect, color);
    DrawGridFixedCell(canvas, m_workGrid, col, row, rect, colors::BtnFace);
}

// ---- budget import page ----

void Tpertfm::LoadBudgetHandOff()
{
    const TYusuanDbf budget(GetBudgetHandOffPath());
    if (!TYusuanDbf::IsHandoffFile(budget.Path()))
        return;
    // ImportBudget runs the function before it returns, so capturing the local by reference is
    // sound. The table is closed when the function ends.
    ImportBudget([&budget](TBudgetTree &tree, TImportProgress &progress) {
        const std::unique_ptr<tables::Table> table = budget.OpenDbfTable(budget.Path());
        budget.FillTreeFromDbf(table.get(), tree, progress);
    });
    ShowWorkPanel();
    // ShowWorkPanel selects the work list page, so the switch to the import page must come after
    // it.
    pgcWorkInf->setCurrentIndex(1);
}

void Tpertfm::opengcxxbutClick()
{
    notify::FileRequest request;
    request.name = QStringLiteral("opdlggc");
    request.filter = QStringLiteral("All(*.mdb;*.dbf)|*.mdb;*.dbf|mdb|*.mdb|dbf|*.dbf");
    const std::optional<QString> path = notify::chooseFile(request);
    if (!path)
        return;
    ImportBudget([&path](TBudgetTree &tree, TImportProgress &progress) {
        TYusuanDbf().ImportFile(*path, tree, progress);
    });
}

void Tpertfm::ImportBudget(const std::function<void(TBudgetTree &tree, TImportProgress &progress)> &import)
{
    // The import lets messages run; the window must not close under it.
    const QScopedValueRollback<bool> busy(m_busy, true);
    TBudgetTreeWidget tree(Treegc);
    TSilentProgress silent;
    // The silent progress stands in both when there is no main window and when the main window
    // returns none, so the import gets a valid object either way.
    const std::unique_ptr<TImportProgress> shown = m_mainWindow ? m_mainWindow->MakeImportProgress() : nullptr;
    try {
        import(tree, shown ? *shown : silent);
    } catch (const std::exception &) {
        // A database that fails while it is read ends the import; the tree stays.
    }
}

void Tpertfm::TreegcChange()
{
    QTreeWidgetItem *node = Treegc->currentItem();
    // A node without a record, or one that is current but not selected, leaves the lists showing
    // the last record instead of emptying them.
    const Tworkdata *record = node && node->isSelected() ? BudgetRecordOf(node) : nullptr;
    if (!record)
        return;
    listgc->setUpdatesEnabled(false);
    listzy->setUpdatesEnabled(false);
    listgc->clear();
    listzy->clear();
    auto *quantity = new QTreeWidgetItem(listgc, {FloatToStr(record->GetQuantity()), record->GetQuantityUnit()});
    quantity->setTextAlignment(1, Qt::AlignCenter);
    FillBudgetResourceList(*record);
    listgc->setUpdatesEnabled(true);
    listzy->setUpdatesEnabled(true);
}

void Tpertfm::FillBudgetResourceList(const Tworkdata &record)
{
    // The list is held in a local for the whole loop. If GetResList returns by value, calling
    // Lines() on it directly in the loop header could leave the loop running over a destroyed
    // object.
    const TWorkReslist lines = record.GetResList();
    for (const TWorkRes &line : lines.Lines()) {
        const TRecSource &resource = line.resource;
        // The order of the texts must match the titles given to listzy: name, quantity, unit, unit
        // price.
        auto *row = new QTreeWidgetItem(listzy,
            {resource.name, FloatToStr(resource.GetQuantity()), resource.unit, FloatToStr(resource.unitPrice)});
        for (int column : {1, 2, 3})
            row->setTextAlignment(column, Qt::AlignCenter);
    }
}

void Tpertfm::TreegcDblClick()
{
    QTreeWidgetItem *node = Treegc->currentItem();
    if (!node || !m_mainWindow)
        return;
    // The main window keeps a single mark, which may be in another project's tree. The old mark is
    // cleared before the new one is set, so a double click on the node already marked goes from 0
    // back to 1 and stays marked.
    if (QTreeWidgetItem *marked = m_mainWindow->GetMarkedBudgetNode())
        SetBudgetNodeImage(*marked, 0);
    m_mainWindow->SetMarkedBudgetNode(node);
    SetBudgetNodeImage(*node, 1);
    node->setExpanded(false);
    Treegc->viewport()->update();
}

void Tpertfm::SetBudgetNodeImage(QTreeWidgetItem &node, int index) const
{
    // The index is stored beside the icon because an icon cannot be read back as a number;
    // BudgetNodeImageIndex reads it from here.
    node.setData(0, BudgetImageRole, index);
    node.setIcon(0, BudgetNodeImage(index));
}

int Tpertfm::BudgetNodeImageIndex(const QTreeWidgetItem &node)
{
    // A node that never went through SetBudgetNodeImage has no value in this role, so the
    // conversion fails and the answer is -1, distinct from 0 for an unmarked image.
    bool ok = false;
    const int index = node.data(0, BudgetImageRole).toInt(&ok);
    return ok ? index : -1;
}

void Tpertfm::TreegcMouseDown()
{
    // This is a flag, not a counter: the press and the double click may both set it, and one
    // release clears it.
    Treegc->setUpdatesEnabled(false);
}

void Tpertfm::TreegcMouseUp()
{
    Treegc->setUpdatesEnabled(true);
}

bool Tpertfm::eventFilter(QObject *watched, QEvent *event)
{
    if (Treegc && watched == Treegc->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            TreegcMouseDown();
            break;
        case QEvent::MouseButtonRelease:
            TreegcMouseUp();
            break;
        case QEvent::MouseMove:
            // A drag takes the release away from the tree: the next plain move ends the block.
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton && !Treegc->updatesEnabled())
                TreegcMouseUp();
            break;
        default:
            break;
        }
    }
    // The event is passed on in all cases, so the tree still does its own selecting, dragging and
    // double click handling.
    return QWidget::eventFilter(watched, event);
}

// ---- scrolling and finding ----

void Tpertfm::ScrollWorkIntoView(Tedge *work)
{
    // Each view mode below gives the work's bounds before zooming; they are then zoomed and
    // compared with the visible area. Callers may pass null, as a click on a row without a work
    // does.
    if (!work || !m_document)
        return;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double fixed = 0.0;
    // Only the Gantt view sets fixed, the width of the columns at the left that the work must not
    // end up behind. In the other views it stays 0.
    if (m_document->GetViewMode() == TViewMode::Gantt) {
        TRectdb rect;
        if (!m_header.GetGanttRowRect(m_document->GetGantt().GetRowIndexOfEdge(work), rect))
            return;
        rect.GetBounds(left, top, right, bottom);
        double fixedHeight = 0.0;
        GetFixedColumnsSize(fixed, fixedHeight);
    } else if (m_document->GetViewMode() == TViewMode::SingleCodeNetwork) {
        // The single-code network shows the work as its box.
        const TAovVertex *box = TAovPert::FindVertexOfWork(m_document->GetAovPert().GetBoxes(), work->GetWorkData());
        if (!box)
            return;
        double x = 0.0;
        double y = 0.0;
        box->GetCenter(x, y);
        // Box positions are in millimetres around the centre: a centre at 50 with a width of 20
        // gives edges at 40 and 60, which are then turned into pixels.
        left = MmToScreenPixels(x - box->GetPos().width / 2.0);
        right = MmToScreenPixels(x + box->GetPos().width / 2.0);
        top = MmToScreenPixels(y - box->GetPos().height / 2.0);
        bottom = MmToScreenPixels(y + box->GetPos().height / 2.0);
    } else {
        TPosition2D p2, p3, p4, p5;
        work->GetLinePoints(p2, p3, p4, p5);
        double radiusX = 0.0;
        double radiusY = 0.0;
        m_document->GetNodeRadius(radiusX, radiusY);
        left = p2.x;
        right = p5.x;
        top = p3.y - radiusX;
        bottom = p3.y + radiusY;
    }
    // Scroll bar values are in zoomed pixels, so both corners are zoomed before they are compared
    // with them.
    TPertDrawMode mode;
    mode.zoomX = m_zoom;
    mode.zoomY = m_zoom;
    mode.ApplyZoom(left, top);
    mode.ApplyZoom(right, bottom);
    const int boxWidth = scbox->width();
    const int boxHeight = scbox->height();
    int bandWidth = 0;
    int band = 0;
    GetTopBandSize(bandWidth, band);

    QScrollBar *horizontal = GetHorizontalScrollBar();
    QScrollBar *vertical = GetVerticalScrollBar();
    int x = horizontal->value();
    // A work that fits is moved only as far as needed. With a box 800 wide, x at 0 and a work from
    // 900 to 1000, the right edge passes 775, so x becomes 225 and leaves a margin of 25. The left
    // edge is tested last and so wins if both cannot be met.
    if (std::trunc(right - left) < boxWidth) {
        if (right > boxWidth + x - 25)
            x = int(right - boxWidth + 25);
        if (std::trunc(left - fixed) < x)
            x = int(std::trunc(left - fixed)) - 5;
    } else {
        // A work as wide as the box or wider is centred: from 200 to 1400 in a box of 800 gives
        // 800 - 400 = 400.
        x = int((left + right) / 2 - boxWidth / 2.0);
    }
    // Vertically the top is tested last, so a work taller than the box shows its top, clear of the
    // band. With a box 600 high, y at 0 and a bottom at 900, y becomes 325.
    int y = vertical->value();
    if (y + boxHeight - 25 < bottom)
        y = int(bottom - boxHeight + 25);
    if (std::trunc(top - band) < y)
        y = int(std::trunc(top - band)) - 25;
    // The margins can push x or y below 0 or past the end; the scroll bars clamp the value to
    // their range.
    horizontal->setValue(x);
    vertical->setValue(y);
    RepaintPaintBox();
}

int Tpertfm::FindAndSelectWork(const QString &text, int startRow)
{
    if (!m_document)
        return -1;
    // The result is the Gantt row, counted from 0 without a header, or -1 when there is no
    // document or no match.
    int index = -1;
    Tedge *work = m_header.GetGanttRows().FindNextWork(text, startRow, index);
    if (!work)
        return -1;
    SetSelection(*m_document, {work});
    // The work list's rows follow the Gantt rows below its header row.
    if (index + 1 < m_workGrid.RowCount()) {
        // Gantt row 4 is grid row 5. The column is kept but moved out of the fixed columns. The
        // row count test covers a work list that has not been filled to match the Gantt rows.
        m_workGrid.SetCurrentCell(std::max(m_workGrid.FixedCols(), m_workGrid.CurrentCol()), index + 1);
        gridWorktable->Sync();
    }
    ScrollWorkIntoView(work);
    return index;
}

// ---- resource panel ----

void Tpertfm::ShowResourceConflicts()
{
    if (!m_document)
        return;
    // As with the work panel, the sizes are read only after showing. The space again comes from
    // the drawing area, never below 0, and the left panel keeps its width.
    pnlRight->show();
    QList<int> sizes = splPanels->sizes();
    const int total = sizes[1] + sizes[2];
    sizes[2] = ResourcePanelWidth;
    sizes[1] = std::max(0, total - ResourcePanelWidth);
    splPanels->setSizes(sizes);
    pgcResInf->setCurrentIndex(0);
    // The order matters: the allocation list is rebuilt from the used and the conflicting
    // resources, then written to the grid, and only then does FillResourceConflictGrid work on
    // that grid and return the count.
    std::vector<TRecSource> allocated;
    m_document->CollectWorkResources(allocated);
    std::vector<TRecSource> conflicts;
    m_document->GetConflictResources(conflicts);
    m_document->RebuildAllocationList(allocated, conflicts);
    m_document->GetAllocation().FillGrid(m_resourceGrid);
    const int count = FillResourceConflictGrid(*m_document, m_resourceGrid);
    lblConflicResCount->setText(QStringLiteral("资源冲突数量为：") + QString::number(count));
    gridResConflict->Sync();
    if (m_resourceGrid.RowCount() > 1) {
        // Row 1 is the first below the header. It is made current first because
        // btnShowResConflictClick works on the current row.
        m_resourceGrid.SetCurrentCell(std::max(0, m_resourceGrid.CurrentCol()), 1);
        gridResConflict->Sync();
        btnShowResConflictClick();
    }
    // This also covers a table with no resource rows, where btnShowResConflictClick is not
    // reached.
    RecalculateAndRefresh();
}

bool Tpertfm::IsResourcePanelShown() const
{
    return pnlRight->isVisibleTo(this);
}

void Tpertfm::btnShowResConflictClick()
{
    // The last column is a marker read by DrawResourceGridCell: -1 for a row not shown, otherwise
    // the row's index without the header. All rows are reset first so that at most one stays
    // marked; choosing row 3 writes 2 there.
    const int last = m_resourceGrid.ColCount() - 1;
    for (int row = 1; row < m_resourceGrid.RowCount(); ++row)
        m_resourceGrid.SetCell(last, row, QString::number(-1));
    const int current = m_resourceGrid.CurrentRow();
    if (current >= 1 && current < m_resourceGrid.RowCount())
        m_resourceGrid.SetCell(last, current, QString::number(current - 1));
    gridResConflict->Sync();
    if (!m_document)
        return;
    m_document->ClearCurrentResource();
    std::vector<TRecSource> library;
    m_document->GetResourceLibrary().GetRecSources(library);
    // The header row, no current row or an empty resource library leaves the document with no
    // current resource, and nothing is recalculated here.
    if (current > 0 && !library.empty()) {
        m_document->SetCurrentResource(m_document->GetAllocation().GetRowResource(current));
        RecalculateAndRefresh();
    }
}

void Tpertfm::btnCloseResConflictClick()
{
    // The current resource is cleared before recalculating, so the drawing no longer reflects it
    // once the panel is gone. Without a document the panel is still hidden.
    if (m_document) {
        m_document->ClearCurrentResource();
        RecalculateAndRefresh();
    }
    pnlRight->hide();
}

void Tpertfm::DrawResourceGridCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    if (m_resourceGrid.IsFixedRow(row) || m_resourceGrid.IsFixedCol(col)) {
        DrawGridFixedCell(canvas, m_resourceGrid, col, row, rect, colors::BtnFace);
        return;
    }
    bool isNumber = false;
    // toInt gives 0 for empty or other text, which would pass for a marked row, so the flag has to
    // be tested as well. The marked colour comes before the current row's, and that before the
    // stripes.
    const int shown = m_resourceGrid.Cell(m_resourceGrid.ColCount() - 1, row).toInt(&isNumber);
    std::int32_t color = gridcolors::White;
    if (isNumber && shown >= 0)
        color = MoneyGreen;
    else if (col == 0 && row == m_resourceGrid.CurrentRow())
        color = gridcolors::SkyBlue;
    else if (row % 2 == 1)
        color = colors::InfoBk;
    DrawGridCell(canvas, m_resourceGrid, col, row, rect, color);
}

void Tpertfm::RefreshSidePanels()
{
    if (!m_document)
        return;
    // Filling is skipped while the list is hidden or the import page is in front.
    if (IsWorkPanelShown() && IsWorkTableActive())
        FillWorkGrid();
    if (IsResourcePanelShown()) {
        // Unlike ShowResourceConflicts, this does not rebuild the allocation list; it only brings
        // the conflict figures in the existing rows up to date.
        const int count = FillResourceConflictGrid(*m_document, m_resourceGrid);
        lblConflicResCount->setText(QStringLiteral("资源冲突数量为：") + QString::number(count));
        gridResConflict->Sync();
    }
}

// ---- timer, activation, closing ----

void Tpertfm::tmrProgfreshTimer()
{
    // The pauses below let events run, so a timer still going could fire again inside this handler
    // and stack up progress windows.
    tmrProgfresh->stop();
    if (m_document && m_header.IsVanguardLineShown()) {
        TfmProgress progress(nullptr);
        progress.setWindowTitle(QStringLiteral("正在定时读取完成情况..."));
        progress.setMaximum(3);
        progress.show();
        m_document->SetVanguardDate(datetime::now());
        RecalculateAndRefresh();
        // The steps add up to 3, the maximum set above, and each is held for a second, so the
        // window stays up for about three seconds after the recalculation.
        for (int steps : {0, 1, 2}) {
            progress.StepBy(steps);
            PauseForProgress(1000);
        }
    }
    // Restarted whether or not anything was updated, with the interval unchanged; the next period
    // counts from here, not from the last timeout.
    tmrProgfresh->start();
}

void Tpertfm::PauseForProgress(int milliseconds)
{
    PauseOnWindowThread(milliseconds);
}

bool Tpertfm::event(QEvent *event)
{
    // A window inside an MDI area learns of activation from its subwindow, so a new parent means
    // following that one instead. WindowActivate counts only while this is a window of its own,
    // which avoids handling one activation twice.
    if (event->type() == QEvent::ParentChange)
        FollowSubWindowActivation();
    else if (event->type() == QEvent::WindowActivate && isWindow())
        FormActivate();
    return QWidget::event(event);
}

void Tpertfm::FollowSubWindowActivation()
{
    // The old connection goes first, so that a window moved to another parent does not still react
    // to the former one. Before the first connection this does nothing.
    disconnect(m_subWindowActivation);
    auto *child = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!child)
        return;
    m_subWindowActivation = connect(
        child, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            // The signal also comes for maximising and minimising. Only a change from inactive to
            // active counts: maximising a window that is already active has the flag on both sides
            // and is ignored.
            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                FormActivate();
        });
}

void Tpertfm::FormActivate()
{
    CloseCoverWindow();
    // The resource Gantt is a mode of its own beside the view mode, so it is asked for first and
    // takes precedence.
    if (m_document && m_mainWindow) {
        m_mainWindow->SwitchView(
            m_document.get(), m_document->IsResourceGanttMode() ? TViewMode::ResourceGantt : m_document->GetViewMode());
        // The status line shows this project's dates, not those of the window before.
        ShowStatusTexts(nullptr, m_document.get());
    }
}

void Tpertfm::FormClose()
{
    // The history must have finished its work before the document it may be using is let go.
    m_history.WaitUntilIdle();
    // Clearing resets the tree's model, which drops a mark on one of its nodes through the handler
    // set in BuildSidePanels. That needs the main window, so it comes before ForgetProjectWindow.
    Treegc->clear();
    SetDocument(nullptr);
    m_hoverTool.reset();
    if (m_mainWindow)
        m_mainWindow->ForgetProjectWindow();
}
