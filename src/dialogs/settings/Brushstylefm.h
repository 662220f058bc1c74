#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class TLcShape;

// The fill picker "填充样式": eight sample shapes, one per brush style. A press on
// a shape picks its style and closes the window; however it closes, the picked
// style (at first the caller's) is written back to the caller's code.
class Tbrushstylefm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ShapeCount = 8;
    // The brush style of shpbrushstyle1 to shpbrushstyle8.
    static constexpr std::array<std::int32_t, ShapeCount> ShapeBrushStyles {0, 1, 5, 4, 2, 3, 7, 6};

    explicit Tbrushstylefm(std::int32_t *brushStyle, QWidget *parent = nullptr);

    std::int32_t GetBrushStyle() const { return m_picked; }

    // A press on shape `shape` (0-based) with any button.
    void shpbrushstyleMouseDown(int shape);
    void FormClose();

    // Every way of closing ends here.
    void done(int result) override;

private:
    std::int32_t *m_brushStyle;
    std::int32_t m_picked;
    std::array<TLcShape *, ShapeCount> m_shapes {};
};

// Makes the fill picker the one behind EditBrushStyle; the program calls it at start.
void installBrushStylePicker();
