/*
 * Offers a new version in three ways: a link to the package, a link to the web page, and a button
 * that hands the update package to a separate updater program. The constructor builds the
 * controls, then FormCreate switches them on or off by which addresses are empty. The link
 * handlers open an address and close the window; the upgrade button also ends the program. Closing
 * leads through closeEvent to FormClose, which deletes the object.
 */
#include "app/FmSoftUpdate.h"

#include "app/BuiltInPictures.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/PertInifile.h"
#include "platform/Http.h"
#include "platform/Notify.h"
#include "platform/ProgramTitle.h"
#include "platform/ShellOpen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The underlined cyan text of a link on the dark picture; grey while its group is off.
const char *LinkStyle = "QPushButton { color: #00FFFF; text-decoration: underline; border: none;"
                        " background: transparent; text-align: left; font-size: 13px; padding: 2px 0px; }"
                        "QPushButton:disabled { color: #8090A8; }";

// A flat push button styled as a link, so it keeps the keyboard handling and the disabled state of
// a button. The disabled colour in the style shows when the surrounding group is switched off.
QPushButton *addLinkButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(LinkStyle));
    return button;
}

} // namespace

TfmSoftUpdate::TfmSoftUpdate(QWidget *owner, QString page, QString package, QString updatePackage)
    : QWidget(owner,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_page(std::move(page))
    , m_package(std::move(package))
    , m_updatePackage(std::move(updatePackage))
{
    setObjectName(QStringLiteral("fmSoftUpdate"));
    setWindowTitle(QStringLiteral("软件更新"));
    // Left open, it does not keep the program running once the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The order matters: FormCreate uses the group and the button made here, and the size is
    // worked out only after FormCreate has decided whether the upgrade button is visible.
    BuildControls();
    FormCreate();
    ResizeToContents(*this, QSize(ClientWidth, ClientHeight));
    CentreOnScreen(*this);
}

void TfmSoftUpdate::BuildControls()
{
    // The picture fills the window above the strip; the group and the button lie on it.
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    // The backdrop is painted once at the nominal size; scaling lets it fill the label when the
    // window comes out larger.
    image->setScaledContents(true);
    image->setPixmap(UpdateBackdropPicture(QSize(ClientWidth, ClientHeight - 33)));
    // The layout belongs to the picture label, so the group and the button are its children and
    // are drawn on top of it.
    auto *onImage = new QHBoxLayout(image);
    onImage->setContentsMargins(12, 10, 12, 10);
    onImage->setSpacing(14);

    m_grpDownfile = new QGroupBox(QStringLiteral("发现新版本"), image);
    m_grpDownfile->setObjectName(QStringLiteral("grpDownfile"));
    m_grpDownfile->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-size: 13px; border: 1px solid #5F86C0;"
                                                " margin-top: 8px; background: transparent; }"
                                                "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    auto *links = new QVBoxLayout(m_grpDownfile);
    links->setContentsMargins(16, 20, 8, 16);
    links->setSpacing(20);
    auto *download = addLinkButton(m_grpDownfile, "btnDownloadfile", QStringLiteral("可直接点击这里下载"));
    connect(download, &QPushButton::clicked, this, [this] { btnDownloadfileClick(); });
    links->addWidget(download);
    // The caption shows the maker's web site from the settings, while the click opens the page
    // address announced by the version file; the two may differ.
    auto *site = addLinkButton(m_grpDownfile, "btnHttp",
        QStringLiteral("或到 %1 的下载中心下载").arg(addressForCaption(TPertInifile::ReadMakerWebSite())));
    connect(site, &QPushButton::clicked, this, [this] { btnHttpClick(); });
    links->addWidget(site);
    m_grpDownfile->setMinimumWidth(272);
    // The stretch factor gives spare width to the group, and the upgrade button keeps its own.
    onImage->addWidget(m_grpDownfile, 1);

    m_btnAutpSoft = new QPushButton(QStringLiteral("自动升级"), image);
    m_btnAutpSoft->setObjectName(QStringLiteral("btnAutpSoft"));
    m_btnAutpSoft->setMinimumSize(106, 96);
    m_btnAutpSoft->setCursor(Qt::PointingHandCursor);
    m_btnAutpSoft->setStyleSheet(QStringLiteral("QPushButton { background-color: #D01818; color: white;"
                                                " font-size: 20px; font-weight: bold; border: 2px solid #FF8080;"
                                                " border-radius: 6px; padding: 4px 8px; }"
                                                "QPushButton:pressed { background-color: #A00000; }"));
    connect(m_btnAutpSoft, &QPushButton::clicked, this, [this] { btnAutpSoftClick(); });
    onImage->addWidget(m_btnAutpSoft, 0, Qt::AlignVCenter);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlBottom"));
    // Only an OK button is asked for, captioned "退出"; the null name stands in the place of a
    // second one.
    const TDialogButtons buttons = DialogButtons(strip, "btnOk", nullptr, QStringLiteral("退出"));
    buttons.ok->setFlat(true);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 4, 12, 4);
    row->addStretch();
    row->addWidget(buttons.box);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { btnOkClick(); });

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    // All spare height goes to the picture, so the strip stays as high as its button needs.
    form->addWidget(image, 1);
    form->addWidget(strip);
}

void TfmSoftUpdate::FormCreate()
{
    // Both links sit in this group, so an empty package address greys out the web page link as
    // well. When only the update is newer, TAutoUpdate passes an empty package, and the upgrade
    // button is the one choice left besides closing.
    m_grpDownfile->setEnabled(!m_package.trimmed().isEmpty());
    m_btnAutpSoft->setVisible(!m_updatePackage.trimmed().isEmpty());
}

// Deletion waits for the event loop, so the click handler that called close() can still return
// through this object. The window must therefore be made with new, as TAutoUpdate does; its
// guarded pointer turns null once the object is gone.
void TfmSoftUpdate::FormClose()
{
    deleteLater();
}

void TfmSoftUpdate::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A close that was refused leaves the window alive, so the object is deleted only after an
    // accepted one.
    if (event->isAccepted())
        FormClose();
}

void TfmSoftUpdate::OpenAndClose(const QString &address)
{
    // Trimmed here because the addresses arrive with any surrounding blanks still on them.
    openHttpsAddress(address.trimmed());
    close();
}

void TfmSoftUpdate::btnHttpClick()
{
    OpenAndClose(m_page);
}

void TfmSoftUpdate::btnDownloadfileClick()
{
    OpenAndClose(m_package);
}

void TfmSoftUpdate::btnOkClick()
{
    close();
}

// The updater is expected beside the program, under this name without an extension.
QString TfmSoftUpdate::UpdaterPath()
{
    return QDir(programFolder()).filePath(QStringLiteral("LcAutoUpSoft"));
}

void TfmSoftUpdate::btnAutpSoftClick()
{
    // The updater installs what it is given: never anything but an https package.
    const QString address = m_updatePackage.trimmed();
    // Checked again here, as the constructor takes any text and FormCreate tests only for
    // emptiness.
    if (!http::isHttpsAddress(address))
        return;
    const QString updater = UpdaterPath();
    // Tested before the question, so the user is not asked to agree to an upgrade that cannot
    // start. A folder of that name does not count.
    if (!QFileInfo(updater).isFile()) {
        notify::show(QStringLiteral("没找到升级程序！"), QStringLiteral("提示"), notify::Icon::Information);
        return;
    }
    const notify::Answer answer = notify::show(QStringLiteral("请确认文件是否保存，继续吗?"),
        QStringLiteral("自动关闭当前程序"), notify::Icon::Question, notify::Buttons::YesNo);
    // Any answer but yes leaves both the program and this window open.
    if (answer != notify::Answer::Yes)
        return;
    // Started detached so that it outlives this program, which ends right after. The address
    // travels as one list element, so no shell splits or interprets it.
    QProcess::startDetached(QFileInfo(updater).absoluteFilePath(), {address});
    close();
    // Ends the loop without closing the windows, so no close question is asked.
    QCoreApplication::exit(0);
}
