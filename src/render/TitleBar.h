#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "platform/Bytes.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// A two-column table of texts in the explanation block: a label on the left and its
// value on the right in every row, with a line under each row but the last and at
// the right edge of each column. Cells are GBK bytes, kept as such and converted
// only when drawn. Widths are world pixels.
class TTitleBar
{
public:
    TTitleBar() { SetDefaults(); }

    // Shown, widths 100 and 200, reserved length 0.
    void SetDefaults();
    void Assign(const TTitleBar &other) { *this = other; }
    // Widths exactly, the reserved length within 1e-8.
    bool IsEqual(const TTitleBar &other) const;

    void GetColumns(std::vector<QByteArray> &left, std::vector<QByteArray> &right) const;
    void SetColumns(const std::vector<QByteArray> &left, const std::vector<QByteArray> &right);
    void GetWidths(double &left, double &right) const;
    void SetWidths(double left, double right);
    int GetColumnCount() const { return 2; }
    int GetRowCount() const;
    bool IsVisible() const { return Shown && GetRowCount() > 0; }
    // Millimetres; 0 when hidden.
    double GetWidth() const;
    double GetRowHeight(const TLcFont &font) const;
    double GetHeight(const TLcFont &font) const;

    // At the top-left point (mm): the left column its own width, the right column
    // whatever the total width leaves.
    void Draw(const TPosition2D &point, double height, double totalWidth, const TLcFont &font,
        const TPertDrawMode &mode) const;
    void DrawColumn(const std::vector<QByteArray> &cells, const TPosition2D &point, double height, double width,
        const TLcFont &font, const TPertDrawMode &mode) const;

    void SaveToFile(ByteWriter &out) const;
    // Below version 2 nothing more is read; version 2 holds the reserved length in screen pixels.
    void LoadFromFile(ByteReader &in);
    void LoadFromOldFile(ByteReader &in);

    // Set to 0 so that equal bars compare equal and write the same bytes.
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;
    std::vector<QByteArray> LeftCells;
    std::vector<QByteArray> RightCells;
    TLcFont Font;
    bool Shown = true;
    double LeftWidth = 100.0;
    double RightWidth = 200.0;
    // Millimetres.
    double ReservedLength = 0.0;
};
