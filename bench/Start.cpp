// Timings of the program's start on a project file named on its command line, as a
// planner opens a file from the desktop: from the process started to the project
// window painted for the first time. Each start is a fresh process that runs the
// steps of the program's own main on the offscreen platform and ends at that paint;
// the projects are generated, saved in the view to a file first.

#include "BenchMain.h"
#include "BenchWindow.h"
#include "GeneratedProject.h"

#include "app/LcprjStart.h"
#include "app/StartExitSteps.h"
#include "model/UnitWords.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Allocator.h"
#include "tools/PertCommand.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bench;

enum View { GanttView = 0, NetworkView = 1 };

constexpr const char *ChildSwitch = "--start-on";

// The child: the program's main on the file, ended at the project window's first
// paint (exit code 0), or after a minute without one (exit code 2).
int StartOn(int argc, char **argv)
{
    allocator::SetUp();
    QuietSizeHints();
    TLcApplication app(argc, argv);
    InstallProgramServices();
    QTimer painted;
    QObject::connect(&painted, &QTimer::timeout, [] {
        if (PaintCounter > 0)
            _exit(0);
    });
    painted.start(1);
    QTimer::singleShot(60000, [] { _exit(2); });
    RunEntry(QString::fromLocal8Bit(argv[2]), [&app] { return app.exec(); });
    return 3;
}

// Milliseconds from the start of a child on the file to its end; negative when it
// did not end at a paint.
double TimedStart(const QByteArray &file, const QByteArray &home)
{
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Its own settings and instance lock, so that nothing running beside the
        // bench is found as the program already running.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("APPDATA", home.constData(), 1);
        setenv("HOME", home.constData(), 1);
        setenv("TMPDIR", home.constData(), 1);
        setenv("XDG_RUNTIME_DIR", home.constData(), 1);
        execl("/proc/self/exe", "bench_Start", ChildSwitch, file.constData(), static_cast<char *>(nullptr));
        _exit(4);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void BM_StartToWindowShown(benchmark::State &state)
{
    const int view = int(state.range(0));
    const int works = int(state.range(2));
    QTemporaryDir folder;
    auto saved = MakeProject(Shape(state.range(1)), works);
    saved->SetViewMode(ViewModeFromFile(view));
    // LC_BENCH_PRT=<folder> keeps the files there, to start the program on under a
    // profiler: <folder>/v<view>-s<shape>-<works>.prt.
    const QString kept = qEnvironmentVariable("LC_BENCH_PRT");
    const QString path = QDir(kept.isEmpty() ? folder.path() : kept)
                             .filePath(QStringLiteral("v%1-s%2-%3.prt").arg(view).arg(state.range(1)).arg(works));
    if (!WriteProjectFile(*saved, path)) {
        state.SkipWithError("the project file could not be written");
        return;
    }
    saved.reset();
    const QByteArray file = QFile::encodeName(path);
    const QByteArray home = QFile::encodeName(folder.path());
    // The first start writes the settings (the update check's day among them)
    // that later starts find.
    if (TimedStart(file, home) < 0.0) {
        state.SkipWithError("the program did not paint the project window");
        return;
    }
    for (auto _ : state) {
        const double ms = TimedStart(file, home);
        if (ms < 0.0) {
            state.SkipWithError("the program did not paint the project window");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetItemsProcessed(state.iterations() * works);
}

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int view : {NetworkView, GanttView}) {
        for (int works : {1000, 5000, 10000, 50000, 100000})
            b->Args({view, PlannedFan, works});
        b->Args({view, Layered, 100000});
    }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

BENCHMARK(BM_StartToWindowShown)->Apply(Arguments);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], ChildSwitch) == 0)
        return StartOn(argc, argv);
    return bench::RunOffscreen(argc, argv);
}
