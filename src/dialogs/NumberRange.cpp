/*
 * Checks number boxes against their ranges and leads the user to the one that fails.
 * FirstBrokenRange returns a pointer into the caller's vector, so it holds only while that vector
 * is neither changed nor destroyed.
 */
#include "dialogs/NumberRange.h"

#include "foundation/LcNumbers.h"
#include "platform/FloatText.h"

#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

bool TNumberRange::Holds() const
{
    const QString text = box->text().trimmed();
    if (!IsNumberText(text))
        return false;
    // NaN marks a text that still gives no number here. For a whole range, 2.5 is refused because
    // its truncation is 2, while 2.0 passes.
    const double value = TextToDoubleDef(text, std::nan(""));
    if (std::isnan(value) || (whole && value != std::trunc(value)))
        return false;
    return value >= low && value <= high;
}

QString TNumberRange::Message() const
{
    return QStringLiteral("请输入 %1 到 %2 之间的%3！")
        .arg(FloatToStr(low), FloatToStr(high), whole ? QStringLiteral("整数") : QStringLiteral("数字"));
}

const TNumberRange *FirstBrokenRange(const std::vector<TNumberRange> &ranges)
{
    // Ranges without a box are skipped, and the order of the vector decides which failure is
    // reported first.
    for (const TNumberRange &range : ranges)
        if (range.box && !range.Holds())
            return &range;
    return nullptr;
}

void FocusNumberBox(QLineEdit *box)
{
    // A box on a hidden page cannot take the focus: its pages, outer and inner, come first.
    for (QWidget *widget = box; widget->parentWidget(); widget = widget->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(widget);
    box->setFocus();
    box->selectAll();
}
