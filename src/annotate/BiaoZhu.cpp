/*
 * Keeps a text box attached to a chart by an anchor, draws it and stores it. The document turns
 * the anchor into the box position, in screen pixels; hit tests, the edges in millimetres and the
 * resize grip read that position, so UpdatePositionFromAnchor has to run after the anchor or the
 * view changes. Moving changes the anchor and leaves the position behind until then. Draw takes
 * its corner from the caller instead. Both load methods share ReadLists for the numbers and differ
 * in how they read the version, font and text.
 */
#include "annotate/BiaoZhu.h"

#include "annotate/AnchorSource.h"
#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "foundation/PertDrawMode.h"
#include "foundation/Rectdb.h"

#include <vector>

namespace {

constexpr int RecordVersion = 3;
constexpr double HitMargin = 3.5;
constexpr double MinimumSize = 10.0;
// The drawing kind for which Draw leaves out the text and draws an inverting outline only.
constexpr int DragFeedbackKind = 3;

// These four serve new boxes in SetDefaults and also fill in for colours that a stored record
// lacks.
constexpr std::int32_t DefaultPrintTextColor = 0;
constexpr std::int32_t DefaultScreenTextColor = 0x0000FFFF;
constexpr std::int32_t DefaultPrintFrameColor = 0;
constexpr std::int32_t DefaultScreenFrameColor = 0x00008080;

} // namespace

TBiaoZhu::TBiaoZhu()
{
    SetDefaults();
}

TBiaoZhu::TBiaoZhu(double anchorXValue, double offsetXValue, double anchorYValue, double offsetYValue,
    double widthValue, double heightValue)
{
    // Has to come first, because it sets offsetY to 0 and the text to the general default; both
    // are overwritten below.
    SetDefaults();
    anchorX = anchorXValue;
    offsetX = offsetXValue;
    anchorY = anchorYValue;
    offsetY = offsetYValue;
    width = widthValue;
    height = heightValue;
    text = QStringLiteral("标注");
}

void TBiaoZhu::SetDefaults()
{
    // The class gives offsetY no initial value, so it gets its first one here.
    offsetY = 0.0;
    marginLeft = 5.0;
    marginTop = 5.0;
    marginRight = 5.0;
    marginBottom = 5.0;
    text = QStringLiteral("网络计划标注");
    font = TLcFont();
    font.SetFont(QStringLiteral("宋体"), 9, 0x0000FFFF);
    printTextColor = DefaultPrintTextColor;
    screenTextColor = DefaultScreenTextColor;
    frameShown = true;
    printFrameColor = DefaultPrintFrameColor;
    screenFrameColor = DefaultScreenFrameColor;
    frameWidth = 1.0;
}

void TBiaoZhu::CopyFieldsFrom(const TBiaoZhu &other)
{
    // Assigning the whole object picks up fields added later without a change here; only the
    // position has to be put back.
    const TPosition2D kept = position;
    *this = other;
    position = kept;
}

std::unique_ptr<TBiaoZhu> TBiaoZhu::Clone() const
{
    auto copy = std::make_unique<TBiaoZhu>();
    copy->CopyFieldsFrom(*this);
    return copy;
}

bool TBiaoZhu::IsEqual(const TBiaoZhu &other) const
{
    // A new number field has to go into both arrays at the same place, or a change to it goes
    // unnoticed. Numbers are compared through SameDouble, the remaining fields exactly.
    const double mine[] = {anchorX, offsetX, anchorY, offsetY, width, height, marginLeft, marginTop, marginRight,
        marginBottom, frameWidth};
    const double theirs[] = {other.anchorX, other.offsetX, other.anchorY, other.offsetY, other.width, other.height,
        other.marginLeft, other.marginTop, other.marginRight, other.marginBottom, other.frameWidth};
    for (std::size_t i = 0; i < std::size(mine); ++i) {
        if (!SameDouble(mine[i], theirs[i], 8))
            return false;
    }
    return text == other.text && font == other.font && printTextColor == other.printTextColor
        && frameShown == other.frameShown && screenTextColor == other.screenTextColor
        && printFrameColor == other.printFrameColor && screenFrameColor == other.screenFrameColor;
}

TPosition2D TBiaoZhu::GetBottomRight(const TPosition2D &point) const
{
    return point + TPosition2D(width, height);
}

double TBiaoZhu::GetRightMm() const
{
    // The sum is in screen pixels and is converted once: a box at 100, 50 wide with a frame of 1,
    // ends at pixel 151.
    return ScreenPixelsToMm(position.x + width + frameWidth);
}

double TBiaoZhu::GetBottomMm() const
{
    return ScreenPixelsToMm(position.y + height + frameWidth);
}

bool TBiaoZhu::HitTest(const TPosition2D &point) const
{
    // A box at x = 100 that is 50 wide is hit between 96.5 and 153.5, both ends excluded.
    TRectdb box;
    box.SetCorners(position.x - HitMargin, position.y - HitMargin, position.x + width + HitMargin,
        position.y + height + HitMargin);
    return box.ContainsStrictly(point.x, point.y);
}

bool TBiaoZhu::IsNearCorner(const TPosition2D &point, double tolerance) const
{
    return point.IsNear(GetBottomRight(position), tolerance);
}

void TBiaoZhu::UpdatePositionFromAnchor(const TAnchorSource &document)
{
    position = document.GetPointOfAnchor(anchorX, offsetX, anchorY, offsetY);
}

void TBiaoZhu::MoveBy(const TAnchorSource &document, const TPosition2D &start, const TPosition2D &end)
{
    // Starts from the anchor's own point, so an outdated box position does no harm. Only the
    // difference counts: a drag from (10, 10) to (30, 15) moves the box 20 right and 5 down.
    const TPosition2D moved = document.GetPointOfAnchor(anchorX, offsetX, anchorY, offsetY) + end - start;
    document.GetAnchorAtPoint(moved, anchorX, offsetX, anchorY, offsetY);
}

void TBiaoZhu::SetSizeFromCorners(const TPosition2D &topLeft, const TPosition2D &end)
{
    width = end.x - topLeft.x;
    height = end.y - topLeft.y;
    // Either side being too small resets both: 200 by 8 becomes 10 by 10. A drag up or left gives
    // negative sizes and ends the same way, and the negated tests also catch NaN.
    if (!(width > MinimumSize) || !(height > MinimumSize)) {
        width = MinimumSize;
        height = MinimumSize;
    }
}

void TBiaoZhu::Draw(const TPosition2D &point, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // From here on the corner and the size are in device pixels; the members stay in screen
    // pixels.
    const TPosition2D p = mode.ScreenToDevicePoint(point);
    double w = width;
    double h = height;
    mode.ScreenToDevice(w, h);
    const bool printColors = mode.IsOffScreenOutput();

    if (mode.kind != DragFeedbackKind) {
        // The margins are device pixels as they stand.
        TIntRect rect {
            int(p.x + marginLeft), int(p.y + marginTop), int(p.x + w - marginRight), int(p.y + h - marginBottom)};
        font.Font().setColor(printColors ? printTextColor : screenTextColor);
        canvas->setFont(font.Font());
        canvas->setBrush({canvas->brush().color, 1});
        canvas->setBackgroundTransparent(true);
        canvas->writeTextRect(
            rect, text, textflags::Left | textflags::WordBreak | textflags::NoClip | textflags::ExternalLeading);
    }

    if (!frameShown)
        return;
    // Starts from the canvas's current pen, so the normal frame keeps that pen's mode, while drag
    // feedback replaces every value.
    TCanvasPen pen = canvas->pen();
    if (mode.kind == DragFeedbackKind) {
        // With an XOR pen, drawing the same outline a second time restores the pixels beneath it.
        pen = {0x00FFFFFF, 1, 2, TPenMode::Xor, false};
    } else {
        // The width is cut to whole pixels: a ratio of 1.5 with a frame width of 1.0 gives 1.
        pen.width = int(mode.DpiRatio() * frameWidth);
        pen.style = 0;
        pen.color = printColors ? printFrameColor : screenFrameColor;
        pen.geometric = false;
    }
    canvas->setPen(pen);
    canvas->setBrush({canvas->brush().color, 1});
    DrawPolygon({{p.x, p.y}, {p.x + w, p.y}, {p.x + w, p.y + h}, {p.x, p.y + h}}, mode);
}

void TBiaoZhu::DrawResizeHandle(const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TPosition2D corner = GetBottomRight(position);
    // The zoom is applied before the 4 pixels are added on each side, so the grip keeps its size
    // at every zoom.
    mode.ApplyZoom(corner.x, corner.y);
    canvas->setBrush({canvas->brush().color, 1});
    canvas->setPen({0x000000FF, 1, 0, TPenMode::Copy, false});
    canvas->rectangle({int(corner.x - 4), int(corner.y - 4), int(corner.x + 4), int(corner.y + 4)});
}

void TBiaoZhu::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(RecordVersion);
    // offsetY goes last, as the eleventh number, so that the first ten keep the order that
    // ReadLists expects from both records.
    TLcFile::WriteDoubleList({anchorX, offsetX, anchorY, width, height, marginLeft, marginTop, marginRight,
                                 marginBottom, frameWidth, offsetY},
        out);
    TLcFile::WriteIntList(std::vector<int> {printTextColor, screenTextColor, printFrameColor, screenFrameColor}, out);
    TLcFile::WriteBoolList({frameShown}, out);
    font.SaveToFile(out);
    TLcFile::WriteString(text, out);
    // LoadFromFile reads this point too; without it, whatever follows in the file would be read
    // from the wrong place.
    TPosition2D().SaveToFile(out); // reserved
}

std::vector<double> TBiaoZhu::ReadLists(ByteReader &in, std::size_t doubleCount)
{
    // The count must be at least 10, since slots 0 to 9 are read below whatever the file holds.
    std::vector<double> values(doubleCount, 0.0);
    TLcFile::ReadDoubleList(values, in);
    anchorX = values[0];
    offsetX = values[1];
    anchorY = values[2];
    width = values[3];
    height = values[4];
    marginLeft = values[5];
    marginTop = values[6];
    marginRight = values[7];
    marginBottom = values[8];
    frameWidth = values[9];
    // Short lists leave the default slots, so a damaged record never reads beyond them.
    std::vector<int> colors {
        DefaultPrintTextColor, DefaultScreenTextColor, DefaultPrintFrameColor, DefaultScreenFrameColor};
    TLcFile::ReadIntList(colors, in);
    printTextColor = colors[0];
    screenTextColor = colors[1];
    printFrameColor = colors[2];
    screenFrameColor = colors[3];
    std::vector<bool> flags {true};
    TLcFile::ReadBoolList(flags, in);
    frameShown = flags[0];
    return values;
}

void TBiaoZhu::LoadFromFile(ByteReader &in)
{
    // As an unsigned number, a negative version counts as a very high one and is read in the
    // current layout.
    const auto version = std::uint32_t(in.readInt32());
    if (version < 2)
        return;
    // The eleventh number is offsetY, which ReadLists hands back without setting it.
    offsetY = ReadLists(in, 11)[10];
    // The numbers read so far stay set; font and text keep their previous values.
    if (in.pastEnd())
        return;
    font.LoadFromFile(in);
    // Version 2 stored the text as bytes, which need converting; later versions store it as a
    // string.
    text = version == 2 ? ToUnicodeString(ReadByteString(in)) : TLcFile::ReadString(in);
    TPosition2D reserved;
    reserved.LoadFromFile(in);
}

void TBiaoZhu::LoadFromOldFile(ByteReader &in)
{
    // The negated test also turns away NaN.
    const double version = in.readDouble();
    if (!(version >= 1.0))
        return;
    // This record has ten numbers only, so offsetY keeps the value it had.
    ReadLists(in, 10);
    if (in.pastEnd())
        return;
    QByteArray label;
    ReadLegacyTextLabel(in, label, font);
    text = ToUnicodeString(label);
}
