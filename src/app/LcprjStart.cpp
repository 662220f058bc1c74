/*
 * Takes the program from the single-instance test to the clean-up after the message loop. RunEntry
 * drives it: CheckStart may end the run at once; otherwise the main window, the watch for an
 * outside end and the listening instance are made in that order, the command line's file is opened
 * and the caller's loop runs. The file goes through the main window's controller, so that window
 * must exist first. An exception on the way is shown, and the exit step and the window clean-up
 * still follow.
 */
#include "app/LcprjStart.h"

#include "app/AutoUpdate.h"
#include "app/Fengmianfm.h"
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/SingleInstance.h"
#include "app/StartExitSteps.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "platform/BusyCursor.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "platform/ProgramTitle.h"
#include "platform/QuitSignals.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace {

// The hourglass of the core's long steps. Only the window thread may change the
// cursor; a step on a worker shows none.
void ShowBusyCursor(bool busy)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    // Qt keeps override cursors on a stack: each call with true needs its own call with false, or
    // the hourglass stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

TfmPertMain *findMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<TfmPertMain *>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

TLcprjStart::TLcprjStart() = default;

TLcprjStart::~TLcprjStart() = default;

bool TLcprjStart::CheckStart()
{
    const QString title = programTitle();
    // Lives only for this test; RunEntry makes the instance that listens once there is a window to
    // raise.
    TSingleInstance instance(title);
    if (instance.IsOtherRunning()) {
        notify::show(QStringLiteral("该程序已经运行！"), QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
        instance.RaiseOther();
        return false;
    }
    QGuiApplication::setApplicationDisplayName(title);
    if (!brandingFileExists())
        CheckForUpdate();
    RegisterGridControl();
    return true;
}

void TLcprjStart::CheckForUpdate()
{
    const int lastDay = TPertInifile::ReadUpdateCheckDay();
    // Today at midnight: a check earlier today counts as today's.
    const double today = std::floor(Today());
    // With 45000 stored, 45000.6 is floored to 45000 and nothing starts; from 45001 on the check
    // runs. A stored day in the future holds the check back until it has passed.
    if (!(lastDay < today))
        return;
    m_updateCheck = std::make_unique<TAutoUpdate>(false, GetVersionFileAddress());
    // Stored as soon as the check is made, whatever it finds, so a failed check waits for the next
    // day.
    TPertInifile::WriteUpdateCheckDay(int(today));
}

void TLcprjStart::RegisterGridControl()
{
    // The resource usage grid is a widget of the program itself: no library is
    // loaded and no registration code runs.
}

bool TLcprjStart::OpenCommandLineFile(QString commandLine)
{
    QString fileName = StripQuotes(commandLine);
    // The budget's network may not exist yet: its window opens empty.
    const bool handOff = IsBudgetHandOff(commandLine);
    if (handOff)
        fileName = QStringLiteral("网络图.prt");
    if (!fileName.isEmpty()) {
        if (TfmPertMain *mainWindow = findMainWindow())
            mainWindow->GetController().OpenFile(fileName, handOff);
    }
    return true;
}

bool TLcprjStart::IsBudgetHandOff(QString commandLine)
{
    if (commandLine.isEmpty())
        return false;
    const QString path = StripQuotes(commandLine);
    // Both kinds of separator may occur in one path. Without any, the result is -1 and mid(0)
    // takes the whole text as the file name.
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (path.mid(separator + 1) != QStringLiteral("sjms-wljh.dbf"))
        return false;
    SetBudgetHandOffPath(path);
    return true;
}

QString TLcprjStart::StripQuotes(QString commandLine)
{
    // A text that is just one quote is emptied here, and the second test then finds nothing to
    // remove.
    if (commandLine.startsWith(QLatin1Char('"')))
        commandLine.remove(0, 1);
    if (commandLine.endsWith(QLatin1Char('"')))
        commandLine.chop(1);
    return commandLine;
}

double TLcprjStart::Today()
{
    return datetime::now();
}

TLcApplication::TLcApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool TLcApplication::notify(QObject *receiver, QEvent *event)
{
    // Qt's event loop is not made to have exceptions pass through it, so they are caught at the
    // one place each event goes through.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowApplicationException(std::current_exception());
    }
    return false;
}

std::unique_ptr<TQuitSignals> WatchEndFromOutside(TfmPertMain &window)
{
    auto watch = std::make_unique<TQuitSignals>();
    // The window is the context of both connections: they end with it, so the captured reference
    // is not used after its destruction.
    QObject::connect(watch.get(), &TQuitSignals::Received, &window, [&window] { window.EndFromOutside(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager &) { window.GetController().WriteLastAutoSaves(); });
    return watch;
}

int RunEntry(const QString &commandLine, const std::function<int()> &messageLoop)
{
    const busycursor::TScopedHook busyCursor(ShowBusyCursor);
    // Destroyed in reverse order: the watch and the listening instance go before the main window
    // that their handlers point to.
    std::unique_ptr<TfmPertMain> mainWindow;
    std::unique_ptr<TSingleInstance> instance;
    std::unique_ptr<TQuitSignals> endWatch;
    try {
        TLcprjStart start;
        if (!start.CheckStart())
            return 0;
        QGuiApplication::setApplicationDisplayName(QString());
        mainWindow = std::make_unique<TfmPertMain>();
        mainWindow->show();
        endWatch = WatchEndFromOutside(*mainWindow);
        // Later starts find this one and ask it to come to the front.
        instance = std::make_unique<TSingleInstance>(programTitle());
        TfmPertMain *window = mainWindow.get();
        instance->Listen([window] {
            window->showNormal();
            window->raise();
            window->activateWindow();
        });
        CoverWindow() = new Tfengmianfm(nullptr);
        if (!start.OpenCommandLineFile(commandLine))
            return 0;
        if (messageLoop)
            messageLoop();
    } catch (...) {
        ShowApplicationException(std::current_exception());
    }
    try {
        RunExitStep();
    } catch (...) {
        // The exit code stays 0 also when the backups fail.
        ShowApplicationException(std::current_exception());
    }
    // A cover that saw no activation goes too; the project windows go before the
    // frame whose child windows they are.
    CloseCoverWindow();
    // subWindowList returns a list by value, so deleting the windows does not disturb the walk.
    if (mainWindow && mainWindow->GetMdiArea())
        qDeleteAll(mainWindow->GetMdiArea()->subWindowList());
    return 0;
}
