#pragma once

#include <cstddef>

// The process's memory set-up. Writing fresh memory for the first time costs a
// page fault per 4 KiB page (most of the time it takes to open or save a large
// project); memory once touched is kept, and large stretches take huge pages.
namespace allocator {

// Called once at start-up, before anything else: memory a closed project, a saved
// image or a relayout gives back stays with the process for the next one, blocks
// up to the allocator's largest heap block come from the heap, which keeps them,
// and the heap's first stretch is faulted in huge pages. Nothing in builds whose
// sanitizers own the allocator.
void SetUp();

// Asks for huge pages for the whole 2 MiB pages inside [begin, begin + size): a
// large buffer is then faulted in 2 MiB at a time. Nothing where the system has
// no such advice.
void AdviseHugePages(void *begin, std::size_t size);

// Faults in the pages from the one holding `begin` to the last one wholly before
// `end`, in one call rather than a fault per page. Nothing where the system cannot.
void Populate(char *begin, char *end);

} // namespace allocator
