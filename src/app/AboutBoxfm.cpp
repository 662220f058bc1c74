/*
 * Builds and runs the about dialog: program icon and title on top, version, telephone line and web
 * link in the middle, and a strip with the exit button below. The constructor first creates the
 * controls with empty texts, then fills them from the program title, the branding file, the
 * executable's version and the stored web address, and only then sizes and centres the window. The
 * link and the exit button are the two controls that act, each through its own handler.
 */
#include "app/AboutBoxfm.h"

#include "app/BuiltInPictures.h"
#include "foundation/LcSystem.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"
#include "platform/ShellOpen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The size is in pixels, not points, so the text does not grow with the screen's DPI setting the
// way a point size would.
QFont songFont(int pixels)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    return font;
}

void setBackground(QWidget *widget, const QColor &colour)
{
    // A child widget does not paint its own background by default; without this the palette colour
    // set below would not show on the panels.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Labels draw their text with WindowText and buttons with ButtonText, so setting both lets one
    // helper serve either kind of widget.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text)
{
    // The parent owns the label and deletes it, so callers may keep the bare pointer as long as
    // the parent lives.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Naming the title bar hints one by one limits the frame to title, system menu and close button.
TAboutBoxfm::TAboutBoxfm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBoxfm"));
    setWindowTitle(QStringLiteral("关于"));
    setBackground(this, Qt::gray);
    // The order matters: FormCreate writes into labels and a button that BuildControls creates,
    // and the size is worked out after the texts are in, since their lengths decide how much room
    // the contents need. Centring comes last because it depends on the final size.
    BuildControls();
    FormCreate();
    ResizeToContents(*this, QSize(ClientWidth, ClientHeight));
    CentreOnScreen(*this);
}

// Creates the three panels and their layouts. Each control has a parent from the start, so Qt
// deletes them all with the dialog, and the members kept here are plain pointers for the later
// steps to fill.
void TAboutBoxfm::BuildControls()
{
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 10, 0);
    top->setSpacing(12);
    auto *icon = addLabel(m_pnlTop, "imgSoftIco", QString());
    icon->setPixmap(ProgramIconPicture(48));
    top->addWidget(icon);
    m_softname = addLabel(m_pnlTop, "softname", QString());
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    m_softname->setFont(titleFont);
    setTextColour(m_softname, QColor(0x00, 0x00, 0x80));
    top->addWidget(m_softname);
    // Takes up the spare width, keeping icon and title together at the left.
    top->addStretch();

    auto *centre = new QFrame(this);
    centre->setObjectName(QStringLiteral("pnlCenter"));
    centre->setFrameShape(QFrame::Panel);
    centre->setFrameShadow(QFrame::Sunken);
    setBackground(centre, Qt::gray);
    auto *lines = new QVBoxLayout(centre);
    lines->setContentsMargins(24, 20, 24, 12);
    lines->setSpacing(14);
    auto *version = new QHBoxLayout;
    auto *versionTitle = addLabel(centre, "Label1", QStringLiteral("版本号："));
    versionTitle->setFont(songFont(13));
    version->addWidget(versionTitle);
    m_version = addLabel(centre, "Version", QString());
    m_version->setFont(songFont(13));
    setTextColour(m_version, Qt::yellow);
    // The stretch of 1 gives the version text the rest of the row, while its caption keeps its
    // natural width.
    version->addWidget(m_version, 1);
    lines->addLayout(version);
    m_lbTEL = addLabel(centre, "lbTEL", QString());
    m_lbTEL->setFont(songFont(14));
    setTextColour(m_lbTEL, Qt::white);
    lines->addWidget(m_lbTEL);
    m_webbut = new QPushButton(centre);
    m_webbut->setObjectName(QStringLiteral("Webbut"));
    m_webbut->setFlat(true);
    m_webbut->setCursor(Qt::PointingHandCursor);
    // The link's colour and font are set here and not through setTextColour and songFont, because
    // a style sheet overrides the palette and font of the widget it is set on.
    m_webbut->setStyleSheet(QStringLiteral("QPushButton { color: #00FFFF; text-decoration: underline; border: none;"
                                           " background: transparent; text-align: left; font-family: \"宋体\";"
                                           " font-size: 16px; padding: 2px 0px; }"));
    lines->addWidget(m_webbut);
    lines->addStretch();
    // The dialog is passed as context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    connect(m_webbut, &QPushButton::clicked, this, [this] { WebbutClick(); });

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBot"));
    setBackground(bottom, QColor(0x00, 0x80, 0x80));
    const TDialogButtons buttons = DialogButtons(bottom, "Closebut", nullptr, QStringLiteral("退出"));
    auto *strip = new QHBoxLayout(bottom);
    strip->setContentsMargins(12, 8, 12, 8);
    strip->addStretch();
    strip->addWidget(buttons.box);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { ClosebutClick(); });

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // Without margins and spacing the three panels touch each other and the window's edges.
    form->setSpacing(0);
    form->addWidget(m_pnlTop);
    // Only the middle panel stretches, so extra height goes to it and the top and bottom strips
    // keep theirs.
    form->addWidget(centre, 1);
    form->addWidget(bottom);
}

// Fills the controls left empty by BuildControls, which must have run before, since the pointers
// are used without a check.
void TAboutBoxfm::FormCreate()
{
    m_softname->setText(programTitle());
    m_lbTEL->setText(GetTelephoneText());
    ShowVersion();
    // The caption is a form of the address prepared for display. WebbutClick therefore reads the
    // stored address again and does not take it from the button.
    m_webbut->setText(addressForCaption(TPertInifile::ReadMakerWebSite()));
}

QString TAboutBoxfm::BuiltInTelephoneText()
{
    return QStringLiteral("服务电话：请见网站的联系我们");
}

QString TAboutBoxfm::GetTelephoneText() const
{
    // The built-in text serves only when there is no branding file. Once the file exists its entry
    // decides, and if the read yields an empty string the label stays empty.
    if (!brandingFileExists())
        return BuiltInTelephoneText();
    const QString branding = QDir(programFolder()).filePath(QStringLiteral("lcsoftname.ini"));
    return ini::readString(branding, QStringLiteral("TEL"), QStringLiteral("tel"), QString());
}

void TAboutBoxfm::ShowVersion()
{
    // Starts empty, and the call's result is not looked at: if no version text is filled in, the
    // label shows nothing.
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
    // Takes the same route as the close button in the title bar: QDialog handles the close event
    // by rejecting, so a modal caller would get Rejected.
    close();
}
