#pragma once

#include "platform/Bytes.h"

#include <QString>

#include <cstdint>

// Pen style codes as stored in memory and files.
namespace penstyle {
enum : std::int32_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
};
} // namespace penstyle

// Brush style codes as stored in memory and files.
namespace brushstyle {
enum : std::int32_t {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7,
};
} // namespace brushstyle

// A line: pen style code, width and the colours for print and for the screen.
class TLcPenStyle
{
public:
    TLcPenStyle() { Reset(); }

    void Reset();
    bool operator==(const TLcPenStyle &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t style = penstyle::psSolid;
    double width = 1.0;
    std::int32_t printColor = 0;
    std::int32_t screenColor = 0xFFFFFF;
};

// An area fill: brush style code and the colours for print and for the screen.
class TLcBrushStyle
{
public:
    TLcBrushStyle() { Reset(); }

    void Reset();
    bool operator==(const TLcBrushStyle &other) const = default;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t style = brushstyle::bsClear;
    std::int32_t printColor = 0;
    std::int32_t screenColor = 0xFFFFFF;
};

// A fill style with one colour.
class TLcBrush
{
public:
    bool operator==(const TLcBrush &other) const = default;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // Older records stored the brush without a version in front.
    void LoadUnversioned(ByteReader &in);

    std::int32_t style = brushstyle::bsSolid;
    std::int32_t color = 0xFF0000;
};

// The names the line-style lists show, in code order; unknown names give the solid line.
std::int32_t LineStyleFromName(const QString &name);
// The name of a pen style code 0 to 5; the empty text for any other code.
QString LineStyleName(std::int32_t code);
