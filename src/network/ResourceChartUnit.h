#pragma once

#include <cstdint>

// The time unit of the resource chart: rates are drawn per month, day or hour.
// None stands for a setting outside those three; a material then has no rate.
enum class TResourceChartUnit : std::int32_t {
    None = -1,
    Month = 1,
    Day = 2,
    Hour = 3,
};

// The unit of a stored chart setting; None for any value but 1, 2 and 3.
inline TResourceChartUnit ResourceChartUnitOf(std::int32_t code)
{
    switch (code) {
    case 1:
        return TResourceChartUnit::Month;
    case 2:
        return TResourceChartUnit::Day;
    case 3:
        return TResourceChartUnit::Hour;
    default:
        return TResourceChartUnit::None;
    }
}

// The length unit the usage series measure rates in (-1 measures nothing).
inline int UsageUnitOf(TResourceChartUnit unit)
{
    return unit == TResourceChartUnit::None ? -1 : static_cast<int>(unit);
}
