#pragma once

#include <string_view>

// What `Tpertgra::GetHitToken` finds under a point: a node, a third of a work's
// arrow (its start, middle or end), a band or a band divider, or a box of the
// single-code network; nothing is the empty token.
namespace hittoken {
inline constexpr std::string_view Node = "node";
inline constexpr std::string_view WorkStart = "f";
inline constexpr std::string_view WorkMiddle = "m";
inline constexpr std::string_view WorkEnd = "b";
inline constexpr std::string_view Band = "fenzu";
inline constexpr std::string_view BandDivider = "fenzuline";
inline constexpr std::string_view AovNode = "AovNode";
} // namespace hittoken
