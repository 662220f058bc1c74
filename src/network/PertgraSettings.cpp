// The document's settings records and the colours that drawing asks for by the
// drawing context's output kind.

#include "network/Edge.h"
#include "network/Pertgra.h"

#include "foundation/PertDrawMode.h"
#include "network/Vertex.h"

void Tpertgra::SetPertgraSet(const TPertgraSet &source)
{
    const auto change = ChangePassInputs();
    settings = source;
}

void Tpertgra::SetGanttSet(const TGanttSet &source)
{
    const auto change = ChangePassInputs();
    gantt.settings.Assign(source);
}

// Only the value 1 counts as shown; SetRelationLinesShown therefore stores 1 for anything other
// than 0.
bool Tpertgra::IsRelationLinesShown() const
{
    return GetGanttSet().ShowRelationLines == 1;
}

void Tpertgra::SetRelationLinesShown(int on)
{
    // Works on a copy and hands it to SetGanttSet, so the change guard is taken there and the
    // other Gantt settings keep their values.
    TGanttSet values = GetGanttSet();
    values.ShowRelationLines = on != 0 ? 1 : 0;
    SetGanttSet(values);
}

// Hands the mode the document holds at the time of the call to each work in turn.
void Tpertgra::ApplyTimeDataShowMode()
{
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            work->ApplyTimeDataShowMode(timeDataShowMode);
}

namespace {

// The block whose colour places a block colour query reads; none for the kinds that
// draw black.
const TPertShowStyle *ColorBlockFor(const Tpertgra &document, int outputKind)
{
    // Tested before the display switch, so print output takes the print style whatever the screen
    // is set to. The switch matters for kind 0 only.
    if (TPertDrawMode::IsOffScreenKind(outputKind))
        return &document.PertgraSetRef().PrintStyle;
    if (outputKind != 0)
        return nullptr;
    return document.IsPrintColorDisplay() ? &document.PertgraSetRef().PrintStyle
                                          : &document.PertgraSetRef().ScreenStyle;
}

// The place is a pointer to a member of TPertShowStyle, so the colour queries below differ only in
// the field they name. No block means 0, which is black.
template <typename Place> std::int32_t BlockColor(const Tpertgra &document, const TPertDrawMode &mode, Place place)
{
    const TPertShowStyle *block = ColorBlockFor(document, mode.kind);
    return block ? block->*place : 0;
}

// The document's own colour pairs: screen on kind 0, print on the print kinds, blue otherwise.
std::int32_t PairColor(const TPertDrawMode &mode, std::int32_t screen, std::int32_t print)
{
    // These pairs do not look at IsPrintColorDisplay, so on kind 0 they keep their screen colour
    // even while the block colours show the print style.
    if (mode.kind == 0)
        return screen;
    return mode.IsOffScreenOutput() ? print : 0xFF0000;
}

} // namespace

std::int32_t Tpertgra::GetCriticalWorkColor(const TPertDrawMode &mode) const
{
    return BlockColor(*this, mode, &TPertShowStyle::CriticalColor);
}

std::int32_t Tpertgra::GetNormalWorkColor(const TPertDrawMode &mode) const
{
    return BlockColor(*this, mode, &TPertShowStyle::OrdinaryColor);
}

std::int32_t Tpertgra::GetFloatLineColor(const TPertDrawMode &mode) const
{
    return BlockColor(*this, mode, &TPertShowStyle::FloatLineColor);
}

std::int32_t Tpertgra::GetMilestoneColor(const TPertDrawMode &mode) const
{
    return BlockColor(*this, mode, &TPertShowStyle::MilestoneColor);
}

std::int32_t Tpertgra::GetNodeNumberColor(const TPertDrawMode &mode) const
{
    return BlockColor(*this, mode, &TPertShowStyle::NodeNumberColor);
}

// While the screen shows print colours, kind 0 is replaced by 6 before the settings are asked;
// every other kind goes through unchanged.
std::int32_t Tpertgra::GetBackgroundColor(int outputKind) const
{
    if (outputKind == 0 && IsPrintColorDisplay())
        outputKind = 6;
    return settings.GetDrawBackColor(outputKind);
}

std::int32_t Tpertgra::GetBackgroundColor(const TPertDrawMode &mode) const
{
    return GetBackgroundColor(mode.kind);
}

std::int32_t Tpertgra::GetAuxiliaryWorkColor(const TPertDrawMode &mode) const
{
    return PairColor(mode, auxiliaryScreenColor, auxiliaryPrintColor);
}

std::int32_t Tpertgra::GetSuspendedWorkColor(const TPertDrawMode &mode) const
{
    return PairColor(mode, suspendedScreenColor, suspendedPrintColor);
}

std::int32_t Tpertgra::GetResourceCurveColor(const TPertDrawMode &mode) const
{
    const TLcPenStyle &line = settings.Resgra.Line;
    // There is no blue fallback here: every kind that is not off-screen output takes the screen
    // colour.
    return mode.IsOffScreenOutput() ? line.printColor : line.screenColor;
}

// The Gantt grid is a member and so always there, while the network grid may be null; callers
// check the result. The document keeps ownership.
const Tpertgrid *Tpertgra::GetCurrentGrid() const
{
    return viewMode == TViewMode::Gantt ? &gantt.grid : networkGrid.get();
}

std::int32_t Tpertgra::GetGridLineColor(const TPertDrawMode &mode) const
{
    const Tpertgrid *frame = GetCurrentGrid();
    // Without a grid the colour falls back to 0, black.
    return frame ? frame->GetGridLineColor(mode) : 0;
}

std::int32_t Tpertgra::GetFrameLineColor(const TPertDrawMode &mode) const
{
    const Tpertgrid *frame = GetCurrentGrid();
    return frame ? frame->GetFrameLineColor(mode) : 0;
}

// Asks the network grid in every view, the Gantt chart included, unlike the grid and frame line
// colours, which follow the current view.
std::int32_t Tpertgra::GetBorderColor(const TPertDrawMode &mode) const
{
    return networkGrid ? networkGrid->GetBorderColor(mode) : 0;
}
