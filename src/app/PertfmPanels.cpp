// The project window's side panels (the work list with the budget import page on
// the left, the resource allocation list on the right), its progress timer, its
// activation and its closing.

#include "app/PertMainTools.h"
#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "app/ProgramToolDialogs.h"
#include "app/WorkgridCmd.h"
#include "dialogs/settings/FmProgress.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/Rectdb.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/SystemColors.h"
#include "tools/EditCmd.h"
#include "tools/PertCurSor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr int WorkPanelWidth = 210;
constexpr int ResourcePanelWidth = 350;
constexpr std::int32_t MoneyGreen = 0xC0DCC0;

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

// The day number of the local clock, as the vanguard date keeps it.
double NowAsDayNumber()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return double(epoch.msecsTo(now)) / 86400000.0;
}

// Keeps the window thread answering events during a pause.
void PauseOnWindowThread(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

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
    gridWorktable->setMouseTracking(true);
    connect(gridWorktable, &QTableWidget::cellEntered, this, [] { TPertCurSor::SetDefaultCursor(); });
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
    inputLayout->addWidget(opengcxxbut);
    Treegc = new QTreeWidget(tabInput);
    Treegc->setObjectName(QStringLiteral("Treegc"));
    Treegc->setHeaderHidden(true);
    Treegc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Treegc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Treegc->setDragEnabled(true);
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

    splPanels->setStretchFactor(0, 0);
    splPanels->setStretchFactor(1, 1);
    splPanels->setStretchFactor(2, 0);
    layout.addWidget(splPanels);

    connect(tmrProgfresh, &QTimer::timeout, this, [this] { tmrProgfreshTimer(); });
}

// ---- work list ----

void Tpertfm::ShowWorkPanel()
{
    pgcWorkInf->show();
    QList<int> sizes = splPanels->sizes();
    if (sizes[0] <= 2) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = WorkPanelWidth;
        sizes[1] = std::max(0, total - WorkPanelWidth);
        splPanels->setSizes(sizes);
    }
    pgcWorkInf->setCurrentIndex(0);
}

void Tpertfm::HideWorkPanel()
{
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
    m_header.GetGanttColumns(columns);
    const TListGanttEdgeRow &rows = m_header.GetGanttRows();
    // The columns may have changed since the last fill; rows of deleted works go,
    // so that no row shows a work that is no longer there.
    const int currentRow = m_workGrid.CurrentRow();
    command.FillHeader(&m_workGrid, columns);
    command.FillRows(&m_workGrid, rows, columns);
    if (currentRow > 0 && currentRow < m_workGrid.RowCount())
        m_workGrid.SetCurrentCell(std::max(0, m_workGrid.CurrentCol()), currentRow);
    gridWorktable->Sync();
}

void Tpertfm::gridWorktableClick()
{
    Tedge *work = TWorkgridCmd().SelectWorkAtCurrentRow(m_workGrid, m_header);
    ScrollWorkIntoView(work);
    RepaintPaintBox();
    gridWorktable->viewport()->update();
}

void Tpertfm::gridWorktableDblClick()
{
    if (!m_document)
        return;
    Tedge *work = TWorkgridCmd().SelectWorkAtCurrentRow(m_workGrid, m_header);
    if (!work)
        return;
    Tpertgra *workDocument = m_header.FindWorkDocument(work);
    if (workDocument && EditWork(*workDocument, *work) == 1) {
        Refresh();
        PushSnapshot();
    }
    RepaintPaintBox();
}

int Tpertfm::EditWork(Tpertgra &workDocument, Tedge &work)
{
    TEditCmd editor;
    editor.SetDialogs(TProgramToolDialogs::Instance());
    return editor.EditWork(*m_document, workDocument, &work);
}

void Tpertfm::DrawWorkGridCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    std::int32_t color = gridcolors::White;
    if (row == m_workGrid.CurrentRow())
        color = gridcolors::SkyBlue;
    else if (row % 2 == 1)
        color = colors::InfoBk;
    DrawGridCell(canvas, m_workGrid, col, row, rect, color);
    DrawGridFixedCell(canvas, m_workGrid, col, row, rect, colors::BtnFace);
}

// ---- scrolling and finding ----

void Tpertfm::ScrollWorkIntoView(Tedge *work)
{
    if (!work || !m_document)
        return;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double fixed = 0.0;
    if (m_document->GetViewMode() == 0) {
        TRectdb rect;
        if (!m_header.GetGanttRowRect(m_document->GetGantt().GetRowIndexOfEdge(work), rect))
            return;
        rect.GetBounds(left, top, right, bottom);
        double fixedHeight = 0.0;
        GetFixedColumnsSize(fixed, fixedHeight);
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
    if (std::trunc(right - left) < boxWidth) {
        if (right > boxWidth + x - 25)
            x = int(right - boxWidth + 25);
        if (std::trunc(left - fixed) < x)
            x = int(std::trunc(left - fixed)) - 5;
    } else {
        x = int((left + right) / 2 - boxWidth / 2.0);
    }
    int y = vertical->value();
    if (y + boxHeight - 25 < bottom)
        y = int(bottom - boxHeight + 25);
    if (std::trunc(top - band) < y)
        y = int(std::trunc(top - band)) - 25;
    horizontal->setValue(x);
    vertical->setValue(y);
    RepaintPaintBox();
}

int Tpertfm::FindAndSelectWork(const QString &text, int startRow)
{
    if (!m_document)
        return -1;
    int index = -1;
    if (Tedge *work = m_header.GetGanttRows().FindNextWork(text, startRow, index)) {
        SetSelection(*m_document, {work});
        ScrollWorkIntoView(work);
    }
    return index;
}

// ---- resource panel ----

void Tpertfm::ShowResourceConflicts()
{
    if (!m_document)
        return;
    pnlRight->show();
    QList<int> sizes = splPanels->sizes();
    const int total = sizes[1] + sizes[2];
    sizes[2] = ResourcePanelWidth;
    sizes[1] = std::max(0, total - ResourcePanelWidth);
    splPanels->setSizes(sizes);
    pgcResInf->setCurrentIndex(0);
    std::vector<TRecSource> allocated;
    m_document->CollectWorkResources(allocated);
    std::vector<TRecSource> conflicts;
    m_document->GetConflictResources(conflicts);
    m_document->allocation.RebuildList(m_document->resourceLibrary, allocated, conflicts);
    m_document->allocation.FillGrid(m_resourceGrid);
    const int count = FillResourceConflictGrid(*m_document, m_resourceGrid);
    lblConflicResCount->setText(QStringLiteral("资源冲突数量为：") + QString::number(count));
    gridResConflict->Sync();
    if (m_resourceGrid.RowCount() > 1) {
        m_resourceGrid.SetCurrentCell(std::max(0, m_resourceGrid.CurrentCol()), 1);
        gridResConflict->Sync();
        btnShowResConflictClick();
    }
    RecalculateAndRefresh();
}

bool Tpertfm::IsResourcePanelShown() const
{
    return pnlRight->isVisibleTo(this);
}

void Tpertfm::btnShowResConflictClick()
{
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
    m_document->resourceLibrary.GetRecSources(library);
    if (current > 0 && !library.empty()) {
        m_document->SetCurrentResource(m_document->allocation.GetRowResource(current));
        RecalculateAndRefresh();
    }
}

void Tpertfm::btnCloseResConflictClick()
{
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
    if (IsWorkPanelShown() && IsWorkTableActive())
        FillWorkGrid();
    if (IsResourcePanelShown()) {
        const int count = FillResourceConflictGrid(*m_document, m_resourceGrid);
        lblConflicResCount->setText(QStringLiteral("资源冲突数量为：") + QString::number(count));
        gridResConflict->Sync();
    }
}

// ---- timer, activation, closing ----

void Tpertfm::tmrProgfreshTimer()
{
    tmrProgfresh->stop();
    if (m_document && m_header.IsVanguardLineShown()) {
        TfmProgress progress(nullptr);
        progress.setWindowTitle(QStringLiteral("正在定时读取完成情况..."));
        progress.setMaximum(3);
        progress.show();
        m_document->SetVanguardDate(NowAsDayNumber());
        RecalculateAndRefresh();
        for (int steps : {0, 1, 2}) {
            progress.StepBy(steps);
            PauseOnWindowThread(1000);
        }
    }
    tmrProgfresh->start();
}

void Tpertfm::FormActivate()
{
    CloseCoverWindow();
    if (m_document && m_mainWindow)
        m_mainWindow->SwitchView(m_document.get(), m_document->IsResourceGanttMode() ? 7 : m_document->GetViewMode());
}

void Tpertfm::FormClose()
{
    m_history.WaitUntilIdle();
    Treegc->clear();
    SetDocument(nullptr);
    m_hoverTool.reset();
    if (m_mainWindow)
        m_mainWindow->ForgetProjectWindow();
}
