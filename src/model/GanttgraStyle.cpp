/*
 * Describes how one Gantt bar looks and passes that look to a canvas, a comparison or a file. Both
 * constructors start from SetDefaults, and the legend constructor then copies over the style that
 * the row style shows, if there is one. SelectPenBrush turns the stored colours and styles into
 * canvas settings according to the output kind. SaveToFile and LoadFromFile walk the same fields
 * in the same order, so a change to one needs the matching change in the other.
 */
#include "model/GanttgraStyle.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttRowStyle.h"
#include "platform/LcCanvas.h"

#include <vector>

TGanttgraStyle::TGanttgraStyle()
{
    SetDefaults();
}

TGanttgraStyle::TGanttgraStyle(const TGanttRowStyle &rowStyle, int legendKind)
    : TGanttgraStyle()
{
    // A null result leaves the defaults from the delegated constructor in place.
    if (const TGanttgraStyle *shown = rowStyle.LegendBarStyle(legendKind))
        Assign(*shown);
}

void TGanttgraStyle::SetDefaults()
{
    shape = 1;
    brushStyle = brushstyle::bsSolid;
    penStyle = penstyle::psSolid;
    height = 6.0;
    screenColor = 255;
    printColor = 0;
    thirdColor = 0x80FFFF;
    fourthValue = 0;
    // The font takes its colour from thirdColor, so this line must stay below that assignment.
    font.SetFont(QStringLiteral("宋体"), 10, thirdColor);
}

void TGanttgraStyle::Assign(const TGanttgraStyle &other)
{
    if (&other == this)
        return;
    *this = other;
}

// Copies only the columns written around the bar; shape, colours, height and font keep their
// values.
void TGanttgraStyle::AssignBarTexts(const TGanttgraStyle &other)
{
    if (&other == this)
        return;
    leftTexts = other.leftTexts;
    aboveTexts = other.aboveTexts;
    rightTexts = other.rightTexts;
    belowTexts = other.belowTexts;
    insideTexts = other.insideTexts;
}

bool TGanttgraStyle::IsEqual(const TGanttgraStyle &other) const
{
    return penStyle == other.penStyle && shape == other.shape && brushStyle == other.brushStyle
        && screenColor == other.screenColor && printColor == other.printColor && thirdColor == other.thirdColor
        && fourthValue == other.fourthValue && SameDouble(height, other.height, 10) && font == other.font
        && ColumnListsEqual(leftTexts, other.leftTexts) && ColumnListsEqual(aboveTexts, other.aboveTexts)
        && ColumnListsEqual(rightTexts, other.rightTexts) && ColumnListsEqual(belowTexts, other.belowTexts)
        && ColumnListsEqual(insideTexts, other.insideTexts);
}

double TGanttgraStyle::GetHeightMm() const
{
    return ScreenPixelsToMm(height);
}

std::int32_t TGanttgraStyle::GetDrawColor(int outputKind) const
{
    if (outputKind == 0)
        return screenColor;
    // Kinds that are neither 0 nor off-screen fall through to colour 0.
    if (TPertDrawMode::IsOffScreenKind(outputKind))
        return printColor;
    return 0;
}

void TGanttgraStyle::SelectPenBrush(std::int32_t textBackColor, const TPertDrawMode &mode) const
{
    if (!mode.canvas)
        return; // nothing to prepare
    TLcCanvas &canvas = *mode.canvas;
    // Pen and brush are changed as local values and take effect only when set back below. A kind
    // that matches no branch keeps the colours the canvas already had.
    TCanvasPen pen = canvas.pen();
    TCanvasBrush brush = canvas.brush();
    // Only a solid pen scales with the device; the platform draws wider dashed pens solid.
    pen.width = penStyle == penstyle::psSolid ? int(mode.ScaleByDpi(1.0)) : 1;
    pen.style = penStyle;
    const std::int32_t kind = mode.kind;
    if (TPertDrawMode::IsOffScreenKind(kind)) {
        pen.color = printColor;
        brush.color = printColor;
    } else if (kind == 0) {
        pen.color = screenColor;
        brush.color = screenColor;
    } else if (kind == 1) {
        // Here the bar lies on the selection fill, so its screen colour goes through DistinctColor
        // to stay visible against it.
        const std::int32_t color = DistinctColor(SelectionBackColor, screenColor, 1.0);
        pen.color = color;
        brush.color = color;
    }
    brush.style = brushStyle;
    canvas.setPen(pen);
    canvas.setBrush(brush);
    canvas.setBackgroundColor(textBackColor);
}

void TGanttgraStyle::SaveToFile(ByteWriter &out) const
{
    // The loader reads the text lists from version 1 and the font from version 2, so further
    // fields belong at the end under a higher number.
    out.writeInt32(2);
    TLcFile::WriteIntList(std::vector<int> {shape, brushStyle, penStyle}, out);
    TLcFile::WriteDoubleList({height}, out);
    TLcFile::WriteIntList(std::vector<int> {screenColor, printColor, thirdColor, fourthValue}, out);
    SaveColumnList(leftTexts, out);
    SaveColumnList(aboveTexts, out);
    SaveColumnList(rightTexts, out);
    SaveColumnList(belowTexts, out);
    SaveColumnList(insideTexts, out);
    TLcFile::WriteFontList({font}, out);
}

void TGanttgraStyle::LoadFromFile(ByteReader &in)
{
    // Newer versions than 2 are read as 2; a negative one counts as newer.
    const std::uint32_t version = in.readUInt32();
    // The presets stand in for values a short list lacks: a stored list of two sets shape and
    // brushStyle, and penStyle keeps its current value.
    std::vector<int> kinds {0, 0, penStyle};
    TLcFile::ReadIntList(kinds, in);
    shape = kinds[0];
    brushStyle = kinds[1];
    penStyle = kinds[2];
    std::vector<double> heights {6.0};
    TLcFile::ReadDoubleList(heights, in);
    height = heights[0];
    std::vector<int> colors {screenColor, printColor, thirdColor, fourthValue};
    TLcFile::ReadIntList(colors, in);
    screenColor = colors[0];
    printColor = colors[1];
    thirdColor = colors[2];
    fourthValue = colors[3];
    // A version 0 record leaves the five text lists as they were; it does not clear them.
    if (version >= 1) {
        LoadColumnList(leftTexts, in);
        LoadColumnList(aboveTexts, in);
        LoadColumnList(rightTexts, in);
        LoadColumnList(belowTexts, in);
        LoadColumnList(insideTexts, in);
    }
    if (version >= 2) {
        // Starting with the current font keeps it when the stored list is empty, and makes sure
        // fonts[0] exists.
        std::vector<TLcFont> fonts {font};
        TLcFile::ReadFontList(fonts, in);
        font = fonts[0];
    }
}
