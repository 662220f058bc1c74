/*
 * Turns a view mode, a button name or a pointer position into a tool. Commands map the view to a
 * tool id and create that tool through the registry, which then gets the chooser's dialogs. The
 * hover choice tests the spot in a fixed order, from band divider and name label through
 * annotation and picture to the Gantt parts, and the first match wins. It works on the window's
 * own tool pointer, so a tool that still fits survives from one mouse move to the next.
 */
#include "tools/SetpertCommand.h"

#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/ExpansionEdge.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/SelectGanttCmd.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolId.h"
#include "tools/ToolRegistry.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int NameColumnKind = 3;
constexpr int NumberColumnKind = 2;
constexpr double ColumnEdgeTolerance = 3.5;

// The id of the view's tool family: the double-code networks, the single-code
// network or the Gantt chart; none for the other views and without a document.
std::int32_t IdByView(const Tpertgra *document, std::int32_t network, std::int32_t singleCode, std::int32_t gantt)
{
    if (!document)
        return TToolId::None;
    switch (document->GetViewMode()) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return network;
    case TViewMode::SingleCodeNetwork:
        return singleCode;
    case TViewMode::Gantt:
        return gantt;
    default:
        return TToolId::None;
    }
}

bool HasId(const std::unique_ptr<CPertCommand> &tool, std::int32_t id)
{
    // An empty pointer matches no id, so callers need no null test of their own.
    return tool && tool->GetId() == id;
}

} // namespace

TSetpertCommand::TSetpertCommand()
    : TSetpertCommand(TToolRegistry::Program())
{ }

TSetpertCommand::TSetpertCommand(const TToolRegistry &registry)
    : TSetpertCommand(registry, TToolDialogs::Windowless())
{ }

// Both arguments are kept as references, so the registry and the dialogs must outlive the chooser.
TSetpertCommand::TSetpertCommand(const TToolRegistry &registry, TToolDialogs &dialogs)
    : m_registry(registry)
    , m_dialogs(dialogs)
{ }

std::unique_ptr<CPertCommand> TSetpertCommand::Create(std::int32_t id, const TToolArgs &args) const
{
    return WithDialogs(m_registry.Create(id, args));
}

std::unique_ptr<CPertCommand> TSetpertCommand::WithDialogs(std::unique_ptr<CPertCommand> tool) const
{
    // The registry may have no class for an id; the null then passes through to the caller.
    if (tool)
        tool->SetDialogs(m_dialogs);
    return tool;
}

std::unique_ptr<CPertCommand> TSetpertCommand::CreateEditTool(Tpertgra *document) const
{
    const std::int32_t id = IdByView(document, TToolId::Edit, TToolId::EditAov, TToolId::EditGantt);
    // Until the edit tools are linked in, their bases select.
    if (id == TToolId::Edit && !m_registry.Has(id))
        return std::make_unique<TSelectCmd>();
    if (id == TToolId::EditGantt && !m_registry.Has(id))
        return std::make_unique<TSelectGanttCmd>();
    return Create(id, {});
}

std::unique_ptr<CPertCommand> TSetpertCommand::CreateAddTool(Tpertgra *document) const
{
    return Create(IdByView(document, TToolId::AddWork, TToolId::AddAov, TToolId::AddGantt), {});
}

std::unique_ptr<CPertCommand> TSetpertCommand::CreateDeleteTool(Tpertgra *document) const
{
    return Create(IdByView(document, TToolId::Delete, TToolId::DeleteAov, TToolId::DeleteGantt), {});
}

std::unique_ptr<CPertCommand> TSetpertCommand::CreateFloatTool(Tpertgra *document) const
{
    // The single-code network has no float tool, so its id is None, the same as for a view outside
    // the three families.
    return Create(IdByView(document, TToolId::Float, TToolId::None, TToolId::FloatGantt), {});
}

std::unique_ptr<CPertCommand> TSetpertCommand::CreateButtonTool(const QString &buttonName, Tpertgra *document) const
{
    // The view-dependent names must be caught before the registry is asked, since its lookup by
    // button gets no document and can't tell the views apart.
    if (buttonName == QLatin1String("selectbut") || buttonName == QLatin1String("editbut"))
        return CreateEditTool(document);
    if (buttonName == QLatin1String("addbut"))
        return CreateAddTool(document);
    if (buttonName == QLatin1String("delbut"))
        return CreateDeleteTool(document);
    if (buttonName == QLatin1String("timedicbut"))
        return CreateFloatTool(document);
    return WithDialogs(m_registry.CreateForButton(buttonName));
}

std::unique_ptr<CPertCommand> TSetpertCommand::PickGanttExpandTool(
    Tpertgra *document, const TPosition2D &point, int horizontalPosition, const TPertDrawMode &mode) const
{
    if (!document || document->GetViewMode() != TViewMode::Gantt)
        return nullptr;
    const double zoom = mode.zoomX / 100.0;
    // Zoom is a percentage, so 150 becomes 1.5. Zero, negative and NaN values all fail this test,
    // which protects the division further down.
    if (!(zoom > 0.0))
        return nullptr;
    const Tgantt &chart = document->GetGantt();
    const double pinnedLeft = chart.GetFixedColumnsLeft(int(document->GetOrigin().x));
    // Only a table scrolled past its pinned columns shows them floating at the
    // window's left edge.
    if (!(int(pinnedLeft * zoom) < horizontalPosition))
        return nullptr;
    // Takes the scroll back out of the point, because floating cells stay put in the window. At a
    // scroll of 90 and a zoom of 1.5, x = 200 becomes 200 - 60 = 140.
    const TPosition2D onWindow(point.x - horizontalPosition / zoom, point.y);
    if (Tedge *work = chart.GetWorkAtPinnedCell(NameColumnKind, *document, onWindow, mode))
        return Create(TToolId::Expand, TToolArgs {work, -1});
    return nullptr;
}

void TSetpertCommand::Ensure(std::unique_ptr<CPertCommand> &hoverTool, std::int32_t id, const TToolArgs &args) const
{
    // Only the id is compared. The arguments count just for a new tool, so a caller whose tool is
    // bound to a certain work must reset a stale one first.
    if (!HasId(hoverTool, id))
        hoverTool = Create(id, args);
}

void TSetpertCommand::PickHoverTool(CPertCommand *currentTool, Tpertgra *document,
    std::unique_ptr<CPertCommand> &hoverTool, std::int32_t state, const TPertDrawMode &mode,
    const TPosition2D &point) const
{
    // A held button keeps the tool that got the press for the whole drag.
    if (!document || TPCStateCmd::IsLeftButtonDown(state))
        return;
    // Index 0 is a divider too; only a negative result means none was hit.
    if (document->GetBandDividerAtPoint(point) >= 0) {
        Ensure(hoverTool, TToolId::BandDivider, {});
        return;
    }
    if (HasId(hoverTool, TToolId::BandDivider))
        hoverTool.reset();
    int code = -1;
    // Finding a work is not enough: the lookup must also report the name label's code, which
    // starts at -1 so that it can't match by accident.
    if (document->GetNameLabelWorkAtPoint(code, point, mode) && code == TToolId::NameLabel) {
        Ensure(hoverTool, TToolId::NameLabel, {});
        return;
    }
    // An annotation or picture tool in the middle of its gesture keeps it.
    const auto objectStep = [&](bool found, std::int32_t id) {
        // True ends the search with the hover tool settled, false lets the next test run.
        if (found) {
            Ensure(hoverTool, id, {});
            return true;
        }
        if (!HasId(hoverTool, id))
            return false;
        // Covers gestures that go on with the button up, which the test at the top doesn't stop.
        // The tool stays even though the pointer has left its object.
        if (!hoverTool->IsIdle())
            return true;
        hoverTool.reset();
        return false;
    };
    if (objectStep(document->GetAnnotationAtPoint(point) != nullptr, TToolId::Annotation))
        return;
    if (objectStep(document->GetPictureAtPoint(point) != nullptr, TToolId::Picture))
        return;
    if (document->GetViewMode() == TViewMode::Gantt
        && PickGanttHoverTool(currentTool, *document, hoverTool, mode, point))
        return;
    // Nothing claimed the spot, so a tool left from an earlier one goes.
    hoverTool.reset();
}

bool TSetpertCommand::PickGanttHoverTool(CPertCommand *currentTool, Tpertgra &document,
    std::unique_ptr<CPertCommand> &hoverTool, const TPertDrawMode &mode, const TPosition2D &point) const
{
    const Tgantt &chart = document.GetGantt();
    // The name cell comes first, then column edges, numbers of selected rows and bars. On false
    // the caller drops the hover tool.
    if (Tedge *work = chart.GetWorkAtCell(NameColumnKind, document, point, mode)) {
        // Straight from one marker onto another the tool must toggle the new work.
        const auto *expand = dynamic_cast<const CExpansionEdge *>(hoverTool.get());
        // Without the reset, Ensure would see a matching id and keep the tool of the previous
        // work.
        if (expand && expand->GetWork() != work)
            hoverTool.reset();
        Ensure(hoverTool, TToolId::Expand, {work, -1});
        return true;
    }
    if (chart.GetColumnEdgeAtPoint(document, point, ColumnEdgeTolerance) >= 0) {
        Ensure(hoverTool, TToolId::ColumnEdge, {});
        return true;
    }
    const std::vector<int> selected = chart.GetSelectedRowIndexes();
    if (!selected.empty()) {
        const int row = chart.GetRowIndexAtColumnKind(document, NumberColumnKind, point);
        // With rows 2 and 5 selected, the number cell of row 5 gets the tool, while that of row 3
        // falls through to the bar test.
        if (std::find(selected.begin(), selected.end(), row) != selected.end()) {
            Ensure(hoverTool, TToolId::SelectedRows, {});
            return true;
        }
    }
    if (!currentTool)
        return false;
    const std::int32_t current = currentTool->GetId();
    // Compared by id, not by class: the Gantt float tool derives from the select tool but is not
    // let through, so over a bar it stays in charge. The tests above apply whatever the current
    // tool is.
    if (current != TToolId::SelectGantt && current != TToolId::AddGantt && current != TToolId::EditGantt)
        return false;
    int row = -1;
    if (Tedge *work = chart.GetWorkAtPoint(document, point, row, mode)) {
        // A bar tool made for another bar would drag the wrong work.
        const auto *bar = dynamic_cast<const CAdjGanttbarCmd *>(hoverTool.get());
        // Row and work must both match, so the same work met in another row gets a new tool.
        if (bar && !bar->IsMadeFor(row, work))
            hoverTool.reset();
        Ensure(hoverTool, TToolId::GanttBar, {work, row});
        return true;
    }
    return false;
}

bool TSetPertShuxing::EditBiaoZhu(TToolDialogs &dialogs, TBiaoZhu &annotation)
{
    // The caller chooses the dialogs, so this also works without a window.
    return dialogs.EditAnnotation(annotation);
}
