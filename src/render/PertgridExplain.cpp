// The page frame's explanation block: its accessors for the settings dialog, where
// it is drawn and its hit test.

#include "render/Pertgrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "platform/LcCanvas.h"
#include "render/PageFrameDocument.h"

#include <algorithm>

namespace {

// The first values of a list into the targets, as many as both have.
template <typename List, typename Target> void TakeLeading(const List &values, std::initializer_list<Target *> targets)
{
    auto value = values.begin();
    for (Target *target : targets) {
        // A short list leaves the remaining targets unchanged and surplus values are ignored: {1,
        // 200} given to SetExplainLayout changes placement and width and keeps the height and both
        // margins.
        if (value == values.end())
            return;
        *target = *value++;
    }
}

} // namespace

// The block takes up height only in placement 2 and width only in placement 1, so the sizes can be
// added to page sums without checking the placement first.
double Tpertgrid::GetExplainBottomHeight() const
{
    return explain.Placement == 2 ? explain.Height : 0.0;
}

double Tpertgrid::GetExplainRightWidth() const
{
    return explain.Placement == 1 ? explain.Width : 0.0;
}

double Tpertgrid::GetExplainRightWidthDevice(const TPertDrawMode &mode) const
{
    return explain.Placement == 1 ? mode.ScreenToDeviceX(explain.Width) : 0.0;
}

// The order is the contract with SetExplainFlags, which assigns by position; change both together.
std::vector<bool> Tpertgrid::GetExplainFlags() const
{
    return {explain.AutoStartTime, explain.AutoEndTime, explain.AutoDuration};
}

void Tpertgrid::SetExplainFlags(const std::vector<bool> &flags)
{
    TakeLeading(flags, {&explain.AutoStartTime, &explain.AutoEndTime, &explain.AutoDuration});
}

QStringList Tpertgrid::GetExplainTitleTexts() const
{
    return QStringList(explain.TitleTexts.begin(), explain.TitleTexts.end());
}

// Copies no more texts than the block has room for. Titles beyond the end of a short list keep
// their old text.
void Tpertgrid::SetExplainTitleTexts(const QStringList &texts)
{
    const qsizetype count = std::min<qsizetype>(texts.size(), Tpertexplain::TitleTextCount);
    for (qsizetype i = 0; i < count; ++i)
        explain.TitleTexts[std::size_t(i)] = texts[i];
}

// SetExplainLayout reads the values back in this same order, so a new value belongs at the end of
// both lists.
std::vector<std::int32_t> Tpertgrid::GetExplainLayout() const
{
    return {explain.Placement, explain.Width, explain.Height, explain.NotesLeftMargin, explain.NotesRightMargin};
}

void Tpertgrid::SetExplainLayout(const std::vector<std::int32_t> &values)
{
    TakeLeading(values,
        {&explain.Placement, &explain.Width, &explain.Height, &explain.NotesLeftMargin, &explain.NotesRightMargin});
}

std::vector<TPlatformFont> Tpertgrid::GetExplainFonts() const
{
    return {explain.NotesFont.Font(), explain.TitleFont.Font()};
}

// Screen and print colours alternate, notes before title, and SetExplainColours expects the same
// order.
std::vector<std::int32_t> Tpertgrid::GetExplainColours() const
{
    return {explain.NotesColor, explain.NotesPrintColor, explain.TitleColor, explain.TitlePrintColor};
}

void Tpertgrid::SetExplainColours(const std::vector<std::int32_t> &colours)
{
    TakeLeading(
        colours, {&explain.NotesColor, &explain.NotesPrintColor, &explain.TitleColor, &explain.TitlePrintColor});
}

// Placement 1 is needed first. The block is then held back only if all four conditions meet: Gantt
// view, page output, a scale on every page and an explanation per scale.
bool Tpertgrid::IsExplainDrawnAtRight(const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    if (GetExplainPlacement() != 1)
        return false;
    // Printing the Gantt chart page by page draws the block on every page itself.
    const TGanttSet &gantt = document.GetGanttSettings();
    return !(document.GetViewMode() == TViewMode::Gantt && mode.IsPageOutput() && gantt.ScaleOnEveryPage
        && gantt.ExplainPerScale);
}

// right, yE and blockHeight come in screen pixels, corner in millimetres. Other placements than 1
// and 2 draw nothing.
void Tpertgrid::DrawExplain(double right, const TPosition2D &corner, double yE, double blockHeight,
    const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    if (IsExplainDrawnAtRight(document, mode))
        document.DrawExplainAtRight(explain,
            TPosition2D(ScreenPixelsToMm(rightMargin + right), ScreenPixelsToMm(yE - borderWidth * 0.5)), corner, mode);
    if (GetExplainPlacement() == 2)
        document.DrawExplainAtBottom(explain,
            TPosition2D(ScreenPixelsToMm(document.GetOrigin().x), ScreenPixelsToMm(yE)), corner.x,
            ScreenPixelsToMm(blockHeight), false, mode);
}

// Only a block at the bottom can be hit. Its rectangle is worked out afresh on a temporary screen
// canvas, which must live until GetExplainPlacement returns because mode holds a bare pointer to
// it.
bool Tpertgrid::IsPointInExplain(const TPageFrameDocument &document, const TPosition2D &point) const
{
    if (GetExplainPlacement() != 2)
        return false;
    const std::unique_ptr<TLcCanvas> canvas = CreateScreenCanvas();
    TPertDrawMode mode;
    mode.Set(canvas.get(), 0, 100.0, 100.0);
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    document.GetExplainPlacement(explain, left, top, right, bottom, mode);
    // The comparisons are strict, so a point exactly on an edge counts as outside.
    return left < point.x && point.x < right && top < point.y && point.y < bottom;
}

void Tpertgrid::SaveExplainRecord(ByteWriter &out) const
{
    explain.SaveToFile(out);
}

void Tpertgrid::LoadExplainRecord(ByteReader &in)
{
    explain.LoadFromFile(in);
}

void Tpertgrid::LoadOldExplainRecord(ByteReader &in, double version)
{
    explain.LoadFromOldFile(in, version);
}
