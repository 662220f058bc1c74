/*
 * Lays out eight sample shapes in rows of three; a press looks up the shape's style by position,
 * keeps it in m_picked and ends the dialog. The override of done then writes m_picked through the
 * caller's pointer, so closing without a press writes back the value read at construction. That
 * pointer must stay valid until the dialog has closed.
 */
#include "dialogs/settings/Brushstylefm.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/LcShape.h"

#include <QGridLayout>

Tbrushstylefm::Tbrushstylefm(std::int32_t *brushStyle, QWidget *parent)
    : QDialog(parent)
    , m_brushStyle(brushStyle)
    , m_picked(brushStyle ? *brushStyle : 0)
{
    setObjectName(QStringLiteral("brushstylefm"));
    setWindowTitle(QStringLiteral("填充样式"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    for (int i = 0; i < ShapeCount; ++i) {
        auto *shape = new TLcShape(TLcShape::Kind::Rectangle, this);
        shape->setObjectName(QStringLiteral("shpbrushstyle%1").arg(i + 1));
        shape->setMinimumSize(33, 25);
        shape->Brush.color = 0x000000;
        shape->Brush.style = ShapeBrushStyles[size_t(i)];
        // Shape index 4 lands in row 1, column 1.
        grid->addWidget(shape, i / 3, i % 3);
        connect(shape, &TLcShape::MousePressed, this, [this, i] { shpbrushstyleMouseDown(i); });
        m_shapes[size_t(i)] = shape;
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Tbrushstylefm::shpbrushstyleMouseDown(int shape)
{
    if (shape < 0 || shape >= ShapeCount)
        return;
    m_picked = ShapeBrushStyles[size_t(shape)];
    // The result is Rejected even after a pick, so callers must read the style and not the result
    // code.
    done(QDialog::Rejected);
}

void Tbrushstylefm::FormClose()
{
    if (m_brushStyle)
        *m_brushStyle = m_picked;
}

void Tbrushstylefm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void installBrushStylePicker()
{
    SetBrushStylePicker([](std::int32_t &style) {
        Tbrushstylefm picker(&style);
        picker.exec();
    });
}
