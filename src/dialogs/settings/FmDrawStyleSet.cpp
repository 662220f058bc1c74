/*
 * Shows a line style record in a one-page form and writes it back when OK is pressed. The
 * constructor builds the controls before FormCreate fills them from the record. The pen style list
 * has its own painting: the delegate of the open list and the closed combo box both ask
 * PenStyleItemImage for a picture, which cbbPenStyleDrawItem draws on a canvas. An item's index
 * serves directly as the style number, in the record as in the drawing.
 */
#include "dialogs/settings/FmDrawStyleSet.h"

#include "foundation/widgets/DialogControls.h"

#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "platform/FloatText.h"
#include "platform/PainterCanvas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include <cmath>

namespace {

constexpr std::int32_t SelectedItemColor = 0x98AFF3;
constexpr std::int32_t ItemColor = 0xF5F8FE;
constexpr int ItemHeight = 18;

// The list items are painted by the dialog; their texts only name the styles.
class TPenStyleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // The base paint is not called, so the item's text never appears; the picture fills the
        // item's whole rectangle.
        painter->drawImage(
            option.rect.topLeft(), TfmDrawStyleSet::PenStyleItemImage(index.row(), option.rect.size(), selected));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width still follows the item's text, while the height is the same for all rows.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }
};

// The closed list shows the chosen item painted the same way.
class TPenStyleList : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class draws the frame and the arrow first; the picture then covers only the
        // edit field, hiding the item's text there.
        QComboBox::paintEvent(event);
        if (currentIndex() < 0)
            return;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        QPainter painter(this);
        painter.drawImage(field.topLeft(), TfmDrawStyleSet::PenStyleItemImage(currentIndex(), field.size(), hasFocus()));
    }
};

} // namespace

TfmDrawStyleSet::TfmDrawStyleSet(QWidget *owner, TLcPenStyle *penStyle)
    : QDialog(owner)
    , m_penStyle(penStyle)
{
    BuildControls();
    FormCreate();
}

void TfmDrawStyleSet::BuildControls()
{
    setObjectName(QStringLiteral("fmDrawStyleSet"));
    setWindowTitle(QStringLiteral("绘图样式设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    pgcDrawStyleSet = new QTabWidget(this);
    pgcDrawStyleSet->setObjectName(QStringLiteral("pgcDrawStyleSet"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsLineStyle"));
    pgcDrawStyleSet->addTab(page, QStringLiteral("线条样式设置"));
    auto *rows = new QFormLayout(page);

    edtPenWidth = Named(new QLineEdit(page), "edtPenWidth");
    TDigitKeyFilter::Install(edtPenWidth, 1);
    AddLabelledRow(rows, QStringLiteral("线条宽度："), edtPenWidth, "lblPenWidth");

    cbbPenStyle = Named(new TPenStyleList(page), "cbbPenStyle");
    cbbPenStyle->setItemDelegate(new TPenStyleDelegate(cbbPenStyle));
    // The order must match the style numbers, because the index is stored as the style and also
    // passed to the pen when an item is drawn.
    cbbPenStyle->addItems({QStringLiteral("psSolid"), QStringLiteral("psDash"), QStringLiteral("psDot"),
        QStringLiteral("psDashDot"), QStringLiteral("psDashDotDot"), QStringLiteral("psClear")});
    // Adding items to an empty combo box selects the first one; this undoes it, so that without a
    // record no style is shown.
    cbbPenStyle->setCurrentIndex(-1);
    AddLabelledRow(rows, QStringLiteral("线条样式："), cbbPenStyle, "lblPenStyle");

    clPenShow = Named(new TLcColorBox(page), "clPenShow");
    AddLabelledRow(rows, QStringLiteral("显示色："), clPenShow, "lblPenShow");
    clPenPrint = Named(new TLcColorBox(page), "clPenPrint");
    AddLabelledRow(rows, QStringLiteral("打印色："), clPenPrint, "lblPenPrint");
    for (QWidget *field : std::initializer_list<QWidget *> {edtPenWidth, cbbPenStyle, clPenShow, clPenPrint})
        field->setMinimumWidth(121);

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pgcDrawStyleSet, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;

    connect(btnOk, &QPushButton::clicked, this, &TfmDrawStyleSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmDrawStyleSet::btnCancelClick);
    ResizeToContents(*this, QSize(260, 210));
}

void TfmDrawStyleSet::FormCreate()
{
    if (!m_penStyle)
        return;
    edtPenWidth->setText(FloatToStr(m_penStyle->width));
    clPenShow->SetSelected(m_penStyle->screenColor);
    clPenPrint->SetSelected(m_penStyle->printColor);
    const int style = m_penStyle->style;
    // A style outside 0 to 5 has no item, so the list then shows no choice instead of a wrong one.
    cbbPenStyle->setCurrentIndex(style >= 0 && style < PenStyleItemCount ? style : -1);
}

void TfmDrawStyleSet::btnOkClick()
{
    if (m_penStyle) {
        bool whole = false;
        const int width = edtPenWidth->text().toInt(&whole);
        // Text that is not a whole number keeps the record's old width without its fraction: a
        // width of 1.5 shown as "1.5" fails toInt and is stored as 1.
        m_penStyle->width = whole ? width : std::trunc(m_penStyle->width);
        m_penStyle->printColor = clPenPrint->Selected();
        m_penStyle->screenColor = clPenShow->Selected();
        m_penStyle->style = cbbPenStyle->currentIndex();
    }
    done(QDialog::Accepted);
}

void TfmDrawStyleSet::btnCancelClick()
{
    reject();
}

// An index outside the list gets the background only. The background colour alone tells a selected
// item from the others.
void TfmDrawStyleSet::cbbPenStyleDrawItem(TLcCanvas &canvas, int index, const TIntRect &rect, bool selected)
{
    canvas.setBrush({selected ? SelectedItemColor : ItemColor, 0});
    canvas.fillRect(rect);
    if (index >= 0 && index < penstyle::psClear) {
        // The sample line runs across the full width at half height: for a rectangle from 0 to 18
        // it lies at 9.
        const int middle = (rect.top + rect.bottom) / 2;
        canvas.setPen({0x000000, 1, index});
        canvas.moveTo(rect.left, middle);
        canvas.lineTo(rect.right, middle);
    } else if (index == penstyle::psClear) {
        // An invisible pen has no line to show, so this item carries a word instead.
        TPlatformFont font;
        font.setName(QStringLiteral("宋体"));
        font.setSize(9);
        font.setColor(0x000000);
        canvas.setFont(font);
        canvas.setBackgroundTransparent(true);
        TIntRect place = rect;
        canvas.writeTextRect(place, QStringLiteral("透明"), textflags::Center | textflags::VCenter | textflags::SingleLine);
    }
}

QImage TfmDrawStyleSet::PenStyleItemImage(int index, QSize size, bool selected)
{
    TPainterCanvas canvas(size, 96, 96);
    cbbPenStyleDrawItem(canvas, index, TIntRect {0, 0, size.width(), size.height()}, selected);
    // The canvas has to be finished before its image is read. The image is returned by value
    // because the canvas ends with this function.
    canvas.finish();
    return *canvas.image();
}
