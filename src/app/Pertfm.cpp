#include "app/Pertfm.h"

#include "app/PertfmHost.h"
#include "app/PertfmPopup.h"
#include "app/ProgramToolDialogs.h"
#include "dialogs/work/Fenzushuomingfm.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertInifile.h"
#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/BusyCursor.h"
#include "platform/DateTimeText.h"
#include "platform/Notify.h"
#include "platform/PainterCanvas.h"
#include "tools/PertCurSor.h"
#include "tools/SetpertCommand.h"
#include "tools/ToolRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double MinZoom = 0.00001;
constexpr double MaxZoom = 200.0;
constexpr int ScrollSmallChange = 16;
constexpr int ScrollLargeChange = 50;
constexpr int ScrollPageSize = 30;
// Auto-scroll starts this close to an edge of the scroll box.
constexpr int AutoScrollMargin = 40;
// A Ctrl wheel zoom waits until two notches have come.
constexpr int WheelZoomThreshold = 239;

TPCStateCmd::ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TPCStateCmd::ShiftState shift;
    shift.shift = modifiers.testFlag(Qt::ShiftModifier);
    shift.ctrl = modifiers.testFlag(Qt::ControlModifier);
    shift.left = buttons.testFlag(Qt::LeftButton);
    shift.right = buttons.testFlag(Qt::RightButton);
    shift.middle = buttons.testFlag(Qt::MiddleButton);
    return shift;
}

TPCStateCmd::Button ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return TPCStateCmd::Button::Right;
    case Qt::MiddleButton:
        return TPCStateCmd::Button::Middle;
    default:
        return TPCStateCmd::Button::Left;
    }
}

// The window's scroll bars as panning sees them.
class TScrollBarLink : public TPanScrollBar
{
public:
    explicit TScrollBarLink(QScrollBar *bar)
        : m_bar(bar)
    { }
    bool IsVisible() const override { return m_bar->isVisibleTo(m_bar->parentWidget()); }
    int GetPosition() const override { return m_bar->value(); }
    void SetPosition(int position) override { m_bar->setValue(position); }

private:
    QScrollBar *m_bar;
};

QString ShortDateText(double date)
{
    return datetimetext::format(date, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---- scroll box and paint box ----

TPertScrollBox::TPertScrollBox(Tpertfm *owner, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_owner(owner)
{
}

bool TPertScrollBox::viewportEvent(QEvent *event)
{
    // The viewport only holds the paint box; wheel events are the box's own.
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TPertScrollBox::scrollContentsBy(int, int)
{
    // Scroll positions move the paint box (Scrlbr_HChange, Scrlbr_VChange); nothing else scrolls.
}

void TPertScrollBox::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    const TPCStateCmd::ShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    m_owner->scboxMouseWheel(delta);
    if (delta < 0)
        m_owner->scboxMouseWheelDown(shift);
    else
        m_owner->scboxMouseWheelUp(shift);
    event->accept();
}

void TPertScrollBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The paint box covers the scroll box however large it grows, so the view and
    // the tools' hints reach its edges. The viewport also resizes when a bar shows
    // or hides; the scroll box, and so the paint box, stays as it is then.
    const QWidget *paintBox = m_owner->paintbox;
    if (paintBox->width() < width() || paintBox->height() < height())
        m_owner->SetPaintBoxSize(m_owner->m_pageWidth, m_owner->m_pageHeight);
    m_owner->m_paintPending = true;
}

TPertPaintBox::TPertPaintBox(Tpertfm *owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPertPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_owner->ShowBackBufferOnWidget(painter);
}

void TPertPaintBox::mousePressEvent(QMouseEvent *event)
{
    m_owner->paintboxMouseDown(
        event->button(), ShiftStateOf(event->modifiers(), event->buttons()), event->position().toPoint());
}

void TPertPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    m_owner->paintboxMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), event->position().toPoint());
}

void TPertPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The released button is no longer in buttons(); the state still names it.
    Qt::MouseButtons buttons = event->buttons() | event->button();
    m_owner->paintboxMouseUp(event->button(), ShiftStateOf(event->modifiers(), buttons), event->position().toPoint());
}

void TPertPaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // As on the platform the double click comes first and the second press after it.
    if (event->button() == Qt::LeftButton)
        m_owner->paintboxDblClick();
    mousePressEvent(event);
}

void TPertPaintBox::leaveEvent(QEvent *)
{
    m_owner->paintboxMouseLeave();
}

// ---- the window ----

Tpertfm::Tpertfm(TPertfmHost *mainWindow, std::unique_ptr<Tpertgra> document, QWidget *parent)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
    , m_header(nullptr)
{
    setObjectName(QStringLiteral("pertfm"));
    setWindowTitle(QStringLiteral("进度图"));

    scbox = new TPertScrollBox(this, this);
    scbox->setObjectName(QStringLiteral("scbox"));
    scbox->setFrameShape(QFrame::NoFrame);
    scbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QScrollBar *bar : {scbox->horizontalScrollBar(), scbox->verticalScrollBar()}) {
        bar->setSingleStep(ScrollSmallChange);
        bar->setPageStep(ScrollLargeChange);
        bar->setRange(0, ScrollPageSize);
    }
    scbox->horizontalScrollBar()->setObjectName(QStringLiteral("Scrlbr_H"));
    scbox->verticalScrollBar()->setObjectName(QStringLiteral("Scrlbr_V"));
    connect(scbox->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrlbr_HChange(); });
    connect(scbox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrlbr_VChange(); });

    paintbox = new TPertPaintBox(this, scbox->viewport());
    paintbox->setObjectName(QStringLiteral("paintbox"));

    pertppmenu = new QMenu(this);
    pertppmenu->setObjectName(QStringLiteral("pertppmenu"));
    m_popup = std::make_unique<TPertfmPopup>(*this, *pertppmenu);

    tmrProgfresh = new QTimer(this);
    tmrProgfresh->setObjectName(QStringLiteral("tmrProgfresh"));
    tmrExcelImport = new QTimer(this);
    tmrExcelImport->setObjectName(QStringLiteral("tmrExcelImport"));
    tmrExcelImport->setInterval(60000);
    connect(tmrExcelImport, &QTimer::timeout, this, [this] { tmrExcelImportTimer(); });
    tmrAutoSave = new QTimer(this);
    tmrAutoSave->setObjectName(QStringLiteral("tmrAutoSave"));
    tmrAutoSave->setInterval(1000);
    connect(tmrAutoSave, &QTimer::timeout, this, [this] { AutoSaveIfDue(); });
    tmrAutoSave->start();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildSidePanels(*layout);

    // Page sizes are measured on the paint box's canvas, so it exists from the start.
    PrepareBackBuffer();
    SetDocument(std::move(document));
    SetUp();
}

Tpertfm::~Tpertfm()
{
    // Tools may hold pointers into the document: the hover tool goes and the main
    // window's tool forgets its gesture first. The controls go before the members
    // their events read.
    DropTools();
    // Emptying the budget tree as it goes signals the window, which is half gone then.
    Treegc->disconnect(this);
    Treegc->model()->disconnect(this);
    delete pertppmenu;
    pertppmenu = nullptr;
    m_popup.reset();
    delete scbox;
    scbox = nullptr;
    paintbox = nullptr;
    m_backCanvas.reset();
}

void Tpertfm::SetUp()
{
    m_showTopScale = false;
    m_busy = false;
    m_hoverTool.reset();
    SetZoom(100.0);
    m_wheelDelta = 0;
    paintbox->setGeometry(0, 0, 0, 0);
    SetUpSidePanels();
    StartProgressTimer();
}

void Tpertfm::tmrExcelImportTimer()
{
    tmrExcelImport->stop();
    // A closed window keeps its timer until the platform frees it. A tick that read
    // the same values changes nothing and leaves the project unmarked.
    if (m_document) {
        RunEdit([this] {
            if (m_document->GetGantt().UpdateFromExcelLink(*m_document))
                RecalculateAndRefresh();
        });
    }
    tmrExcelImport->start();
}

void Tpertfm::StartProgressTimer()
{
    const std::int32_t minutes = TPertInifile::ReadProgressRefreshTime();
    tmrProgfresh->stop();
    if (minutes > 0) {
        tmrProgfresh->setInterval(int(std::min<std::int64_t>(std::int64_t(minutes) * 60000, INT32_MAX)));
        tmrProgfresh->start();
    }
}

bool Tpertfm::CloseQuery()
{
    if (m_busy)
        return false;
    if (!m_document || !m_document->IsModified())
        return true;
    const notify::Answer answer = notify::show(QStringLiteral("是否保存") + windowTitle() + QStringLiteral("?"),
        QStringLiteral("退出"), notify::Icon::Question, notify::Buttons::YesNoCancel);
    switch (answer) {
    case notify::Answer::Yes:
        // A cancelled save dialog or a failed write keeps the changes and the window.
        return m_mainWindow && m_mainWindow->SaveDocument(m_header);
    case notify::Answer::No:
        return true;
    default:
        return false;
    }
}

void Tpertfm::closeEvent(QCloseEvent *event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void Tpertfm::DropTools()
{
    m_hoverTool.reset();
    m_hoveredWork = nullptr;
    if (CPertCommand *tool = GetCurrentTool())
        tool->Reset();
}

void Tpertfm::SetDocument(std::unique_ptr<Tpertgra> document)
{
    // A gesture under way may point at nodes and works of the old document.
    DropTools();
    DropDeferredTiles();
    // The new document measures much of what the old one did.
    if (document && m_document)
        document->TakeMeasuringOf(*m_document);
    std::unique_ptr<Tpertgra> old = std::exchange(m_document, std::move(document));
    m_header = TPertHeader(m_document.get());
    if (!old)
        return;
    // Nothing of the window points into the old document now: the tools, the header
    // and the waiting tiles let go of it, and the caches are drawn again from the
    // new one before the next paint. Its pass reads it on another thread; once that
    // has ended, only the disposer's thread touches it.
    old->WaitForGeometryPass();
    m_replaced.Dispose(std::move(old));
}

std::unique_ptr<Tpertgra> Tpertfm::TakeDocument()
{
    DropTools();
    DropDeferredTiles();
    m_header = TPertHeader(nullptr);
    return std::move(m_document);
}

void Tpertfm::SetHoverTool(std::unique_ptr<CPertCommand> tool)
{
    m_hoverTool = std::move(tool);
}

CPertCommand *Tpertfm::GetCurrentTool() const
{
    return m_mainWindow ? m_mainWindow->GetCurrentTool() : nullptr;
}

CPertCommand *Tpertfm::GetActiveTool() const
{
    return m_hoverTool ? m_hoverTool.get() : GetCurrentTool();
}

bool Tpertfm::HasToolView() const
{
    return m_document && m_document->GetViewMode() != TViewMode::ResourceChart;
}

QScrollBar *Tpertfm::GetHorizontalScrollBar() const
{
    return scbox->horizontalScrollBar();
}

QScrollBar *Tpertfm::GetVerticalScrollBar() const
{
    return scbox->verticalScrollBar();
}

// ---- coordinates and zoom ----

TPosition2D Tpertfm::ScreenToWorld(const TPosition2D &point) const
{
    TPertDrawMode mode;
    mode.zoomX = m_zoom;
    mode.zoomY = m_zoom;
    double x = point.x;
    double y = point.y;
    mode.RemoveZoom(x, y);
    return {x, y};
}

TPosition2D Tpertfm::WorldToScreen(const TPosition2D &point) const
{
    TPertDrawMode mode;
    mode.zoomX = m_zoom;
    mode.zoomY = m_zoom;
    double x = point.x;
    double y = point.y;
    mode.ApplyZoom(x, y);
    return {std::trunc(x), std::trunc(y)};
}

void Tpertfm::SetZoom(double percent)
{
    if (std::isnan(percent))
        percent = 100.0;
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
}

void Tpertfm::ZoomTo100At(const TPosition2D &point)
{
    ApplyZoomStep(point, 100.0);
}

void Tpertfm::ZoomInAt(const TPosition2D &point)
{
    if (m_zoom >= MaxZoom)
        return;
    ApplyZoomStep(point, m_zoom + 5.0);
    if (m_mainWindow)
        m_mainWindow->SetZoomButtonDown(false);
}

void Tpertfm::ZoomOutAt(const TPosition2D &point)
{
    const bool fits = paintbox->width() <= scbox->width() && paintbox->height() <= scbox->height();
    if (fits && m_zoom <= 100.0)
        return;
    ApplyZoomStep(point, m_zoom - 5.0);
    if (m_mainWindow)
        m_mainWindow->SetZoomButtonDown(false);
}

void Tpertfm::ApplyZoomStep(const TPosition2D &point, double zoom)
{
    const TPosition2D before = WorldToScreen(point);
    SetZoom(zoom);
    const TPosition2D after = WorldToScreen(point);
    // The bars clamp to the range they have before the paint box is resized.
    QScrollBar *h = GetHorizontalScrollBar();
    QScrollBar *v = GetVerticalScrollBar();
    h->setValue(int(h->value() + (after.x - before.x)));
    v->setValue(int(v->value() + (after.y - before.y)));
    double width = 0.0;
    double height = 0.0;
    GetPageSizePixels(width, height);
    SetPaintBoxSize(width, height);
    RepaintPaintBox();
}

void Tpertfm::GetPageSizePixels(double &width, double &height) const
{
    width = 0.0;
    height = 0.0;
    if (!m_document)
        return;
    const TLcCanvas *canvas = m_backCanvas.get();
    const double margin = m_document->GetBorderWidth();
    width = MmToCanvasPixelsX(canvas, m_document->GetPageWidthMm()) + margin;
    height = MmToCanvasPixelsX(canvas, m_document->GetPageHeightMm()) + margin;
}

void Tpertfm::SetPaintBoxSize(double width, double height)
{
    m_pageWidth = width;
    m_pageHeight = height;
    const double scale = m_zoom / 100.0;
    double w = scbox->width();
    const double wantedWidth = width * scale + 100.0;
    if (wantedWidth > w)
        w = wantedWidth;
    double h = scbox->height();
    const double wantedHeight = scale * (height + m_bottomBand.GetHeight()) + 100.0;
    if (wantedHeight > h)
        h = wantedHeight;
    // A widget cannot be larger than this; the page never is at any sane zoom.
    constexpr double Largest = 16777215.0;
    paintbox->resize(int(std::min(w, Largest)), int(std::min(h, Largest)));
    UpdateScrollBars();
}

void Tpertfm::UpdateScrollBars()
{
    struct Axis
    {
        QScrollBar *bar;
        int box;
        int paint;
        bool horizontal;
    };
    const Axis axes[] = {
        {GetHorizontalScrollBar(), scbox->width(), paintbox->width(), true},
        {GetVerticalScrollBar(), scbox->height(), paintbox->height(), false},
    };
    for (const Axis &axis : axes) {
        const bool show = axis.box < axis.paint;
        const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (axis.horizontal) {
            if (scbox->horizontalScrollBarPolicy() != policy)
                scbox->setHorizontalScrollBarPolicy(policy);
        } else if (scbox->verticalScrollBarPolicy() != policy) {
            scbox->setVerticalScrollBarPolicy(policy);
        }
        if (!show)
            axis.bar->setValue(0);
        axis.bar->setMaximum(std::max(axis.paint - axis.box, ScrollPageSize));
    }
}

void Tpertfm::Scrlbr_HChange()
{
    paintbox->move(-GetHorizontalScrollBar()->value(), paintbox->y());
    m_paintPending = true;
}

void Tpertfm::Scrlbr_VChange()
{
    paintbox->move(paintbox->x(), -GetVerticalScrollBar()->value());
    m_paintPending = true;
}

// ---- status line ----

void Tpertfm::ShowStatusTexts(Tedge *work, Tpertgra *document)
{
    if (!m_mainWindow || !document)
        return;
    QString workText;
    if (work) {
        const TPrjCalendar calendar = document->GetCalendar();
        workText = QStringLiteral("工作名称：") + work->GetWorkName() + QStringLiteral("；") + QStringLiteral("工作时间：")
            + ShortDateText(work->GetStartDate(calendar)) + QStringLiteral("至")
            + ShortDateText(calendar.WorkTimeToFinishClock(work->GetFinishDate(calendar, true)));
    }
    m_mainWindow->SetStatusPanel(0, 800, workText);
    const QString projectText = QStringLiteral("工程开始-结束时间:") + ShortDateText(document->GetStartDate())
        + QStringLiteral("-") + document->GetFinishDateText() + QStringLiteral("；") + QStringLiteral("总工期:")
        + FormatNumber(document->GetProjectDuration(), 4, 2, false) + QStringLiteral("天");
    m_mainWindow->SetStatusPanel(2, 800, projectText);
}

// ---- refresh and the seams to the history and the dialogs ----

void Tpertfm::Refresh()
{
    if (!m_document)
        return;
    TBusyCursor busy;
    double w = 0.0;
    double h = 0.0;
    GetPageSizePixels(w, h);
    RenderCaches(w, h);
    SetPaintBoxSize(w, h);
    UpdateMainToolState();
    RefreshSidePanels();
}

void Tpertfm::UpdateMainToolState()
{
    if (!m_mainWindow || !m_document)
        return;
    m_mainWindow->SetZoomButtonDown(m_zoom == 100.0);
    switch (m_document->GetViewMode()) {
    case TViewMode::TimeScaledLogicNetwork:
        m_mainWindow->SetViewComboIndex(0);
        break;
    case TViewMode::LogicNetwork:
        m_mainWindow->SetViewComboIndex(2);
        break;
    case TViewMode::SingleCodeNetwork:
        m_mainWindow->SetViewComboIndex(3);
        break;
    case TViewMode::TimeScaledNetwork:
        m_mainWindow->SetViewComboIndex(1);
        break;
    default:
        break;
    }
}

void Tpertfm::PushSnapshot()
{
    if (!m_document)
        return;
    const bool busy = m_history.IsBusy();
    if (!m_history.Record(*m_document)) {
        if (busy)
            m_history.NoteUnrecordedChange();
        return;
    }
    ++m_historyMoves;
    m_history.NoteDocumentRecorded();
    // The first snapshot of a project just opened is what its file holds already.
    if (m_document->IsModified())
        m_history.RequestAutoSave();
    AutoSaveIfDue();
}

void Tpertfm::AutoSaveIfDue()
{
    // A change that came while an auto-save was written is recorded once it is.
    if (m_history.HasUnrecordedChange() && !m_history.IsBusy()) {
        PushSnapshot();
        return;
    }
    if (!m_mainWindow)
        return;
    if (const std::optional<bool> written = m_history.TakeWriteResult())
        m_mainWindow->ReportAutoSave(*written);
    if (m_history.IsAutoSaveDue() && !m_history.IsBusy() && m_mainWindow->TakeAutoSaveTurn())
        m_history.AutoSaveIfDue();
}

void Tpertfm::FollowFile(const QString &path)
{
    m_history.FollowFile(path, true);
    m_fileStamp = StampOf(path);
}

std::optional<Tpertfm::TFileStamp> Tpertfm::StampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return TFileStamp {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

bool Tpertfm::IsFileChangedOnDisk() const
{
    if (!m_document || !m_document->IsOpenedFromFile() || !m_fileStamp)
        return false;
    // A file that is gone holds nobody's work: writing it overwrites nothing.
    const std::optional<TFileStamp> now = StampOf(m_document->GetFileName());
    return now && now != m_fileStamp;
}

void Tpertfm::RunEdit(const std::function<void()> &command)
{
    const QPointer<Tpertfm> self(this);
    // A window that recorded nothing yet takes its document as the step the edit
    // starts from, as opening does.
    if (m_document && m_history.GetCount() == 0)
        m_history.Record(*m_document);
    const bool wasModified = m_document && m_document->IsModified();
    const std::uint64_t moves = m_historyMoves;
    // An edit inside another (a command that presses a button) is part of it: only
    // the outermost ends, so that a command is one step, not its halves.
    ++m_editDepth;
    try {
        command();
    } catch (...) {
        if (self) {
            --m_editDepth;
            // What the command changed before it failed is kept as a step too.
            EndEdit();
        }
        throw;
    }
    if (!self)
        return;
    --m_editDepth;
    if (!m_document || m_editDepth > 0)
        return;
    // A dialog confirmed without a change still marks the document; an edit that
    // stepped the history (undo, a nested edit) decides the mark itself.
    if (!EndEdit() && !wasModified && moves == m_historyMoves)
        m_document->SetModified(false);
}

bool Tpertfm::EndEdit()
{
    if (!m_document || m_editDepth > 0)
        return false;
    // The comparison reads the geometry a running layout pass writes.
    m_document->WaitForGeometryPass();
    const Tpertgra *step = m_history.GetSnapshot(m_history.GetPosition());
    if (!step) {
        // Nothing to compare with: the change is recorded as the first step.
        PushSnapshot();
        return true;
    }
    if (m_document->IsEqual(step))
        return false;
    // Marked even when the history cannot record now (an auto-save is being written):
    // the close question still protects the change.
    m_document->SetModified(true);
    PushSnapshot();
    return true;
}

void Tpertfm::Undo()
{
    ReplaceDocumentBy(m_history.StepBack());
}

void Tpertfm::Redo()
{
    ReplaceDocumentBy(m_history.StepForward());
}

void Tpertfm::ReplaceDocumentBy(std::unique_ptr<Tpertgra> copy)
{
    if (!copy || !m_document)
        return;
    // The step comes back whole, with the view it was made in: a change of view is a
    // step of its own.
    SetDocument(std::move(copy));
    ++m_historyMoves;
    // Modified: differs from what the file holds.
    m_history.NoteDocumentRecorded();
    m_document->SetModified(!m_history.IsSaved());
    m_history.RequestAutoSave();
    m_document->Refresh();
    Refresh();
    RepaintPaintBox();
}

void Tpertfm::RecalculateAndRefresh()
{
    if (!m_document)
        return;
    m_header.RecalculateAndLayout();
    Refresh();
    RepaintPaintBox();
}

void Tpertfm::FocusChart()
{
    scbox->setFocus();
}

int Tpertfm::RunBandDialog(char mode, const QPoint &point)
{
    if (!m_document)
        return 0;
    const auto show = [&] {
        Tfenzushuomingfm dialog(m_document.get(), mode, TPosition2D(point.x(), point.y()));
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    };
    return notify::runModal(QStringLiteral("Tfenzushuomingfm"), show) == notify::Answer::Ok ? 1 : 0;
}

void Tpertfm::OpenPopupMenu(const QPoint &globalPosition)
{
    pertppmenu->popup(globalPosition);
}

// ---- mouse ----

TPertDrawMode Tpertfm::MakeScreenMode()
{
    PrepareBackBuffer();
    TPertDrawMode mode;
    mode.Set(m_backCanvas.get(), 0, m_zoom, m_zoom);
    return mode;
}

void Tpertfm::AfterToolResult(TToolResult result)
{
    if (result != TToolResult::Changed)
        return;
    Refresh();
    EndEdit();
}

void Tpertfm::paintboxMouseDown(Qt::MouseButton button, const TPCStateCmd::ShiftState &shift, const QPoint &position)
{
    // The popup acts where the planner pressed: the last move may lie before a wheel
    // scroll that moved the chart under a cursor at rest.
    const TPosition2D world = ScreenToWorld(TPosition2D(position.x(), position.y()));
    m_lastMousePoint = world;
    m_popupX = std::int32_t(std::trunc(world.x));
    m_popupY = std::int32_t(std::trunc(world.y));
    scbox->setFocus(Qt::MouseFocusReason);
    if (shift.middle || shift.right) {
        m_pan.BeginPan(TPosition2D(position.x(), position.y()));
        return;
    }
    if (!HasToolView())
        return;
    const std::int32_t state = TPCStateCmd::FromMouseButton(ButtonOf(button), shift);
    const TPertDrawMode mode = MakeScreenMode();
    if (m_hoverTool) {
        if (m_hoverTool->OnMouseDown(m_document.get(), state, world, mode) == TToolResult::Changed) {
            AfterToolResult(TToolResult::Changed);
            RepaintPaintBox();
            return;
        }
    } else if (CPertCommand *tool = GetCurrentTool()) {
        tool->OnMouseDown(m_document.get(), state, world, mode);
    }
    ShowBackBuffer();
}

void Tpertfm::AutoScroll(int x, int y)
{
    QScrollBar *h = GetHorizontalScrollBar();
    QScrollBar *v = GetVerticalScrollBar();
    // Each test reads the positions as the previous step left them.
    if (x > h->value() + scbox->width() - AutoScrollMargin) {
        h->setValue(h->value() + ScrollSmallChange);
        RepaintPaintBox();
    }
    if (x < h->value() + AutoScrollMargin) {
        h->setValue(h->value() - ScrollSmallChange);
        RepaintPaintBox();
    }
    if (y > v->value() + scbox->height() - AutoScrollMargin) {
        v->setValue(v->value() + ScrollSmallChange);
        RepaintPaintBox();
    }
    if (y < v->value() + AutoScrollMargin) {
        v->setValue(v->value() - ScrollSmallChange);
        RepaintPaintBox();
    }
}

void Tpertfm::paintboxMouseMove(const TPCStateCmd::ShiftState &shift, const QPoint &position)
{
    const TPosition2D world = ScreenToWorld(TPosition2D(position.x(), position.y()));
    m_lastMousePoint = world;
    if (shift.middle || shift.right) {
        TScrollBarLink h(GetHorizontalScrollBar());
        TScrollBarLink v(GetVerticalScrollBar());
        m_pan.PanTo(h, v, TPosition2D(position.x(), position.y()));
        return;
    }
    if (!HasToolView())
        return;
    if (shift.left)
        AutoScroll(position.x(), position.y());
    // Hit tests read the draw lists, which a running geometry pass still fills.
    m_document->WaitForGeometryPass();
    m_hoveredWork = m_document->GetWorkAtPoint(world);
    if (Tpertgra *under = m_document->GetDocumentAtPoint(world))
        ShowStatusTexts(m_hoveredWork, under);
    const std::int32_t state = TPCStateCmd::FromShiftState(shift);
    const TPertDrawMode mode = MakeScreenMode();
    const TSetpertCommand chooser(TToolRegistry::Program(), TProgramToolDialogs::Instance());
    if (std::unique_ptr<CPertCommand> expand
        = chooser.PickGanttExpandTool(m_document.get(), world, GetHorizontalScrollBar()->value(), mode))
        m_hoverTool = std::move(expand);
    else
        chooser.PickHoverTool(GetCurrentTool(), m_document.get(), m_hoverTool, state, mode, world);
    if (CPertCommand *tool = GetActiveTool())
        tool->OnMouseMove(m_document.get(), state, world, mode);
    ShowBackBuffer();
}

void Tpertfm::paintboxMouseUp(Qt::MouseButton button, const TPCStateCmd::ShiftState &shift, const QPoint &position)
{
    if (button == Qt::RightButton || button == Qt::MiddleButton) {
        if (!m_pan.EndPan())
            OpenPopupMenu(paintbox->mapToGlobal(position));
        return;
    }
    if (button != Qt::LeftButton || !HasToolView())
        return;
    const std::int32_t state = TPCStateCmd::FromMouseButton(TPCStateCmd::Button::Left, shift);
    const TPosition2D world = ScreenToWorld(TPosition2D(position.x(), position.y()));
    const TPertDrawMode mode = MakeScreenMode();
    if (CPertCommand *tool = GetActiveTool())
        AfterToolResult(tool->OnMouseUp(m_document.get(), state, world, mode));
    RepaintPaintBox();
}

void Tpertfm::paintboxDblClick()
{
    if (!HasToolView())
        return;
    HandleDoubleClick();
}

void Tpertfm::HandleDoubleClick()
{
    const TPosition2D point(m_popupX, m_popupY);
    const TPertDrawMode mode = MakeScreenMode();
    if (m_hoverTool) {
        AfterToolResult(m_hoverTool->OnDblClick(m_document.get(), mode));
        RepaintPaintBox();
        return;
    }
    if (m_document->IsInBandArea(point)) {
        RunEdit([this] {
            RunBandDialog('a', QPoint(m_popupX, m_popupY));
            RecalculateAndRefresh();
        });
        return;
    }
    if (CPertCommand *tool = GetCurrentTool()) {
        AfterToolResult(tool->OnDblClick(m_document.get(), mode));
        RepaintPaintBox();
    }
}

void Tpertfm::paintboxMouseLeave()
{
    TPertCurSor::SetDefaultCursor();
}

// ---- wheel ----

void Tpertfm::scboxMouseWheel(int delta)
{
    m_wheelDelta += delta;
}

void Tpertfm::scboxMouseWheelDown(const TPCStateCmd::ShiftState &shift)
{
    WheelStep(shift, false);
}

void Tpertfm::scboxMouseWheelUp(const TPCStateCmd::ShiftState &shift)
{
    WheelStep(shift, true);
}

void Tpertfm::WheelStep(const TPCStateCmd::ShiftState &shift, bool up)
{
    const std::int32_t state = TPCStateCmd::FromShiftState(shift);
    if (TPCStateCmd::IsCtrlDown(state)) {
        if (std::abs(std::int64_t(m_wheelDelta)) <= WheelZoomThreshold)
            return;
        m_wheelDelta = 0;
        TPosition2D point = m_lastMousePoint;
        if (m_document)
            if (const Tvertex *node = m_document->FindVertexAtPoint(point))
                point = node->GetPosition();
        if (up)
            ZoomInAt(point);
        else
            ZoomOutAt(point);
        return;
    }
    QScrollBar *v = GetVerticalScrollBar();
    if (scbox->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        v->setValue(v->value() + (up ? -ScrollSmallChange : ScrollSmallChange));
}

// ---- back buffer ----

void Tpertfm::PrepareBackBuffer()
{
    const QSize size = scbox->viewport()->size().expandedTo(QSize(1, 1));
    if (m_backBuffer.size() != size || !m_backCanvas) {
        m_backCanvas.reset();
        // RGB32 keeps XOR drawing exact: every pixel is opaque.
        m_backBuffer = QImage(size, QImage::Format_RGB32);
        m_backBuffer.fill(Qt::white);
        m_backCanvas = std::make_unique<TPainterCanvas>(&m_backBuffer);
        m_paintPending = true;
    }
    // The canvas takes paint-box pixels: the buffer shows the part inside the viewport.
    m_backOrigin = QPoint(GetHorizontalScrollBar()->value(), GetVerticalScrollBar()->value());
    m_backCanvas->setViewportOrigin(-m_backOrigin);
}

void Tpertfm::RepaintPaintBox()
{
    m_paintPending = true;
    paintbox->repaint();
}

void Tpertfm::ShowBackBuffer()
{
    paintbox->update();
}

void Tpertfm::ShowBackBufferOnWidget(QPainter &painter)
{
    const QPoint origin(GetHorizontalScrollBar()->value(), GetVerticalScrollBar()->value());
    if (m_paintPending || origin != m_backOrigin || m_backBuffer.size() != scbox->viewport()->size())
        PaintView();
    if (m_backCanvas)
        m_backCanvas->finish();
    painter.drawImage(m_backOrigin, m_backBuffer);
}
