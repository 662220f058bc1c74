#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// What a print job asks of the windows: the print dialog and the progress window
// with its stop button. The window library installs the real ones; tests install
// their own. Without them the dialog is answered OK and progress is not shown, so
// the core never blocks on a window.
namespace printjob {

// The progress window of a running job. It is modal while the job runs: refresh
// lets it paint and take its own stop button, and no other window takes input.
class Progress
{
public:
    virtual ~Progress();
    virtual void setMaximum(int maximum) = 0;
    virtual void stepBy(int steps) = 0;
    virtual void setHint(const QString &text) = 0;
    virtual void refresh() = 0;
    // Set by the stop button or by closing the window.
    virtual bool cancelled() const = 0;
};

// Runs the print dialog on the printer (none for a printer without a Qt printer);
// false on Cancel.
using DialogRunner = std::function<bool(QPrinter *printer)>;
using ProgressFactory = std::function<std::unique_ptr<Progress>()>;

bool runPrintDialog(QPrinter *printer);
std::unique_ptr<Progress> createProgress();

// Replace the runner or factory and return the previous one; empty restores the default.
DialogRunner setPrintDialog(DialogRunner runner);
ProgressFactory setProgressFactory(ProgressFactory factory);

} // namespace printjob
