#include "platform/Allocator.h"

#include "platform/Sanitizers.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>

// The heap is tuned only where glibc's allocator serves it: a sanitizer brings its own.
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && !defined(LC_ADDRESS_SANITIZER) && !defined(LC_THREAD_SANITIZER)
#define LC_TUNES_HEAP 1
#endif

namespace allocator {

#if defined(LC_TUNES_HEAP)
namespace {

// The largest block the allocator serves from its heap on 64-bit systems; larger
// ones are mapped afresh whatever is set.
constexpr int LargestHeapBlock = 32 << 20;
// Given back to the system only when this much lies free at the heap's top.
constexpr int KeptFreeMemory = 1 << 30;
// The heap grows in steps of this size, a system call per step.
constexpr int GrowthStep = 16 << 20;
// The heap stretch advised to huge pages at start-up: room for the works of a
// project of 100,000 works and their layout. Address space only until touched.
constexpr std::size_t HugeHeapStretch = std::size_t(256) << 20;
// The allocator's own limit on mapped blocks, put back after the stretch is taken.
constexpr int DefaultMappedBlocks = 65536;

} // namespace
#endif

void SetUp()
{
#if defined(LC_TUNES_HEAP)
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, KeptFreeMemory);
    mallopt(M_TOP_PAD, GrowthStep);
    // Taken from the heap (no mapping allowed for this one block), advised, and
    // given back to the heap's top, where the kept memory leaves it: the small
    // blocks of the works are later carved out of it, faulted 2 MiB at a time.
    mallopt(M_MMAP_MAX, 0);
    void *stretch = std::malloc(HugeHeapStretch);
    mallopt(M_MMAP_MAX, DefaultMappedBlocks);
    if (stretch) {
        AdviseHugePages(stretch, HugeHeapStretch);
        std::free(stretch);
    }
#endif
}

namespace {

#if __has_include(<sys/mman.h>)
// The advice for the pages from `first` to `last`, both on page bounds.
[[maybe_unused]] void Advise(std::uintptr_t first, std::uintptr_t last, int advice)
{
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, advice);
}
#endif

} // namespace

void AdviseHugePages(void *begin, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    Advise((start + HugePage - 1) & ~(HugePage - 1), (start + size) & ~(HugePage - 1), MADV_HUGEPAGE);
#else
    (void)begin;
    (void)size;
#endif
}

void Populate(char *begin, char *end)
{
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t Page = 4096;
    Advise(reinterpret_cast<std::uintptr_t>(begin) & ~(Page - 1), reinterpret_cast<std::uintptr_t>(end) & ~(Page - 1),
        MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)end;
#endif
}

} // namespace allocator
