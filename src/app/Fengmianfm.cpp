/*
 * Shows a frameless cover while the program starts. The constructor first sets up the built-in
 * picture with the title over it, then lets a readable picture file replace both, and finally
 * fixes the size, centres and shows the window.
 */
#include "app/Fengmianfm.h"

#include "app/BuiltInPictures.h"
#include "foundation/widgets/LcDialogForm.h"
#include "platform/ProgramTitle.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

Tfengmianfm::Tfengmianfm(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fengmianfm"));
    // It never keeps the program running by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_imgFengmian = new QLabel(this);
    m_imgFengmian->setObjectName(QStringLiteral("imgFengmian"));
    m_imgFengmian->setPixmap(CoverPicture({ClientWidth, ClientHeight}));
    // A picture, not a form: the title stands at an exact place on the cover picture.
    m_imgFengmian->setGeometry(0, 0, ClientWidth, ClientHeight);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSoftname"));
    auto *title = new QLabel(programTitle(), panel);
    title->setObjectName(QStringLiteral("Lbsoftname"));
    QFont font(QStringLiteral("隶书"));
    font.setPixelSize(27);
    font.setUnderline(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(palette);
    title->setGeometry(0, 0, 493, 41);
    // The title begins at half the cover's height, 267 with the integer division of 535.
    panel->setGeometry(16, ClientHeight / 2, 493, 41);

    const QString startPicture = StartPicturePath();
    if (QFileInfo::exists(startPicture)) {
        QImageReader reader(startPicture);
        const QImage picture = reader.read();
        // An unreadable file gives a null image, and the built-in picture and its title stay in
        // place.
        if (!picture.isNull()) {
            m_imgFengmian->setPixmap(QPixmap::fromImage(picture));
            // The label takes the picture's own size, and the window follows it below, so a
            // supplied picture is not scaled.
            m_imgFengmian->resize(picture.size());
            panel->hide();
        }
    }
    // Sized to its picture.
    setFixedSize(m_imgFengmian->size());
    // Comes after the size is fixed, since the centred position depends on it.
    CentreOnScreen(*this);
    show();
}

QString Tfengmianfm::StartPicturePath()
{
    return QDir(programFolder()).filePath(QStringLiteral("LcStart.jpg"));
}
