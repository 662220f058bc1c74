#pragma once

// What the benchmarks measure of the process itself: its resident memory and heap,
// and figures taken in a child process. The child inherits the parent's heap, free
// blocks included: the heap's count, not the resident growth, tells what it took.

#include <cstdio>
#include <type_traits>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Resident bytes of the process, from /proc.
inline double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE *file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Bytes the heap has handed out and not had back. Unlike the resident figure it does
// not miss memory taken from free blocks that were already resident.
inline double HeapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Page faults the process has taken so far that needed no reading from disk: each is
// a first write to fresh memory.
inline double MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// The figures `measure` returns when run in a child process; `failed` when the
// child could not be started or gave nothing back.
template <class Figures, class Measure>
Figures MeasureInChild(Measure measure, Figures failed)
{
    static_assert(std::is_trivially_copyable_v<Figures>);
    int channel[2];
    if (pipe(channel) != 0)
        return failed;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Figures own = measure();
        const bool written = write(channel[1], &own, sizeof own) == ssize_t(sizeof own);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    Figures figures = failed;
    if (child > 0) {
        if (read(channel[0], &figures, sizeof figures) != ssize_t(sizeof figures))
            figures = failed;
        waitpid(child, nullptr, 0);
    }
    close(channel[0]);
    return figures;
}

} // namespace bench
