// Refresh and relayout of a document for its current view, and the geometry pass
// that fills the three draw lists on a worker of the document's own.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "network/LegCrossings.h"
#include "network/LegStrokes.h"
#include "network/PassShares.h"
#include "network/PertHeader.h"
#include "network/PertThd.h"
#include "network/RowOccupancy.h"
#include "network/Vertex.h"
#include "platform/BusyCursor.h"
#include "platform/TextMetrics.h"

#include <QScopeGuard>

#include <array>
#include <limits>

namespace {

// The "资源分组" column of the Gantt table.
void ShowResourceGroupColumn(std::vector<TGanttShowData> &columns, bool shown)
{
    for (TGanttShowData &column : columns)
        if (column.index == 0 && column.kind == 21)
            column.shown = shown;
}

} // namespace

void Tpertgra::Refresh()
{
    const auto change = ChangePassInputs();
    LinkSubNetworks(nullptr);
    RefreshGanttRows();
    RefreshCurrentResource();
    Relayout();
}

void Tpertgra::Relayout()
{
    // The steps below move nodes and works that a running pass reads.
    const auto change = ChangePassInputs();
    const TBusyCursor busy;
    switch (viewMode) {
    case TViewMode::Gantt:
    case TViewMode::TimeScaledLogicNetwork: {
        const double top = GetTopOrigin();
        SetAllVertexX(0.0);
        ComputeNodeDisplacements();
        UpdateEdgePositions(top);
        RepositionAnnotations();
        RepositionPictures();
        break;
    }
    case TViewMode::TimeScaledNetwork: {
        ResetDisplacements();
        SetAllVertexX(0.0);
        UpdateEdgePositions(GetTopOrigin());
        RepositionAnnotations();
        RepositionPictures();
        break;
    }
    case TViewMode::SingleCodeNetwork:
        LayoutAovPert();
        RepositionAnnotations();
        RepositionPictures();
        break;
    case TViewMode::LogicNetwork:
        UpdateEdgePositions(GetTopOrigin());
        RepositionAnnotations();
        RepositionPictures();
        break;
    case TViewMode::ResourceChart:
        ResetDisplacements();
        RepositionAnnotations();
        RepositionPictures();
        break;
    case TViewMode::SlopeChart:
        ResetDisplacements();
        SetAllVertexX(0.0);
        UpdateEdgePositions(GetTopOrigin());
        RepositionAnnotations();
        LayoutSlopeChart();
        break;
    case TViewMode::ManagementCurve:
        ResetDisplacements();
        SetAllVertexX(0.0);
        break;
    default:
        break;
    }
}

void Tpertgra::UpdateEdgePositions(double topY)
{
    const auto change = ChangePassInputs();
    // Nothing moves the scale until the pass has ended; a pass on this thread has
    // ended with this function.
    m_scaleFigures.reset();
    m_scaleFigures = ComputeScaleFigures();
    m_edgeLayoutRunning = true;
    const auto ended = qScopeGuard([this] {
        m_edgeLayoutRunning = false;
        if (!m_pass)
            m_scaleFigures.reset();
    });
    UpdateVertexPositions(topY);
    ClearDrawList(allDrawList);
    ClearDrawList(criticalDrawList);
    ClearDrawList(normalDrawList);
    if (viewMode == TViewMode::LogicNetwork) {
        // The logic layout ends with the geometry pass, on this thread.
        const TBusyCursor busy;
        logicLayout.SetDocument(this);
        logicLayout.Layout(topY);
        // Without nodes the layout computes nothing: the emptied lists are final, and
        // a painter waiting for them must not wait on.
        if (vertices.empty())
            for (TDrawEdgeList *list : {&allDrawList, &criticalDrawList, &normalDrawList})
                MarkDrawListReady(*list);
        return;
    }
    StartGeometryPass(topY);
}

void Tpertgra::StartGeometryPass(double topY)
{
    RebuildCalendar();
    m_passError.clear();
    // Where fonts cannot be measured off the window thread the pass runs here.
    if (!textmetrics::fontsUsableOffWindowThread()) {
        if (m_passHook)
            m_passHook();
        ComputeEdgePositions(topY);
        return;
    }
    m_pass = std::make_unique<TPertThd>(QStringLiteral("SetEdgetblPos"), *this, topY, m_passHook);
}

Tpertgra::TPassInputChange::TPassInputChange(Tpertgra &document)
    : m_document(document)
{
    m_document.WaitForGeometryPass();
    ++m_document.m_passInputChanges;
}

Tpertgra::TPassInputChange::~TPassInputChange()
{
    ++m_document.m_passInputChanges;
    // A pass started within the change has the calendar rebuilt already and may be
    // reading it now; inside a pass nothing it reads changes.
    if (!pertgrapass::IsInPass() && !m_document.m_pass)
        m_document.RebuildCalendar();
}

void Tpertgra::RebuildCalendar()
{
    m_calendarWithRest.Assign(calendar);
    m_calendarWithRest.SetStartAndRest(calendar.GetStartDate(), restDays);
}

bool Tpertgra::WaitForGeometryPass()
{
    if (pertgrapass::IsInPass() || !m_pass)
        return true;
    const bool ended = m_pass->Join();
    m_passError = m_pass->GetError();
    m_pass.reset();
    m_scaleFigures.reset();
    return ended;
}

void Tpertgra::WaitForLaidOutWorks() const
{
    if (pertgrapass::IsInPass() || !m_pass)
        return;
    // Every pass ends, failed or not, and says so under the lock of the lists.
    std::unique_lock<std::mutex> lock(m_drawListMutex);
    m_drawListChanged.wait(lock, [this] { return m_pass->HasEnded(); });
}

void Tpertgra::UpdateVertexPositions(double topY)
{
    for (const auto &node : vertices)
        node->UpdatePosition(*this, topY);
}

void Tpertgra::ComputeEdgePositions(double topY)
{
    // The Gantt chart draws no network: its relayout places the works' lines, which
    // the row tests and the tools read, and leaves the name labels and the legs' cuts,
    // which only the network's drawing reads, to the next relayout of a network view.
    const bool linesOnly = viewMode == TViewMode::Gantt;
    ClearDrawList(allDrawList);
    ClearDrawList(normalDrawList);
    ClearDrawList(criticalDrawList);
    std::vector<Tedge *> works;
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            works.push_back(work);
    // Each work's geometry reads its nodes and the document only, and its legs' cuts
    // read the index of every line besides: the works are laid out in shares at once.
    m_shares->Run(works.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            if (linesOnly) {
                works[i]->UpdateLines(*this, topY);
                works[i]->ClearLabelAndLegCuts();
            } else {
                works[i]->UpdateGeometry(*this, topY);
            }
        }
    });
    PublishDrawList(allDrawList, works);
    std::vector<Tedge *> critical;
    std::vector<Tedge *> others;
    for (Tedge *work : works)
        (work->IsCritical() ? critical : others).push_back(work);
    if (!linesOnly) {
        // Every line is in place: the legs ask one index of the rows for their crossings.
        const TRowOccupancy occupancy(vertices);
        // The rows each leg's cut walks, so that the legs out of one node look their
        // crossings up together; a leg the cut walks row by row asks nothing here.
        std::vector<TLegCrossings::TLeg> legs(2 * works.size());
        m_shares->Run(works.size(), [&](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                const std::array<TLegSpan, 2> spans {works[i]->GetStartLegSpan(), works[i]->GetEndLegSpan()};
                for (std::size_t end = 0; end < spans.size(); ++end) {
                    const TLegRows rows = LegRowsCrossed(*this, spans[end]);
                    if (rows.even && spans[end].bottom.y > spans[end].top.y)
                        legs[2 * i + end] = {spans[end].nodeSide.x, std::int32_t(rows.first), std::int32_t(rows.stop)};
                }
            }
        });
        const TLegCrossings crossings(vertices, std::move(legs));
        m_passOccupancy = &occupancy;
        m_passCrossings = &crossings;
        const auto unlink = qScopeGuard([this] {
            m_passOccupancy = nullptr;
            m_passCrossings = nullptr;
        });
        m_shares->Run(works.size(), [&](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                works[i]->CutStartLeg(*this);
                works[i]->CutEndLeg(*this);
            }
        });
    }
    PublishDrawList(normalDrawList, others);
    PublishDrawList(criticalDrawList, critical);
}

void Tpertgra::UpdateEdgeGeometry(const std::vector<Tedge *> &works, double topY)
{
    const auto change = ChangePassInputs();
    for (Tedge *work : works) {
        if (!work)
            continue;
        if (Tvertex *start = work->GetStartVertex())
            start->UpdatePosition(*this, topY);
        if (Tvertex *end = work->GetEndVertex())
            end->UpdatePosition(*this, topY);
        work->UpdateGeometry(*this, topY);
    }
}

void Tpertgra::PublishDrawList(TDrawEdgeList &list, const std::vector<Tedge *> &works)
{
    {
        const std::lock_guard<std::mutex> lock(m_drawListMutex);
        for (Tedge *work : works)
            list.Add(work);
        list.SetComplete(true);
    }
    m_drawListChanged.notify_all();
}

void Tpertgra::ClearDrawList(TDrawEdgeList &list)
{
    const std::lock_guard<std::mutex> lock(m_drawListMutex);
    list.Clear();
}

void Tpertgra::MarkDrawListReady(TDrawEdgeList &list)
{
    {
        const std::lock_guard<std::mutex> lock(m_drawListMutex);
        list.SetComplete(true);
    }
    m_drawListChanged.notify_all();
}

std::int32_t Tpertgra::CopyDrawList(const TDrawEdgeList &list, std::int32_t first, std::vector<Tedge *> &out) const
{
    const std::lock_guard<std::mutex> lock(m_drawListMutex);
    return list.CopyTail(first, out);
}

bool Tpertgra::WaitForDrawList(const TDrawEdgeList &list, std::int32_t count) const
{
    std::unique_lock<std::mutex> lock(m_drawListMutex);
    for (;;) {
        if (list.GetCount() > count || list.IsComplete())
            return true;
        if (!m_pass || m_pass->HasEnded())
            return false;
        // The timeout covers fillers that publish without notifying.
        m_drawListChanged.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void Tpertgra::BuildGanttRows()
{
    m_ganttRowsOutOfDate = false;
    FillGanttRowsOfWorks(true);
}

void Tpertgra::RefreshGanttRows()
{
    // The walk below reads the chart, which would build the old rows first.
    m_ganttRowsOutOfDate = false;
    // A network view shows no rows: they are built when first read.
    if (!IsNetworkView(viewMode)) {
        BuildGanttRows();
        return;
    }
    FillGanttRowsOfWorks(false);
    m_ganttRowsOutOfDate = true;
}

void Tpertgra::EnsureGanttRows() const
{
    // The rows are a cache of the works, built as the last refresh would have
    // built them; the build renumbers the works as that refresh already did.
    if (m_ganttRowsOutOfDate)
        const_cast<Tpertgra &>(*this).BuildGanttRows();
}

void Tpertgra::FillGanttRowsOfWorks(bool keepRows)
{
    const auto change = ChangePassInputs();
    gantt.BuildHeaderCells(settings, *this);
    const TBusyCursor busy;
    if (IsResourceGanttMode()) {
        BuildResourceGanttRows();
        return;
    }
    TPertHeader header(this);
    std::vector<TGanttShowData> columns;
    header.GetGanttColumns(columns);
    ShowResourceGroupColumn(columns, false);
    gantt.columns = columns;
    std::vector<Tedge *> works;
    header.GetSortedWorks(works);
    int first = -1;
    int last = -1;
    gantt.GetPageRowRange(first, last);
    // A first row past every row walks the works, numbering them as the rows
    // would, and keeps none.
    header.BuildGanttRowsOfWorks(works, keepRows ? first : std::numeric_limits<int>::max(), last);
}

void Tpertgra::BuildResourceGanttRows()
{
    TPertHeader header(this);
    std::vector<Tedge *> works;
    header.GetSortedWorks(works);
    std::vector<TGanttShowData> columns;
    header.GetGanttColumns(columns);
    ShowResourceGroupColumn(columns, true);
    gantt.columns = columns;
    int first = -1;
    int last = -1;
    gantt.GetPageRowRange(first, last);
    TListGanttEdgeRow &rows = GetGanttRows();
    header.FillGanttRows(works, first, last, false, true, rows);
    std::vector<TRecSource> resources;
    resourceLibrary.GetRecSources(resources);
    TListGanttEdgeRow byResource;
    rows.BuildResourceRows(byResource, resources, columns);
    rows.Clear();
    rows.rows = std::move(byResource.rows);
    rows.mergedCells = std::move(byResource.mergedCells);
    gantt.Relayout(gantt.settings);
}

void Tpertgra::LayoutAovPert()
{
    const auto change = ChangePassInputs();
    TAovBoxes boxes(topoOrder);
    for (Tvertex *node : topoOrder)
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (!work->IsDummy())
                work->BuildAovVertex(boxes);
    aovPert.Assign(std::move(boxes.list));
    aovPert.Layout();
}

void Tpertgra::LayoutSlopeChart()
{
    // The slope lines are the works' geometry too.
    const auto change = ChangePassInputs();
    const double x0 = ScreenPixelsToMm(GetScaleOriginX());
    const double top = ScreenPixelsToMm(GetTopOrigin()) + settings.Xielvgra.TopDistance;
    const double bottom = top + GetSlopeChartHeight();
    for (const auto &row : GetGanttRows().rows)
        if (Tedge *work = row->work)
            work->ComputeSlopeLine(*this, x0, bottom, top);
}
