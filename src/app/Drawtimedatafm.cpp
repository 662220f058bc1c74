/*
 * Builds a small frameless strip with three captioned values side by side and moves it above the
 * pointer during a drag. The constructor lays everything out at fixed pixels, and SetTexts later
 * replaces only the three values. Showing, hiding and placing are separate calls, so the caller
 * decides their order.
 */
#include "app/Drawtimedatafm.h"

#include "platform/SystemColors.h"

#include <QFrame>
#include <QLabel>

namespace {

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->move(x, y);
    // No layout manages these labels, so each has to be sized to its text by hand.
    label->adjustSize();
    return label;
}

void addLine(QWidget *parent, const char *name, int x)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(x, 0, 2, TDrawtimedatafm::ClientHeight);
    // The line is nothing but its background: without this the yellow palette colour would not be
    // painted.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    line->setPalette(palette);
}

} // namespace

TDrawtimedatafm::TDrawtimedatafm(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Drawtimedatafm"));
    // Together with the window flag that refuses focus, this keeps the chart active while the drag
    // goes on.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    // A drawing, not a form: the hint's time marks and lines stand at exact pixels of a
    // strip of a fixed size.
    setFixedSize(ClientWidth, ClientHeight);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl1"));
    panel->setGeometry(0, 0, ClientWidth, ClientHeight);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colors::toQColor(colors::HotLight));
    panel->setPalette(palette);

    addLabel(panel, "lbl1", QStringLiteral("开始时间"), 8, 12);
    addLabel(panel, "lbl2", QStringLiteral("结束时间"), 82, 12);
    addLabel(panel, "lbl3", QStringLiteral("持续时间"), 152, 11);
    // Sample values that stand until the first SetTexts call.
    m_lblStartdtp = addLabel(panel, "lblStartdtp", QStringLiteral("2010-12-31"), 4, 29);
    m_lblEnddtp = addLabel(panel, "lblEnddtp", QStringLiteral("2010-12-31"), 76, 29);
    m_lblDur = addLabel(panel, "lblDur", QStringLiteral("365天"), 163, 29);
    addLine(panel, "shp1", 70);
    addLine(panel, "shp2", 142);
}

void TDrawtimedatafm::SetTexts(const QString &start, const QString &finish, const QString &duration)
{
    m_lblStartdtp->setText(start);
    m_lblEnddtp->setText(finish);
    m_lblDur->setText(duration);
    // A label keeps its old size when its text changes, so a longer duration would otherwise be
    // cut off.
    for (QLabel *label : {m_lblStartdtp, m_lblEnddtp, m_lblDur})
        label->adjustSize();
}

void TDrawtimedatafm::ShowHint()
{
    show();
}

void TDrawtimedatafm::HideHint()
{
    hide();
}

void TDrawtimedatafm::PlaceAtPointer(const QPoint &screenPoint)
{
    // The lower edge ends 50 pixels above the pointer: with the pointer at y 600 and a height of
    // 51, the top goes to 499.
    move(screenPoint.x(), screenPoint.y() - height() - 50);
}
