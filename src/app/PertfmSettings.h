#pragma once

#include <cstdint>

// The keys of section "PertConfig" of the settings file that a project window reads
// each time it needs them.
namespace pertfmsettings {

// "ShowScrEmf" (default false): always paint from the metafile layers.
bool ReadShowScrEmf();
// "ShowTopScale" (default true): pin the time-scale rows when scrolled below them.
bool ReadShowTopScale();
// "ProgfreshTime" (default -1): minutes between automatic progress refreshes.
std::int32_t ReadProgressRefreshTime();

} // namespace pertfmsettings
