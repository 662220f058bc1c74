#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "model/CellPrefix.h"
#include "model/GanttShowData.h"
#include "model/GanttgraStyle.h"
#include "platform/LcCanvas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One cell of the Gantt table: a header cell of a column or a body cell of a row.
// It holds one column's text for one work, already broken into lines that fit the
// column, with a tree marker in front. Position, height, border width and line gap
// are screen pixels at zoom 100; column widths come in millimetres.
class TGanttCell
{
public:
    TGanttCell() { SetDefaults(); }

    // Line gap, height, alignment and the border and fill colours back to their defaults.
    void SetDefaults();
    // Fills the cell for `column`: identity, place, height, alignment, marker, wrapped text.
    void Setup(const TCellPrefix &marker, const QString &text, const TPosition2D &point, const TGanttShowData &column,
        double cellHeight);
    void SetX(double x, const TGanttShowData &column);
    void SetY(double y);
    void SetLines(const QStringList &newLines) { lines = newLines; }
    // The marker takes the font in the screen colour.
    void SetFont(const TLcFont &newFont, std::int32_t screenColor, std::int32_t printColor);
    void SetBorder(std::int32_t color, double width, std::int32_t style);
    void SetFill(std::int32_t color, std::int32_t style);

    double GetHeight() const { return height; }
    // The lines joined without separator.
    QString GetText() const { return lines.join(QString()); }
    // The cell's column in `columns`; a default column (width 0, shown) when none matches.
    TGanttShowData GetColumn(const std::vector<TGanttShowData> &columns) const;
    // Screen pixels, truncated; a hidden column gives no width.
    TIntRect GetRect(const std::vector<TGanttShowData> &columns) const;

    void PlacePrefix();
    double GetTextLeftMm() const;
    // The text's room in millimetres. Without the marker drawn, a shown marker's room
    // starts half its margin further left (the width stays).
    void GetTextRectMm(
        bool markerDrawn, double columnWidthMm, TPosition2D &topLeft, double &widthMm, double &heightMm) const;
    void GetTextRectDevice(bool markerDrawn, double columnWidthMm, const TPertDrawMode &mode, TPosition2D &topLeft,
        double &widthPx, double &heightPx) const;

    // Breaks the text into lines no wider than the text room; a room too narrow for
    // any line keeps the whole text as one line.
    void WrapText(double columnWidthMm, const QString &text);
    // Screen pixels on a screen canvas: every line's height plus the line gap.
    double GetTextHeight() const;

    // Fill, marker and text; nothing for a cell never set up.
    void Draw(bool drawMarker, double columnWidthMm, const TPertDrawMode &mode) const;
    void DrawBackground(double columnWidthMm, const TPertDrawMode &mode) const;
    void DrawText(const QStringList &textLines, bool drawMarker, double columnWidthMm, const TPertDrawMode &mode) const;
    // Always solid, whatever the border style.
    void DrawRightEdge(double columnWidthMm, const TPertDrawMode &mode, std::int32_t color) const;
    // Also for a cell never set up; `lineWidth` in screen pixels.
    void DrawTopEdge(double columnWidthMm, const TPertDrawMode &mode, std::int32_t color, double lineWidth) const;
    // The border pen; drag feedback (kind 3) keeps the pen it has.
    void ApplyBorderPen(const TPertDrawMode &mode) const;

    // Whether `point` (device pixels) lies on the marker of a cell whose left edge is
    // `left`; `doubleRows` centres the marker in a row of two lines.
    bool HitTestPrefix(int left, bool doubleRows, const TPosition2D &point, const TPertDrawMode &mode) const;

    // Takes the next cell's height when both stand at one x and show one text.
    bool MergeWith(const TGanttCell &next);

    TCellPrefix prefix;
    QStringList lines;
    double lineGap = 1.0;
    TLcFont font;
    std::int32_t screenTextColor = 0;
    std::int32_t printTextColor = 0;
    TPosition2D position;
    // The column width in screen pixels at set-up; kept, never read here.
    double width = 0.0;
    double height = 0.0;
    // 0 left, 1 centred, 2 right; -1 a cell never set up.
    std::int32_t alignment = -1;
    double borderWidth = 1.0;
    std::int32_t borderColor = 0x0000FF00;
    std::int32_t borderStyle = 0;
    std::int32_t fillColor = 0;
    std::int32_t fillStyle = 1;
    TGanttColIden column;
};

// Appends a copy of the cell unless the last cell of the list absorbs it.
void AppendMergedCell(std::vector<TGanttCell> &merged, const TGanttCell &cell);
void AppendMergedCells(std::vector<TGanttCell> &merged, const std::vector<TGanttCell> &cells);
