#include "app/AboutBoxfm.h"

#include "app/BuiltInPictures.h"
#include "foundation/LcSystem.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "foundation/widgets/LcDialogForm.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"
#include "platform/ShellOpen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QFont songFont(int pixels)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    return font;
}

void setBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

TAboutBoxfm::TAboutBoxfm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBoxfm"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(ClientWidth, ClientHeight);
    setBackground(this, Qt::gray);
    BuildControls();
    FormCreate();
    CentreOnScreen(*this);
}

void TAboutBoxfm::BuildControls()
{
    constexpr int topHeight = 48;
    constexpr int bottomHeight = 41;
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    m_pnlTop->setGeometry(0, 0, ClientWidth, topHeight);
    auto *icon = addLabel(m_pnlTop, "imgSoftIco", QString(), {0, 0, 48, 48});
    icon->setPixmap(ProgramIconPicture(48));
    m_softname = addLabel(m_pnlTop, "softname", QString(), {60, 12, 280, 26});
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    m_softname->setFont(titleFont);
    setTextColour(m_softname, QColor(0x00, 0x00, 0x80));

    auto *centre = new QFrame(this);
    centre->setObjectName(QStringLiteral("pnlCenter"));
    centre->setFrameShape(QFrame::Panel);
    centre->setFrameShadow(QFrame::Sunken);
    centre->setGeometry(0, topHeight, ClientWidth, ClientHeight - topHeight - bottomHeight);
    setBackground(centre, Qt::gray);
    auto *versionTitle = addLabel(centre, "Label1", QStringLiteral("版本号："), {24, 22, 70, 18});
    versionTitle->setFont(songFont(13));
    m_version = addLabel(centre, "Version", QString(), {94, 22, 220, 18});
    m_version->setFont(songFont(13));
    setTextColour(m_version, Qt::yellow);
    m_lbTEL = addLabel(centre, "lbTEL", QString(), {24, 56, 300, 20});
    m_lbTEL->setFont(songFont(14));
    setTextColour(m_lbTEL, Qt::white);
    m_webbut = new QPushButton(centre);
    m_webbut->setObjectName(QStringLiteral("Webbut"));
    m_webbut->setFlat(true);
    m_webbut->setCursor(Qt::PointingHandCursor);
    m_webbut->setGeometry(20, 96, 300, 26);
    m_webbut->setStyleSheet(QStringLiteral("QPushButton { color: #00FFFF; text-decoration: underline; border: none;"
                                           " background: transparent; text-align: left; font-family: \"宋体\";"
                                           " font-size: 16px; }"));
    connect(m_webbut, &QPushButton::clicked, this, [this] { WebbutClick(); });

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBot"));
    bottom->setGeometry(0, ClientHeight - bottomHeight, ClientWidth, bottomHeight);
    setBackground(bottom, QColor(0x00, 0x80, 0x80));
    auto *close = new QPushButton(QStringLiteral("退出"), bottom);
    close->setObjectName(QStringLiteral("Closebut"));
    close->setGeometry(ClientWidth - 87, 8, 75, 25);
    connect(close, &QPushButton::clicked, this, [this] { ClosebutClick(); });
}

void TAboutBoxfm::FormCreate()
{
    m_softname->setText(programTitle());
    m_softname->adjustSize();
    m_pnlTop->setFixedWidth(m_softname->x() + m_softname->width());
    m_lbTEL->setText(GetTelephoneText());
    ShowVersion();
    m_webbut->setText(addressForCaption(TPertInifile::ReadMakerWebSite()));
}

QString TAboutBoxfm::BuiltInTelephoneText()
{
    return QStringLiteral("服务电话：请见网站的联系我们");
}

QString TAboutBoxfm::GetTelephoneText() const
{
    if (!brandingFileExists())
        return BuiltInTelephoneText();
    const QString branding = QDir(programFolder()).filePath(QStringLiteral("lcsoftname.ini"));
    return ini::readString(branding, QStringLiteral("TEL"), QStringLiteral("tel"), QString());
}

void TAboutBoxfm::ShowVersion()
{
    QString text;
    GetFileVersionText(QCoreApplication::applicationFilePath(), text);
    m_version->setText(text);
}

void TAboutBoxfm::WebbutClick()
{
    openHttpsAddress(TPertInifile::ReadMakerWebSite());
}

void TAboutBoxfm::ClosebutClick()
{
    close();
}
