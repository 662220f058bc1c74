/*
 * Builds the updater's window and runs the upgrade from it. A timer started in the constructor
 * leads through btnUpSoftClick to DownloadAndUnpack, and the button can start the same path again
 * after a failure. The download call returns only when the transfer has ended, but it runs an
 * event loop meanwhile, so the progress handlers, the exit button and closeEvent all run nested
 * inside it. Closing the window cancels the transfer, and DownloadAndUnpack then sees the
 * Cancelled result and returns quietly.
 */
#include "updater/MainUpSoft.h"

#include "updater/UnzipToFolder.h"
#include "updater/UpSoftBox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

void warn(const QString &text)
{
    // The success notice goes through here too, so it also carries the warning icon.
    upsoft::showBox({text, QStringLiteral("提示"), upsoft::BoxIcon::Warning});
}

QToolButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(96, 30);
    return button;
}

} // namespace

TfmMainUpSoft::TfmMainUpSoft(const QString &packageAddress, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_packageAddress(packageAddress), m_folder(folder)
{
    setObjectName(QStringLiteral("fmMainUpSoft"));
    setWindowTitle(QStringLiteral("自动升级"));

    // The widgets, layouts and timer belong to their Qt parents. The members only point at them
    // and must not be deleted by hand.
    m_lbl1 = new QLabel(QStringLiteral("升级成功后,请重新运行软件！"), this);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl1->setAlignment(Qt::AlignCenter);
    QFont large = m_lbl1->font();
    large.setBold(true);
    large.setPointSize(18);
    m_lbl1->setFont(large);
    m_lbl1->setStyleSheet(QStringLiteral("color: red;"));

    auto *centre = new QFrame(this);
    centre->setFrameShape(QFrame::StyledPanel);
    m_btnUpSoft = makeButton(QStringLiteral("btnUpSoft"), QStringLiteral("开始升级"), centre);
    m_lblProg = new QLabel(QStringLiteral("下载进度"), centre);
    m_lblProg->setObjectName(QStringLiteral("lblProg"));
    m_progDownfile = new QProgressBar(centre);
    m_progDownfile->setObjectName(QStringLiteral("progDownfile"));
    // The percentage is shown in m_lblProg, so the bar's own text is off.
    m_progDownfile->setTextVisible(false);
    m_progDownfile->setRange(0, 100);
    m_progDownfile->setValue(0);
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->addWidget(m_lbl1);
    centreLayout->addStretch();
    auto *startRow = new QHBoxLayout;
    startRow->addWidget(m_btnUpSoft);
    startRow->addSpacing(16);
    startRow->addWidget(m_lblProg, 1);
    centreLayout->addLayout(startRow);
    centreLayout->addWidget(m_progDownfile);

    auto *bottom = new QFrame(this);
    bottom->setFrameShape(QFrame::StyledPanel);
    m_btnExit = makeButton(QStringLiteral("btnExit"), QStringLiteral("退出"), bottom);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(8, 4, 8, 4);
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_btnExit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(centre, 1);
    layout->addWidget(bottom);
    // What the texts need at the system's font, never smaller than the window always was.
    layout->activate();
    // Each dimension takes the larger value: a size hint of 480 x 300 gives a window of 501 x 300.
    resize(sizeHint().expandedTo(QSize(501, 272)));

    connect(m_btnUpSoft, &QToolButton::clicked, this, &TfmMainUpSoft::btnUpSoftClick);
    connect(m_btnExit, &QToolButton::clicked, this, &TfmMainUpSoft::btnExitClick);

    // Counts from the window's creation, which is shown at once, so it fires about
    // 100 ms after the window appears; it starts the download without a click.
    m_tmrStartdown = new QTimer(this);
    m_tmrStartdown->setObjectName(QStringLiteral("tmrStartdown"));
    m_tmrStartdown->setInterval(100);
    connect(m_tmrStartdown, &QTimer::timeout, this, &TfmMainUpSoft::tmrStartdownTimer);
    m_tmrStartdown->start();

    // This has to follow the resize, because rect() is used to find the offset from the window's
    // corner to its centre. Without a primary screen the position is left to the system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfmMainUpSoft::tmrStartdownTimer()
{
    // A QTimer repeats until it is stopped. It must be stopped before the download, whose event
    // loop would otherwise deliver the next timeout and start a second download inside the first.
    m_tmrStartdown->stop();
    btnUpSoftClick();
}

void TfmMainUpSoft::btnUpSoftClick()
{
    // Clicks are still delivered while the download runs, so an enabled button would let this
    // method re-enter itself. It is enabled again afterwards to allow another try.
    m_btnUpSoft->setEnabled(false);
    DownloadAndUnpack(m_packageAddress);
    m_btnUpSoft->setEnabled(true);
}

void TfmMainUpSoft::btnExitClick()
{
    close();
}

void TfmMainUpSoft::closeEvent(QCloseEvent *event)
{
    // This only sets a flag. The window closes at once while DownloadAndUnpack may still be
    // waiting further up the stack, so the object has to outlive that call. With no download
    // running the flag has no effect, as the next run clears it.
    m_idhtpDown.cancel();
    event->accept();
}

void TfmMainUpSoft::idhtpDownWorkBegin(qint64 workCountMax)
{
    // The bar holds int values, so a larger size is cut to INT_MAX. An unknown size, 0, gives the
    // range 0 to 0, which Qt shows as a busy indicator.
    m_progDownfile->setRange(0, int(std::clamp<qint64>(workCountMax, 0, INT_MAX)));
    m_progDownfile->setValue(0);
}

void TfmMainUpSoft::idhtpDownWork(qint64 workCount)
{
    const qint64 maximum = m_progDownfile->maximum();
    qint64 percent = 0;
    if (maximum > 0) {
        // With a maximum of 200000, 50000 received bytes give 25%, and a count above the maximum
        // is held at 100%. With an unknown size the label stays at 0%.
        const qint64 position = std::clamp<qint64>(workCount, 0, maximum);
        m_progDownfile->setValue(int(position));
        percent = position * 100 / maximum; // in 64 bits: exact for every size the bar holds
    }
    m_lblProg->setText(QStringLiteral("下载进度%1%").arg(percent));
}

void TfmMainUpSoft::idhtpDownWorkEnd()
{
    // The range is left as it is, since the next idhtpDownWorkBegin sets a new one.
    m_progDownfile->setValue(0);
    m_lblProg->setText(QStringLiteral("下载进度"));
}

void TfmMainUpSoft::DownloadAndUnpack(const QString &address)
{
    // The package is installed over the program, so it comes only over a checked https connection.
    if (!address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        warn(QStringLiteral("下载链接错误！"));
        return;
    }
    http::Options options;
    options.headers = {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
        "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
    options.cookies = true;
    // These calls touch widgets, which only the window's thread may do. AntiFreezeDownload queues
    // them to this object, so they run there and not on its worker.
    options.onBegin = [this](qint64 expected) { idhtpDownWorkBegin(expected); };
    options.onWork = [this](qint64 received) { idhtpDownWork(received); };
    options.onEnd = [this] { idhtpDownWorkEnd(); };
    const QString package = QDir(m_folder).filePath(QStringLiteral("upsoft.zip"));
    // The window may already have been closed when this returns, so the result is checked before
    // anything is unpacked.
    const http::Outcome outcome = m_idhtpDown.run(address, package, options);
    switch (outcome.result) {
    case http::Result::Ok:
        break;
    case http::Result::Refused:
        warn(QStringLiteral("下载链接错误！"));
        return;
    case http::Result::Cancelled:
        return; // the window is closing
    default:
        warn(outcome.errorText);
        return;
    }
    // UnzipToFolder shows the cause itself before it returns false, so this message follows as the
    // general one. It runs on the window's thread, without progress calls.
    if (!UnzipToFolder(package, m_folder)) {
        warn(QStringLiteral("升级失败！"));
        return;
    }
    warn(QStringLiteral("升级成功,请重新运行软件！"));
    close();
}
