#pragma once

#include "foundation/LcPenStyle.h"
#include "platform/Bytes.h"

#include <cstdint>

class TPertDrawMode;

// The line style of a work arrow in the network views.
class TPertLineStyle
{
public:
    bool IsEqual(const TPertLineStyle &other) const;
    // The print colour for off-screen output, the screen colour otherwise.
    std::int32_t GetDrawColor(const TPertDrawMode &mode) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t lineStyle = penstyle::psSolid;
    std::int32_t width = 1; // screen pixels; the arrow drawing scales it to the device
    std::int32_t screenColor = 0xFFFFFF;
    std::int32_t printColor = 0;
};
