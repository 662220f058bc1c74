#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <utility>
#include <vector>

// Looks at a shown window the way a planner reads it: every control inside its
// parent, no caption wider or taller than its control, no two input controls on top
// of each other, and Enter never pressing a button that deletes. Each tab page of
// the window is looked at in turn.
namespace layoutcheck {

// Makes every font the window and its controls set themselves `scale` times as large,
// as a larger system font does; a laid-out window grows with its contents.
inline void ScaleFonts(QWidget &window, double scale)
{
    std::vector<std::pair<QWidget *, QFont>> fonts;
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        // Only a font that sets its own size: the others grow with their parent's.
        if (!(font.resolveMask() & QFont::SizeResolved))
            continue;
        if (font.pixelSize() > 0)
            font.setPixelSize(int(font.pixelSize() * scale + 0.5));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
        fonts.emplace_back(widget, font);
    }
    for (auto &[widget, font] : fonts)
        widget->setFont(font);
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        if (QLayout *layout = window.layout())
            layout->activate();
    }
    // A laid-out window made with these fonts takes the size its contents ask for.
    if (window.layout())
        window.resize(window.size().expandedTo(window.sizeHint()));
    QApplication::processEvents();
}

inline QString Describe(const QWidget *widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            name = QLatin1Char('"') + button->text() + QLatin1Char('"');
    if (name.isEmpty())
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            name = QLatin1Char('"') + label->text() + QLatin1Char('"');
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + name;
}

// Controls whose children are their own parts: looked at as one piece.
// A box with scroll bars of its own shows part of a larger page that moves under them,
// as a scroll area does.
inline bool ScrollsItsPage(const QWidget *widget)
{
    return !widget->findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly).isEmpty();
}

inline bool IsCompound(const QWidget *widget)
{
    return ScrollsItsPage(widget) || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTabBar *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget);
}

inline bool IsInput(const QWidget *widget)
{
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
        || (qobject_cast<const QAbstractScrollArea *>(widget) && widget->focusPolicy() != Qt::NoFocus);
}

// An input control, or a caption with a text to read.
inline bool ShowsSomething(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty();
    return IsInput(widget);
}

inline QString PlainCaption(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The caption's fault when it does not fit its control; empty when it fits.
inline QString CutOff(const QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
            return {};
        const QRect room
            = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QSize need = metrics.boundingRect(QRect(), Qt::TextShowMnemonic, label->text()).size();
        if (need.width() > room.width() || metrics.height() > room.height() + 1)
            return QStringLiteral("%1 needs %2x%3, has %4x%5")
                .arg(Describe(widget))
                .arg(need.width())
                .arg(metrics.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
        const auto *button = static_cast<const QAbstractButton *>(widget);
        if (button->text().isEmpty())
            return {};
        const QSize need = button->sizeHint();
        if (need.width() > button->width() || metrics.height() > button->height())
            return QStringLiteral("%1 needs %2 wide, has %3x%4")
                .arg(Describe(widget))
                .arg(need.width())
                .arg(button->width())
                .arg(button->height());
        return {};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->text().isEmpty() || qobject_cast<const QTabBar *>(widget->parentWidget()))
            return {};
        // A tool button with its picture alone shows no text.
        if (const auto *tool = qobject_cast<const QToolButton *>(widget);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        const int need = metrics.horizontalAdvance(PlainCaption(button->text())) + 6;
        if (need > button->width() || metrics.height() > button->height() - 2)
            return QStringLiteral("%1 needs %2 wide, has %3x%4")
                .arg(Describe(widget))
                .arg(need)
                .arg(button->width())
                .arg(button->height());
        return {};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        if (group->title().isEmpty())
            return {};
        const int need = metrics.horizontalAdvance(PlainCaption(group->title())) + 12;
        if (need > group->width())
            return QStringLiteral("%1's title needs %2 wide, has %3")
                .arg(Describe(widget))
                .arg(need)
                .arg(group->width());
        // The title stands above the group's contents, never over them.
        for (const QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(group) && !child->isWindow() && child->y() < metrics.height())
                return QStringLiteral("%1 at %2 is under the title of %3, %4 high")
                    .arg(Describe(child))
                    .arg(child->y())
                    .arg(Describe(widget))
                    .arg(metrics.height());
        return {};
    }
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget)) {
        if (widget->height() < metrics.height() + 2)
            return QStringLiteral("%1 is %2 high for text %3 high")
                .arg(Describe(widget))
                .arg(widget->height())
                .arg(metrics.height());
    }
    return {};
}

// What the window shows now: every visible control inside its parent and fitting
// its caption; the visible input controls and captions, for the overlap check.
inline void LookAt(
    const QWidget &window, const QWidget &parent, QStringList &faults, std::vector<const QWidget *> &inputs)
{
    QList<QWidget *> children = parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (const auto *tabs = qobject_cast<const QTabWidget *>(&parent))
        children = {tabs->currentWidget()};
    for (QWidget *child : children) {
        if (!child || child->isWindow() || !child->isVisibleTo(&window))
            continue;
        if (!qobject_cast<const QTabWidget *>(&parent) && !parent.rect().contains(child->geometry()))
            faults << QStringLiteral("%1 at (%2,%3 %4x%5) is outside %6 (%7x%8)")
                          .arg(Describe(child))
                          .arg(child->x())
                          .arg(child->y())
                          .arg(child->width())
                          .arg(child->height())
                          .arg(Describe(&parent))
                          .arg(parent.width())
                          .arg(parent.height());
        if (const QString cut = CutOff(child); !cut.isEmpty())
            faults << cut;
        if (IsInput(child) || qobject_cast<const QLabel *>(child))
            inputs.push_back(child);
        if (!IsCompound(child))
            LookAt(window, *child, faults, inputs);
    }
}

inline void LookAtShown(const QWidget &window, QStringList &faults)
{
    std::vector<const QWidget *> inputs;
    LookAt(window, window, faults, inputs);
    for (size_t i = 0; i < inputs.size(); ++i)
        for (size_t j = i + 1; j < inputs.size(); ++j) {
            const QWidget *a = inputs[i];
            const QWidget *b = inputs[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect first(a->mapTo(&window, QPoint()), a->size());
            const QRect second(b->mapTo(&window, QPoint()), b->size());
            if (first.intersects(second) && ShowsSomething(a) && ShowsSomething(b))
                faults << QStringLiteral("%1 overlaps %2").arg(Describe(a), Describe(b));
        }
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->isDefault() || !button->isVisibleTo(&window))
            continue;
        for (const char *word : {"删除", "清除", "清空", "移除", "覆盖", "放弃"})
            if (button->text().contains(QString::fromUtf8(word)))
                faults << QStringLiteral("the default button %1 deletes").arg(Describe(button));
    }
}

// Every fault of the shown window, each tab page shown in turn; the tabs are set back.
inline QStringList Faults(QWidget &window)
{
    QStringList faults;
    LookAtShown(window, faults);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            LookAtShown(window, faults);
        }
        tabs->setCurrentIndex(shown);
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace layoutcheck
