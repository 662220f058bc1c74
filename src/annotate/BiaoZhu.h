#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertPosition.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TAnchorSource;
class TPertDrawMode;
class TPlatformFont;

// A free text box on a chart, optionally framed. It keeps an anchor that the
// document understands (a date and a row, each with an offset); the box position is
// derived from it at each layout and never stored. A plain class without virtual
// operations: TPertPicture derives from it, and owners never delete a picture
// through a TBiaoZhu pointer.
class TBiaoZhu
{
public:
    TBiaoZhu();
    // Anchor and size of a box the user dragged out; the text becomes "标注".
    TBiaoZhu(double anchorX, double offsetX, double anchorY, double offsetY, double width, double height);

    // The margins, text, font, colours and frame back to their defaults; the anchor,
    // the size and the box position stay.
    void SetDefaults();
    // Everything but the box position, which stays (0, 0) until the next repositioning.
    std::unique_ptr<TBiaoZhu> Clone() const;
    // The box position takes no part.
    bool IsEqual(const TBiaoZhu &other) const;

    QString GetText() const { return text; }
    void SetText(const QString &value) { text = value; }
    TPlatformFont &GetFont() { return font.Font(); }
    const TPlatformFont &GetFont() const { return font.Font(); }
    void SetFont(const TPlatformFont &value) { font.Assign(value); }
    TPosition2D GetPosition() const { return position; }
    // The point moved by the box size; callers pass the box position.
    TPosition2D GetBottomRight(const TPosition2D &point) const;
    // The far edges with the frame, in millimetres, for sizing the drawing.
    double GetRightMm() const;
    double GetBottomMm() const;

    // Strictly inside the box grown by 3.5 on every side.
    bool HitTest(const TPosition2D &point) const;
    // Closer than the tolerance to the bottom-right corner.
    bool IsNearCorner(const TPosition2D &point, double tolerance) const;
    // The box position becomes the document's point of the anchor.
    void UpdatePositionFromAnchor(const TAnchorSource &document);
    // The anchor of the anchor's point moved by the drag; the box position stays
    // until the next repositioning.
    void MoveBy(const TAnchorSource &document, const TPosition2D &start, const TPosition2D &end);
    // Width and height from the corners; a box not above 10 either way becomes 10 by 10.
    void SetSizeFromCorners(const TPosition2D &topLeft, const TPosition2D &end);

    // Text and frame with the top-left corner at `point` (screen pixels); the
    // annotation's font keeps the text colour of the output kind.
    void Draw(const TPosition2D &point, const TPertDrawMode &mode);
    // The resize grip at the zoomed bottom-right corner.
    void DrawResizeHandle(const TPertDrawMode &mode) const;

    // Version 3 written; version 2 and later read, older versions leave the
    // annotation as it was. The box position is neither stored nor read.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The record of the oldest project files, whose version is a double.
    void LoadFromOldFile(ByteReader &in);

    // Anchor, size and box position start at 0.0; the rest as SetDefaults gives it.
    TPosition2D position;
    double anchorX = 0.0;
    double offsetX = 0.0;
    double width = 0.0;
    double height = 0.0;
    double anchorY = 0.0;
    double offsetY;
    double marginLeft;
    double marginTop;
    double marginRight;
    double marginBottom;
    QString text;
    TLcFont font;
    std::int32_t printTextColor;
    std::int32_t screenTextColor;
    bool frameShown;
    std::int32_t printFrameColor;
    std::int32_t screenFrameColor;
    double frameWidth;

protected:
    // Every field but the box position.
    void CopyFieldsFrom(const TBiaoZhu &other);

private:
    // The double, integer and bool lists that both records share: the first ten
    // doubles, the four colours and the frame flag are set; every double read comes back.
    std::vector<double> ReadLists(ByteReader &in, std::size_t doubleCount);
};
