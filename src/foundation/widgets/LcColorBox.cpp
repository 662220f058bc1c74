/*
 * Fills a combo box with colour swatches and keeps each colour as a number in its row's item data.
 * SetSelected is the common way in for the program and for the colour dialog: it looks for a
 * listed row first and falls back on the custom row, whose data and icon are rewritten. Selected
 * reads the data of the current row.
 */
#include "foundation/widgets/LcColorBox.h"

#include "foundation/widgets/PlatformDialogs.h"
#include "platform/SystemColors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// The custom colour's row. It must stay first, because SetSelected searches from the row after it.
constexpr int CustomItem = 0;

struct TNamedColor
{
    std::int32_t color;
    const char16_t *name;
};

// Marks the number as a system colour index instead of a fixed colour, so sys(5) stays distinct
// from the plain colour 5.
constexpr std::int32_t sys(int index)
{
    return colors::SystemColorFlag | index;
}

// The standard colours, the extended ones and the system colours, in list order.
constexpr TNamedColor ListedColors[] = {
    {0x000000, u"黑色"},
    {0x000080, u"栗色"},
    {0x008000, u"绿色"},
    {0x008080, u"橄榄色"},
    {0x800000, u"藏青色"},
    {0x800080, u"紫色"},
    {0x808000, u"青色"},
    {0x808080, u"灰色"},
    {0xC0C0C0, u"银色"},
    {0x0000FF, u"红色"},
    {0x00FF00, u"亮绿色"},
    {0x00FFFF, u"黄色"},
    {0xFF0000, u"蓝色"},
    {0xFF00FF, u"紫红色"},
    {0xFFFF00, u"浅绿色"},
    {0xFFFFFF, u"白色"},
    {0xC0DCC0, u"美元绿"},
    {0xF0CAA6, u"天蓝色"},
    {0xF0FBFF, u"乳白色"},
    {0xA4A0A0, u"中灰色"},
    {sys(0), u"滚动条"},
    {sys(1), u"桌面"},
    {sys(2), u"活动标题栏"},
    {sys(3), u"非活动标题栏"},
    {sys(4), u"菜单"},
    {sys(5), u"窗口"},
    {sys(6), u"窗口边框"},
    {sys(7), u"菜单文字"},
    {sys(8), u"窗口文字"},
    {sys(9), u"标题文字"},
    {sys(10), u"活动边框"},
    {sys(11), u"非活动边框"},
    {sys(12), u"应用程序工作区"},
    {sys(13), u"选中项"},
    {sys(14), u"选中项文字"},
    {sys(15), u"按钮表面"},
    {sys(16), u"按钮阴影"},
    {sys(17), u"灰色文字"},
    {sys(18), u"按钮文字"},
    {sys(19), u"非活动标题文字"},
    {sys(20), u"按钮高光"},
    {sys(21), u"立体深阴影"},
    {sys(22), u"立体亮色"},
    {sys(23), u"提示文字"},
    {sys(24), u"提示背景"},
    {sys(26), u"热点"},
    {sys(27), u"活动标题渐变"},
    {sys(28), u"非活动标题渐变"},
    {sys(29), u"菜单选中项"},
    {sys(30), u"菜单栏"},
};

QIcon swatch(std::int32_t color)
{
    QPixmap pixmap(20, 12);
    pixmap.fill(colors::toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the given width and height;
    // without the - 1 its right and bottom edges would fall outside the pixmap.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

} // namespace

TLcColorBox::TLcColorBox(QWidget *parent)
    : QComboBox(parent)
{
    // The same size as the swatch pixmaps, so they are shown unscaled.
    setIconSize(QSize(20, 12));
    addItem(swatch(0), QStringLiteral("自定义..."), 0);
    for (const TNamedColor &each : ListedColors)
        addItem(swatch(each.color), QString::fromUtf16(each.name), each.color);
    // Finds the listed black, so the box starts on a named row and not on the custom one.
    SetSelected(0);
    // `activated` comes only from the user's choice, also when the current row is chosen again.
    // SetSelected therefore never opens the dialog, and the custom colour can be changed
    // repeatedly.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == CustomItem)
            PickCustomColor();
    });
}

std::int32_t TLcColorBox::Selected() const
{
    // With no current row there is no data to read, and the result is 0, the same number as black.
    return currentIndex() < 0 ? 0 : std::int32_t(currentData().toInt());
}

void TLcColorBox::SetSelected(std::int32_t color)
{
    // The custom row is left out, so a listed colour gets its named row even if the custom row
    // holds the same number: 0x0000FF selects the red row, while 0x123456 matches none and becomes
    // the custom colour.
    for (int i = CustomItem + 1; i < count(); ++i)
        if (itemData(i).toInt() == color) {
            setCurrentIndex(i);
            return;
        }
    SetCustomColor(color);
}

void TLcColorBox::SetCustomColor(std::int32_t color)
{
    setItemData(CustomItem, color);
    setItemIcon(CustomItem, swatch(color));
    setCurrentIndex(CustomItem);
}

void TLcColorBox::PickCustomColor()
{
    const std::unique_ptr<QColorDialog> dialog(CreateColorDialog(this, "CustomColorDialog"));
    std::int32_t color = itemData(CustomItem).toInt();
    // If the dialog is cancelled, the custom row stays current with its former colour. A picked
    // colour that is listed moves the selection to its named row.
    if (ExecColorDialog(*dialog, color))
        SetSelected(color);
}
