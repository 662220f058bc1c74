/*
 * Keeps one replaceable dialog runner and one progress factory for the process, and falls back to
 * an accepted dialog and an unseen progress when none is installed.
 */
#include "platform/PrintJob.h"

#include <utility>

namespace printjob {

namespace {

DialogRunner &dialogRunner()
{
    // Built on first use, so installing a runner works even during static initialization.
    static DialogRunner runner;
    return runner;
}

ProgressFactory &progressFactory()
{
    static ProgressFactory factory;
    return factory;
}

// Progress that nobody sees and nobody stops.
class SilentProgress : public Progress
{
public:
    void setMaximum(int) override { }
    void stepBy(int) override { }
    void setHint(const QString &) override { }
    void refresh() override { }
    bool cancelled() const override { return false; }
};

} // namespace

Progress::~Progress() = default;

bool runPrintDialog(QPrinter *printer)
{
    const DialogRunner &runner = dialogRunner();
    return runner ? runner(printer) : true;
}

std::unique_ptr<Progress> createProgress()
{
    const ProgressFactory &factory = progressFactory();
    std::unique_ptr<Progress> progress = factory ? factory() : nullptr;
    // A factory that returns null also ends in the silent progress, so callers never get a null
    // pointer.
    return progress ? std::move(progress) : std::make_unique<SilentProgress>();
}

DialogRunner setPrintDialog(DialogRunner runner)
{
    return std::exchange(dialogRunner(), std::move(runner));
}

ProgressFactory setProgressFactory(ProgressFactory factory)
{
    // Handing back the old factory lets a caller put it back afterwards.
    return std::exchange(progressFactory(), std::move(factory));
}

} // namespace printjob
