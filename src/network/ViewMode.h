#pragma once

#include <cstdint>

// The chart a project window shows. The values are the numbers the project file
// stores; only the file readers and writers convert between the two.
enum class TViewMode : std::int32_t {
    Gantt = 0,
    TimeScaledLogicNetwork = 1,
    LogicNetwork = 2,
    ResourceChart = 3,
    SingleCodeNetwork = 4,
    TimeScaledNetwork = 5,
    SlopeChart = 6,
    // Never held by a document: setting it shows the Gantt chart with its resource
    // sub-mode (Tpertgra::IsResourceGanttMode).
    ResourceGantt = 7,
    ManagementCurve = 8,
};

// The number a project file stores for a view mode, and back. A number the file
// holds outside the list is kept as it is: every view test below treats it as no
// view of its own.
constexpr std::int32_t ViewModeToFile(TViewMode mode)
{
    return static_cast<std::int32_t>(mode);
}
constexpr TViewMode ViewModeFromFile(std::int32_t value)
{
    return static_cast<TViewMode>(value);
}

// The arrow networks, laid out on rows of works with their nodes placed on them.
constexpr bool IsNetworkView(TViewMode mode)
{
    return mode == TViewMode::TimeScaledLogicNetwork || mode == TViewMode::LogicNetwork
        || mode == TViewMode::TimeScaledNetwork;
}

// The charts drawn against the time scale below the page frame's top scale rows.
constexpr bool IsTimeScaledChart(TViewMode mode)
{
    return mode == TViewMode::TimeScaledLogicNetwork || mode == TViewMode::TimeScaledNetwork
        || mode == TViewMode::SlopeChart;
}
