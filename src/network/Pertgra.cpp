/*
 * Holds a project network as nodes and works, and builds, copies, edits and queries it. The nodes
 * own nothing of their works: the works live in m_edgeStore and are reached through a chain that
 * starts at each node's first outgoing work. Building from works copies them, clears the old
 * graph, hangs the chains on the new nodes, and then derives end nodes, degrees, order and times
 * in that sequence. Changes to what a geometry pass reads hold the result of ChangePassInputs
 * until they return. Queries mostly walk the nodes and their chains, and some descend into the
 * subplans of works.
 */
#include "network/Pertgra.h"

#include "network/CalcView.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PassShares.h"
#include "network/PertThd.h"
#include "network/LegCrossings.h"
#include "network/PointerIndex.h"
#include "network/RowOccupancy.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/TextMetrics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

Tpertgra::Tpertgra()
    : m_shares(std::make_unique<TPassShares>())
{
    SetDefaults();
}

// Delegating to the default constructor first means that the shares, the network grid and the
// default settings exist before the graph is built.
Tpertgra::Tpertgra(const std::vector<Tedge *> &works)
    : Tpertgra()
{
    BuildGraphFromWorks(works);
}

Tpertgra::~Tpertgra()
{
    // A running pass reads the graph that is about to go.
    WaitForGeometryPass();
    ClearGraph();
    displacements.clear();
    networkGrid.reset();
    annotations.clear();
    pictures.clear();
}

std::unique_ptr<Tpertgra> Tpertgra::Clone(const Tpertgra &source)
{
    auto copy = std::make_unique<Tpertgra>();
    // A network whose links leave its own nodes and works is rebuilt from its works.
    if (copy->CopyNetworkFrom(source))
        copy->AssignMembers(source);
    else
        copy->CopyFrom(source);
    return copy;
}

void Tpertgra::TakeMeasuringOf(Tpertgra &predecessor)
{
    // With the same document on both sides, the scoped lock below would take one mutex twice.
    if (&predecessor == this)
        return;
    // The helpers run one share at a time, and each measures on a canvas of its own
    // thread: while neither pass runs, they serve this document as they served that.
    predecessor.WaitForGeometryPass();
    WaitForGeometryPass();
    // Swapping instead of moving leaves the predecessor with a shares object too, so it can still
    // run passes of its own.
    std::swap(m_shares, predecessor.m_shares);
    // A canvas measures for the thread that made it only.
    if (predecessor.m_windowMetrics && predecessor.m_windowMetrics->isOwnThread())
        std::swap(m_windowMetrics, predecessor.m_windowMetrics);
    // Both mutexes are taken in one step, which avoids a deadlock if another thread locks the same
    // pair in the opposite order.
    const std::scoped_lock lock(m_passWidthsMutex, predecessor.m_passWidthsMutex);
    m_passWidths = std::move(predecessor.m_passWidths);
    predecessor.m_passWidths.clear();
}

// Copies the network link by link, without recomputing anything. Pointers of the source are first
// turned into places in its node and work lists, and the copies are then joined through those
// places. Every check comes before ClearGraph, so a false return leaves this document as it was
// and Clone can fall back on CopyFrom.
bool Tpertgra::CopyNetworkFrom(const Tpertgra &source)
{
    // Copying from itself must stop here, since ClearGraph would destroy the nodes that are still
    // to be read.
    if (&source == this)
        return true;
    std::vector<Tvertex *> nodes;
    nodes.reserve(source.vertices.size());
    for (const auto &node : source.vertices)
        nodes.push_back(node.get());
    std::vector<Tedge *> works;
    source.CollectEdges(works);
    const TPointerIndex<Tvertex> nodePlace(nodes);
    const TPointerIndex<Tedge> workPlace(works);
    // The places of every work's end node and next segment and of every incoming list,
    // -1 for none; a link to a node or work the network does not hold ends the copy.
    std::vector<int> ends;
    std::vector<int> nextSegments;
    ends.reserve(works.size());
    nextSegments.reserve(works.size());
    for (const Tedge *work : works) {
        ends.push_back(work->GetEndVertex() != nullptr ? nodePlace.Find(work->GetEndVertex()) : -1);
        nextSegments.push_back(work->GetNextSegment() != nullptr ? workPlace.Find(work->GetNextSegment()) : -1);
        if ((work->GetEndVertex() != nullptr && ends.back() < 0)
            || (work->GetNextSegment() != nullptr && nextSegments.back() < 0))
            return false;
    }
    std::vector<int> inPlaces;
    // The incoming places of all nodes lie in one list, and those of node i run from inFirst[i] up
    // to but not including inFirst[i + 1]. Nodes with 2, 0 and 1 incoming works give 0, 2, 2, 3,
    // so the middle node has an empty range.
    std::vector<std::size_t> inFirst {0};
    inFirst.reserve(nodes.size() + 1);
    for (const Tvertex *node : nodes) {
        for (const Tedge *work : node->GetInEdges()) {
            inPlaces.push_back(work != nullptr ? workPlace.Find(work) : -1);
            if (work != nullptr && inPlaces.back() < 0)
                return false;
        }
        inFirst.push_back(inPlaces.size());
    }
    std::vector<int> order;
    order.reserve(source.topoOrder.size());
    for (const Tvertex *node : source.topoOrder) {
        order.push_back(nodePlace.Find(node));
        if (order.back() < 0)
            return false;
    }

    const auto change = ChangePassInputs();
    ClearGraph();
    vertices.reserve(nodes.size());
    for (const Tvertex *node : nodes) {
        std::unique_ptr<Tvertex> copy = node->Clone();
        copy->earliestTime = node->earliestTime;
        copy->latestTime = node->latestTime;
        vertices.push_back(std::move(copy));
    }
    std::vector<Tedge *> copies;
    copies.reserve(works.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Tvertex *node = vertices[i].get();
        Tedge *tail = nullptr;
        for (const Tedge *work = nodes[i]->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            // The number of copies made so far is the place of the work being copied, because this
            // walk visits works in the same order as CollectEdges. If either order changed, works
            // would receive the end nodes of others.
            const int end = ends[copies.size()];
            Tedge *copy = StoreEdge(Tedge::Clone(*work));
            copy->SetStartVertex(node);
            copy->SetEndVertex(end >= 0 ? vertices[std::size_t(end)].get() : nullptr);
            copy->SetNextOutEdge(nullptr);
            if (tail == nullptr)
                node->SetFirstOutEdge(copy);
            else
                tail->SetNextOutEdge(copy);
            tail = copy;
            copies.push_back(copy);
        }
    }
    const auto copyAt = [&copies](int place) { return place >= 0 ? copies[std::size_t(place)] : nullptr; };
    // Next segments are linked in a pass of their own, since a work may point to one that is
    // copied later.
    for (std::size_t k = 0; k < copies.size(); ++k)
        copies[k]->SetNextSegment(copyAt(nextSegments[k]));
    std::vector<Tedge *> inEdges;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        inEdges.clear();
        for (std::size_t k = inFirst[i]; k < inFirst[i + 1]; ++k)
            inEdges.push_back(copyAt(inPlaces[k]));
        // The incoming lists keep the order of the source, and a null entry there stays a null
        // entry here.
        vertices[i]->AssignInEdges(inEdges.data(), inEdges.data() + inEdges.size());
    }
    topoOrder.clear();
    topoOrder.reserve(order.size());
    for (const int place : order)
        topoOrder.push_back(vertices[std::size_t(place)].get());
    displacements.clear();
    for (const auto &entry : source.displacements)
        displacements.push_back(std::make_unique<Tdisplace>(*entry));
    return true;
}

// Unlike CopyNetworkFrom, this derives the nodes from the works and recomputes degrees, order and
// times, so it does not depend on every link of the source staying inside the source.
void Tpertgra::CopyFrom(const Tpertgra &source)
{
    if (&source == this)
        return;
    std::vector<Tedge *> works;
    source.CollectEdges(works);
    BuildGraphFromWorks(works);
    AssignMembers(source);
}

void Tpertgra::ClearGraph()
{
    const auto change = ChangePassInputs();
    // The topological order holds plain pointers to the nodes, so it is emptied before they are
    // destroyed.
    topoOrder.clear();
    selection.clear();
    criticalDrawList.Clear();
    normalDrawList.Clear();
    allDrawList.Clear();
    // Each chain is taken apart before its works go; the works go before the nodes.
    for (auto &node : vertices) {
        while (Tedge *work = node->GetFirstOutEdge()) {
            node->SetFirstOutEdge(work->GetNextOutEdge());
            work->SetNextOutEdge(nullptr);
        }
    }
    m_edgeStore.clear();
    vertices.clear();
}

void Tpertgra::BuildGraphFromWorks(const std::vector<Tedge *> &works)
{
    // 1. The distinct nodes of the works, in order of first appearance.
    std::vector<Tvertex *> sourceNodes;
    CollectWorkVertices(works, sourceNodes);
    // Copies of the works and nodes are made before the graph is cleared, since the
    // given works may belong to this very document.
    std::vector<std::unique_ptr<Tvertex>> newNodes;
    newNodes.reserve(sourceNodes.size());
    for (const Tvertex *node : sourceNodes) {
        auto copy = node->Clone();
        // The degrees of the source describe its own network, which may hold more works than the
        // given ones, so the copies start from zero and are counted afresh below.
        copy->SetInDegree(0);
        copy->SetOutDegree(0);
        newNodes.push_back(std::move(copy));
    }
    // 4. The chain heads: the given works that follow no other given work in its chain.
    const std::unordered_set<const Tedge *> given(works.begin(), works.end());
    // Heads are found by marking every given work that comes after another given one. A walk stops
    // at a work already marked, since the rest of that chain was marked with it. For the chain a,
    // b, c given in the order b, a, c, b marks c, then a marks b and stops at c, which leaves a as
    // the only head.
    std::unordered_set<const Tedge *> followers;
    for (const Tedge *work : works) {
        if (followers.count(work))
            continue; // its followers are marked already
        for (const Tedge *next = work->GetNextOutEdge(); next != nullptr; next = next->GetNextOutEdge())
            if (given.count(next) && !followers.insert(next).second)
                break;
    }
    struct TChain
    {
        std::int32_t startNumber = 0;
        std::vector<std::unique_ptr<Tedge>> works;
    };
    std::vector<TChain> chains;
    // The placed set makes a work that is given twice count once. Works of a chain that were not
    // given are stepped over, so the chain a, x, b with only a and b given becomes a, b. A head
    // without a start node is left out together with the works behind it.
    std::unordered_set<const Tedge *> placed;
    for (const Tedge *head : works) {
        if (followers.count(head) || !placed.insert(head).second || head->GetStartVertex() == nullptr)
            continue;
        TChain chain;
        chain.startNumber = head->GetStartVertex()->number;
        chain.works.push_back(Tedge::Clone(*head));
        for (const Tedge *next = head->GetNextOutEdge(); next != nullptr; next = next->GetNextOutEdge())
            if (given.count(next) && placed.insert(next).second)
                chain.works.push_back(Tedge::Clone(*next));
        chains.push_back(std::move(chain));
    }

    // 2, 3. The new graph.
    ClearGraph();
    // Emplace leaves an existing entry alone, so when several nodes share a number, the first one
    // in the list receives the chains.
    std::unordered_map<std::int32_t, Tvertex *> byNumber;
    for (auto &copy : newNodes) {
        byNumber.emplace(copy->number, copy.get());
        vertices.push_back(std::move(copy));
    }
    // 5. Each chain goes to the first new node with its start node's sequence index.
    for (TChain &chain : chains) {
        const auto found = byNumber.find(chain.startNumber);
        if (found == byNumber.end())
            continue; // cannot happen: the start node was copied with that index
        Tvertex *start = found->second;
        Tedge *tail = nullptr;
        for (auto &copy : chain.works) {
            Tedge *work = StoreEdge(std::move(copy));
            work->SetStartVertex(start);
            work->SetNextOutEdge(nullptr);
            if (tail == nullptr) {
                work->SetNextOutEdge(start->GetFirstOutEdge());
                start->SetFirstOutEdge(work);
            } else {
                tail->SetNextOutEdge(work);
            }
            tail = work;
            start->StepOutDegree(1);
        }
    }
    // 6.
    for (const auto &node : vertices)
        LinkOutEdgesToVertex(node.get());
    ResolveEndVertices();
    // The degrees are counted only after the end nodes are resolved, because that step sets the
    // links counted here and may add nodes to the list.
    CountInDegrees();
    CountOutDegrees();
    RelinkSegments();
    // 7 to 9.
    SortTopologically();
    std::vector<Tvertex *> all;
    for (const auto &node : vertices)
        all.push_back(node.get());
    // The shift is the negated earliest start. If that is 3, each node moves by -3, and the event
    // times are then computed from the shifted nodes.
    ShiftVertexTimes(all, -GetEarliestStartTime(all));
    ComputeEventTimes();
}

void Tpertgra::LinkSubNetworks(Tedge *ownerWork)
{
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->LinkToOwner(ownerWork, *this);
}

// The title font, title screen colour, title gap and node font set here are repeated in
// SetDefaultFonts, so a changed default has to be changed in both.
void Tpertgra::SetDefaults()
{
    const auto change = ChangePassInputs();
    title = QStringLiteral("工程进度网络计划图");
    titleFont.SetFont(QStringLiteral("宋体"), 24, 0xFF00FF);
    titlePrintColor = 0;
    titleScreenColor = 0xFF00FF;
    titleGap = 20;
    alwaysShowTitle = false;
    nodeFont.SetFont(QStringLiteral("Arial"), 7, 0xFF00);
    fileName.clear();
    openedFromFile = false;
    modified = false;
    ResetDrawColors();
    const double today = datetime::dateOf(datetime::now());
    calendar.SetStartDate(today);
    legacyNetworkView = true;
    gridShown = true;
    // Each call makes a new grid and destroys the old one, so a network grid pointer obtained
    // earlier from GetCurrentGrid is no longer valid.
    networkGrid = std::make_unique<Tpertgrid>();
    endMarkerShown = true;
    viewMode = TViewMode::Gantt;
    showTimeParameters = 0;
    vanguardLine.date = today;
    vanguardLine.shown = false;
    durationsIncludeRestDays = false;
    spareOptionValue = 0;
    criticalDoubleLine = false;
    titleUnderline = true;
    titleFrame = false;
    parentDocument = nullptr;
    parentWork = nullptr;
}

void Tpertgra::ResetDrawColors()
{
    settings.Reset();
    workFontScreenColor = 0xFFFF;
    auxiliaryScreenColor = 0x808000;
    suspendedScreenColor = 0xFFFF;
    workFontPrintColor = 0;
    auxiliaryPrintColor = 0;
    suspendedPrintColor = 0;
    auxiliaryLineWidth = 1;
    suspendedLineWidth = 1;
}

void Tpertgra::SetDefaultFonts()
{
    titleFont.SetFont(QStringLiteral("宋体"), 24, 0xFF00FF);
    titleScreenColor = 0xFF00FF;
    titleGap = 20;
    alwaysShowTitle = false;
    nodeFont.SetFont(QStringLiteral("Arial"), 7, 0xFF00);
    ResetDrawColors();
    // The grid is reset in place, so pointers to it stay valid, unlike after SetDefaults.
    networkGrid->Reset();
    settings.Resgra.Fill.style = 5;
    settings.Resgra.Fill.screenColor = 0;
    // Only the default scale: the user's special-scale and squeeze ranges stay.
    timeAxis.DefaultScale = Tlistdurinterval_x::StandardScale;
    gantt.ResetView();
}

// The resource Gantt is not stored as a view of its own here: it becomes the Gantt view with
// sub-mode 7, the pair that IsResourceGanttMode tests. The plain Gantt view uses sub-mode 0, and
// other views leave the sub-mode as it is. Changing from the resource Gantt to the plain one is
// therefore a real change, although viewMode stays the same. The return value is the requested
// mode, not the stored one.
TViewMode Tpertgra::SetViewMode(TViewMode mode)
{
    // The window sets its view again on every activation: the same view keeps the
    // layout and the caches drawn from it.
    const bool resourceGantt = mode == TViewMode::ResourceGantt;
    const TViewMode view = resourceGantt ? TViewMode::Gantt : mode;
    const int subMode = resourceGantt ? 7 : (mode == TViewMode::Gantt ? 0 : gantt.subMode);
    if (view == viewMode && subMode == gantt.subMode)
        return mode;
    const auto change = ChangePassInputs();
    // The rows a network view left out of date are those of the last refresh.
    if (!IsNetworkView(view))
        EnsureGanttRows();
    if (resourceGantt) {
        viewMode = TViewMode::Gantt;
        gantt.subMode = 7;
    } else {
        viewMode = mode;
        if (mode == TViewMode::Gantt)
            gantt.subMode = 0;
    }
    return mode;
}

bool Tpertgra::IsResourceGanttMode() const
{
    return viewMode == TViewMode::Gantt && gantt.subMode == 7;
}

// The document holds the rest periods a second time in restDays, so both are replaced together and
// cannot drift apart.
void Tpertgra::SetCalendar(const TPrjCalendar &source)
{
    const auto change = ChangePassInputs();
    calendar.Assign(source);
    restDays.Assign(source.GetRestPeriods());
}

double Tpertgra::ProjectDayToDate(double day, int restMode) const
{
    return GetCalendar().ProjectDayToDate(day, restMode);
}

double Tpertgra::GetVertexDate(const Tvertex &vertex) const
{
    return vertex.GetTimeDate(GetCalendar(), 1);
}

double Tpertgra::GetTopOrigin() const
{
    if (const TScaleFigures *fixed = FixedScaleFigures())
        return fixed->topOrigin;
    const double y = GetOrigin().y;
    // With an origin y of 10, a scale height of 30 and a top margin of 5, the time-scaled views
    // give 45 with the grid shown and 15 without it. The resource chart gives 45 in either case,
    // the slope chart 40, as it leaves out the margin, and the remaining views 10.
    switch (viewMode) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return gridShown ? y + networkGrid->GetTopScaleHeight() + networkGrid->topMargin : y + networkGrid->topMargin;
    case TViewMode::ResourceChart:
        return y + networkGrid->GetTopScaleHeight() + networkGrid->topMargin;
    case TViewMode::SlopeChart:
        return y + networkGrid->GetTopScaleHeight();
    default:
        return y;
    }
}

double Tpertgra::GetStartDate() const
{
    return calendar.GetStartDate();
}

void Tpertgra::SetStartDate(const TLcTime &time)
{
    const auto change = ChangePassInputs();
    calendar.SetStartDate(time.Value());
}

void Tpertgra::SetCalendarStartDate(double date)
{
    const auto change = ChangePassInputs();
    calendar.SetStartDate(date);
}

TPertShowStyle Tpertgra::GetShowStyle() const
{
    return settings.GetShowStyle();
}

void Tpertgra::SetShowStyle(const TPertShowStyle &style)
{
    const auto change = ChangePassInputs();
    settings.SetShowStyle(style);
}

double Tpertgra::GetRowHeight() const
{
    // A row height below 1 (a damaged file) would stack every row on the first and
    // divide by zero.
    return std::max(double(GetShowStyle().RowHeight), 1.0);
}

double Tpertgra::GetNodeSpacing() const
{
    return GetShowStyle().NodeSpacing;
}

void Tpertgra::GetNodeRadius(double &radiusX, double &radiusY) const
{
    const TPertShowStyle style = GetShowStyle();
    radiusX = style.NodeRadiusX;
    radiusY = style.NodeRadiusY;
}

// The references first receive the pixel radii and are then converted in place.
void Tpertgra::GetNodeRadiusMm(double &radiusX, double &radiusY) const
{
    GetNodeRadius(radiusX, radiusY);
    radiusX = ScreenPixelsToMm(radiusX);
    radiusY = ScreenPixelsToMm(radiusY);
}

bool Tpertgra::IsPrintColorDisplay() const
{
    return !GetShowStyle().ScreenColorsShown;
}

Tpertgrid *Tpertgra::GetGanttGrid()
{
    return &gantt.grid;
}

// The resource Gantt gets the Gantt grid as well, because SetViewMode stores it as the Gantt view.
// Every other view shares the network grid.
Tpertgrid *Tpertgra::GetCurrentGrid()
{
    return viewMode == TViewMode::Gantt ? GetGanttGrid() : networkGrid.get();
}

void Tpertgra::SetNetworkOrigin(const TPosition2D &point)
{
    const auto change = ChangePassInputs();
    bands.SetOrigin(point);
}

void Tpertgra::GetGanttRecord(::gantt &record) const
{
    record = gantt.GetViewSettings();
}

void Tpertgra::SetGanttRecord(const ::gantt &record)
{
    const auto change = ChangePassInputs();
    gantt.SetViewSettings(record);
}

// An index outside the list gives null, so callers can probe without checking the count first.
Tvertex *Tpertgra::GetVertex(int index) const
{
    if (index < 0 || index >= static_cast<int>(vertices.size()))
        return nullptr;
    return vertices[std::size_t(index)].get();
}

// The document takes ownership. The returned pointer survives later growth of the list, because
// the list moves only the owning pointers and not the nodes.
Tvertex *Tpertgra::AddVertex(std::unique_ptr<Tvertex> node)
{
    const auto change = ChangePassInputs();
    vertices.push_back(std::move(node));
    return vertices.back().get();
}

// Puts the work at the head of the start node's chain and steps the degrees by one instead of
// recounting them. The start node must not be null, while the end node may be missing.
Tedge *Tpertgra::LinkEdge(Tvertex *start, Tvertex *end, std::unique_ptr<Tedge> work)
{
    const auto change = ChangePassInputs();
    Tedge *edge = StoreEdge(std::move(work));
    edge->SetNextOutEdge(start->GetFirstOutEdge());
    start->SetFirstOutEdge(edge);
    // A work may not start before its start node. With the node at day 12, a work starting on day
    // 9 is moved to 12, while one starting on day 15 stays there.
    if (edge->GetWorkData() != nullptr && edge->GetStartDay() < start->GetTime())
        edge->AssignStartDay(start->GetTime());
    edge->SetVertices(start, end);
    start->StepOutDegree(1);
    if (end != nullptr)
        end->StepInDegree(1);
    return edge;
}

// Hands ownership of a work back to the caller in constant time, using the place the work
// remembers. Only the store changes: the chain, the incoming lists and the degrees are left alone,
// so the caller has to unlink the work there. A null work, or one that this store does not hold at
// its remembered place, gives null.
std::unique_ptr<Tedge> Tpertgra::TakeEdge(Tedge *work)
{
    const auto change = ChangePassInputs();
    const std::int32_t place = work != nullptr ? work->GetStorePlace() : -1;
    if (place < 0 || std::size_t(place) >= m_edgeStore.size() || m_edgeStore[std::size_t(place)].get() != work)
        return nullptr;
    std::unique_ptr<Tedge> taken = std::move(m_edgeStore[std::size_t(place)]);
    // The last work fills the gap and learns its new place: taking place 1 out of 5 works moves
    // the one at place 4 to 1. If the taken work was itself the last, its slot is already empty,
    // and calling SetStorePlace through it would dereference null.
    if (std::size_t(place) + 1 != m_edgeStore.size()) {
        m_edgeStore[std::size_t(place)] = std::move(m_edgeStore.back());
        m_edgeStore[std::size_t(place)]->SetStorePlace(place);
    }
    m_edgeStore.pop_back();
    taken->SetStorePlace(-1);
    return taken;
}

// Keeps the rule that TakeEdge relies on: the work at index i of the store remembers i as its
// place. The place is therefore read from the size before the work is appended.
Tedge *Tpertgra::StoreEdge(std::unique_ptr<Tedge> work)
{
    Tedge *edge = work.get();
    edge->SetStorePlace(static_cast<std::int32_t>(m_edgeStore.size()));
    m_edgeStore.push_back(std::move(work));
    return edge;
}

// Appends to the list without clearing it, node by node and along each chain. CopyNetworkFrom
// depends on exactly this order.
void Tpertgra::CollectEdges(std::vector<Tedge *> &out) const
{
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            out.push_back(work);
}

// Counts the works that hang on the nodes, so a work that is in the store but not in a chain is
// left out, and so are the works of subplans.
int Tpertgra::GetWorkCount() const
{
    int count = 0;
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            ++count;
    return count;
}

void Tpertgra::CollectAllEdges(std::vector<Tedge *> &out) const
{
    const std::size_t first = out.size();
    CollectEdges(out);
    // The range is fixed before the recursion, which appends to the same list. If the list held 2
    // entries and this plan adds 3, the loop covers indices 2 to 4, and subplan works land from 5
    // on without being visited twice. Indices are used because growth may move the elements and
    // invalidate iterators.
    const std::size_t last = out.size();
    for (std::size_t i = first; i < last; ++i)
        if (const Tpertgra *subplan = out[i]->GetSubplan())
            subplan->CollectAllEdges(out);
}

void Tpertgra::LinkOutEdgesToVertex(Tvertex *node)
{
    for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        work->SetStartVertex(node);
}

// Joins works to their end nodes by number and creates a node where none has that number. The new
// node takes its time from the first work that names it: if works finishing on days 6 and 9 both
// name a missing node 40, one node is created with time 6.
void Tpertgra::ResolveEndVertices()
{
    // The first node in list order with each sequence index; nodes created here are
    // found by later works with the same index.
    std::unordered_map<std::int32_t, Tvertex *> byNumber;
    for (const auto &node : vertices)
        byNumber.emplace(node->number, node.get());
    // The count is taken beforehand because the loop may append nodes. Those have no outgoing
    // works, so they need no visit, and indexing stays valid while the list grows.
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (Tedge *work = vertices[i]->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            const auto found = byNumber.find(work->GetEndVertexNo());
            if (found != byNumber.end()) {
                work->SetEndVertex(found->second);
                continue;
            }
            auto node = std::make_unique<Tvertex>();
            node->SetTime(work->GetFinishDay());
            node->number = work->GetEndVertexNo();
            work->SetEndVertex(node.get());
            byNumber.emplace(node->number, node.get());
            vertices.push_back(std::move(node));
        }
    }
}

void Tpertgra::RelinkSegments()
{
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->RelinkSegment();
}

void Tpertgra::CountInDegrees()
{
    // All degrees are cleared before the first step, since a work raises the degree of a node that
    // may come earlier or later in the list.
    for (const auto &node : vertices)
        node->SetInDegree(0);
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            if (Tvertex *end = work->GetEndVertex())
                end->StepInDegree(1);
}

void Tpertgra::CountOutDegrees()
{
    for (const auto &node : vertices) {
        std::int32_t count = 0;
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            ++count;
        node->SetOutDegree(count);
    }
}

double Tpertgra::GetTotalDuration(bool inCalendarDays) const
{
    if (vertices.empty())
        return 0.0;
    // Both bounds start at 0, so day 0 always belongs to the span: nodes at 3 and 10 give 10, and
    // nodes at -2 and 10 give 12.
    double lowest = 0.0;
    double highest = 0.0;
    for (const auto &node : vertices) {
        lowest = std::min(lowest, node->GetTime());
        highest = std::max(highest, node->GetTime());
    }
    const double span = highest - lowest;
    return inCalendarDays ? GetCalendar().AddRestDaysForStart(span) : span;
}

// The search starts at 0, so a network that is empty or lies entirely before day 0 counts as
// ending at 0 before rest days are added.
double Tpertgra::GetLatestVertexTime() const
{
    double highest = 0.0;
    for (const auto &node : vertices)
        highest = std::max(highest, node->GetTime());
    return GetCalendar().AddRestDaysForStart(highest);
}

// Finds the earliest start and latest finish over the works and, recursively, their subplans, each
// with the dates of its own calendar. A false return leaves both references untouched.
bool Tpertgra::GetWorkDateRange(double &start, double &finish) const
{
    if (vertices.empty())
        return false;
    const TPrjCalendar &cal = GetCalendar();
    // Zero marks a bound that is not set yet, so the first dates taken are accepted without a
    // comparison.
    double first = 0.0;
    double last = 0.0;
    auto take = [&](double workStart, double workFinish) {
        if (first == 0.0 || datetime::compare(workStart, first) < 0)
            first = workStart;
        if (last == 0.0 || datetime::compare(workFinish, last) > 0)
            last = workFinish;
    };
    for (const auto &node : vertices) {
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            take(work->GetStartDate(cal), work->GetFinishDate(cal, false));
            double subStart = 0.0;
            double subFinish = 0.0;
            if (const Tpertgra *subplan = work->GetSubplan(); subplan && subplan->GetWorkDateRange(subStart, subFinish))
                take(subStart, subFinish);
        }
    }
    start = first;
    finish = last;
    return true;
}

// Rows of nodes and of works both count, and -1 means that there are no nodes, so the result plus
// one can serve as a row count.
int Tpertgra::GetMaxRow() const
{
    int highest = -1;
    for (const auto &node : vertices) {
        highest = std::max(highest, int(node->GetRow()));
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            highest = std::max(highest, int(work->GetRow()));
    }
    return highest;
}

bool Tpertgra::IsPointOnNodeOrWork(double xMm, int row, const Tedge *skip) const
{
    // During a pass the prepared index answers. Otherwise an index over all nodes is built for
    // this one question, which is costly for a caller that asks in a loop.
    if (m_passOccupancy)
        return m_passOccupancy->IsPointOnNodeOrWork(xMm, row, skip);
    return TRowOccupancy(vertices).IsPointOnNodeOrWork(xMm, row, skip);
}

void Tpertgra::GetRowsOnNodeOrWork(
    double xMm, std::int32_t first, std::int32_t stop, const Tedge *work, std::vector<std::int32_t> &rows) const
{
    // The index leaves no work out; the work's own line is on none of the rows when
    // they lie strictly between its row and its node's, as its legs ask.
    const bool ownRowAsked = work && work->GetRow() >= first && work->GetRow() < stop;
    // The range includes first and excludes stop. For a work on row 5, rows 6 to 8 can go to the
    // index, while a range starting at 5 goes to the base class, which is given the work. The base
    // class also answers when the index returns false.
    if (m_passCrossings && !ownRowAsked && m_passCrossings->GetRows(xMm, first, stop, rows))
        return;
    TNetworkRowServices::GetRowsOnNodeOrWork(xMm, first, stop, work, rows);
}

// Gathers the distinct trimmed texts of one field in order of first appearance, adding to what the
// list already holds. Works without data or of a kind outside the Gantt's class names are passed
// over, and subplans are not entered.
void Tpertgra::CollectColumnValues(QStringList &values, int fieldNumber) const
{
    const std::vector<QString> classNames = gantt.settings.GetWorkClassNames();
    for (const auto &node : vertices) {
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            const Tworkdata *data = work->GetWorkData();
            if (data == nullptr || !work->HasKindIn(classNames))
                continue;
            const QString text = data->GetShowData(fieldNumber).GetText().trimmed();
            if (!values.contains(text))
                values.append(text);
        }
    }
}

// The column and the value in each work are removed under the same index, which keeps the columns
// and the stored fields in step.
void Tpertgra::DeleteCustomField(int index)
{
    RemoveCustomInfoColumn(gantt.columns, index);
    for (const auto &node : vertices) {
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->RemoveCustomField(index);
    }
}
