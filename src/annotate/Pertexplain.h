#pragma once

#include "annotate/LcTilanGrid.h"
#include "annotate/PertTuli.h"
#include "foundation/LcFont.h"
#include "foundation/PertPosition.h"
#include "render/TitleBar.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TPertDrawMode;
class Tpertgra;

// The explanation block of a printed page: notes, a title in one of three forms and
// the legend, at the right of the chart or in a band below it. Every page frame owns
// one by value; copies are deep. Sizes and margins are screen pixels of a 100 % view.
class Tpertexplain
{
public:
    static constexpr int TitleTextCount = 19;

    Tpertexplain();

    // Runs from the constructor only: it appends to the notes and adds to the grid.
    void SetDefaults();
    // A 4 x 4 grid of 20 mm by 6 mm with rows 0 and 1 merged over columns 1 to 3.
    void BuildDefaultTitleGrid();
    Tpertexplain &Assign(const Tpertexplain &other);
    void CopyFrom(const Tpertexplain &other);
    bool IsEqual(const Tpertexplain *other) const;
    bool operator==(const Tpertexplain &other) const { return IsEqual(&other); }

    // Layout units (screen pixels): at the right the whole page height from the
    // origin, below the chart Height, else 0.
    double GetBlockHeight(const Tpertgra &document, double chartBottom) const;
    // The rectangle the title takes, for hit tests; empty (left == right) where there is none.
    void GetPlacement(const Tpertgra &document, double &left, double &top, double &right, double &bottom,
        const TPertDrawMode &mode) const;
    // Top-left corner (mm) of the title area ending at `corner`, never left of or above `limit`.
    TPosition2D GetTitleCorner(const TPosition2D &limit, const TPosition2D &corner, const TPertDrawMode &mode) const;
    void GetTitleCornerPx(
        int limitX, int limitY, const TPosition2D &corner, const TPertDrawMode &mode, int &x, int &y) const;
    // Layout units: the right title table standing at the right edge on the block's bottom.
    void GetRightTitleBarCornerPx(const TPosition2D &limit, double blockHeight, double rightEdge, int &x, int &y) const;

    // Copies coloured for the output kind: print colours for kinds 6 to 9.
    TLcFont GetNotesFont(int outputKind) const;
    TLcFont GetTitleFont(int outputKind) const;
    void ApplyNotesFont(const TPertDrawMode &mode) const;
    void ApplyTitleFont(const TPertDrawMode &mode) const;

    // The legend for the document's view mode at the point (mm); the width it took
    // in mm, 0 when it drew nothing.
    double DrawLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const;
    // The legend box (mm): the block's width at the right, its height below the
    // chart; 0 x 0 when the dimension used is not above 1.
    void GetLegendSize(double &width, double &height) const;
    double DrawNetworkLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const;
    double DrawGanttLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const;
    double DrawSlopeChartLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const;
    double DrawCurveLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const;
    // Rows of line styles from (x, y) in device pixels, breaking into new columns of
    // the legend at `point`; x, y and the column's left go on from where they end.
    double DrawLineStyleItems(const TPosition2D &point, const std::vector<TCusPertTuli> &items, double &x, double &y,
        double &columnLeft, const Tpertgra &document, const TPertDrawMode &mode) const;

    // Drawing of the block at the right of the chart or in the band below it; corners
    // and lengths in mm. It changes no member.
    void DrawAtRight(const Tpertgra &document, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        const TPertDrawMode &mode) const;
    // With `closeFrame` the band also gets its left, bottom and right edges.
    void DrawAtBottom(const TPosition2D &topLeft, double rightEdge, double height, bool closeFrame,
        const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawBottomTitle(const TPosition2D &topLeft, const TPosition2D &bottomRight, const Tpertgra &document,
        const TPertDrawMode &mode) const;
    void DrawBottomBandLines(const Tpertgra &document, const TPosition2D &topLeft, double rightEdge, double height,
        bool closeFrame, const TPertDrawMode &mode) const;
    void DrawRightBandLine(const TPosition2D &topLeft, const TPosition2D &bottomRight, const Tpertgra &document,
        const TPertDrawMode &mode) const;
    void DrawNotes(const TPosition2D &topLeft, double height, double rightEdge, const Tpertgra &document,
        const TPertDrawMode &mode) const;
    void DrawLegendAtRight(const TPosition2D &topLeft, const TPertDrawMode &mode, const Tpertgra &document) const;
    // The eight-row title table from its top-left corner, with the computed dates and duration.
    void DrawTitleStyleOne(const TPosition2D &topLeft, const Tpertgra &document, const TPertDrawMode &mode) const;
    // Device pixels. Edge bits: 1 top, 2 right, 4 bottom, 8 left.
    void DrawTitleCell(const QString &text, double x, double y, double width, double height, std::int32_t lineColor,
        int edges, const TPertDrawMode &mode) const;
    void DrawTitleMemo(int x, int y, double width, double height, int edges, const TPertDrawMode &mode) const;
    // The table's height (mm) standing on `bottomLeft`, and its top-left corner; 0 and
    // the corner untouched when the table is hidden or the block not shown.
    double GetRightTitleBarCorner(const TPosition2D &bottomLeft, TPosition2D &topLeft) const;
    double GetLeftTitleBarCorner(const TPosition2D &bottomLeft, TPosition2D &topLeft) const;
    void DrawRightTitleBarAtRight(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const;
    void DrawLeftTitleBarAtRight(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const;
    void DrawRightTitleBarAtBottom(const TPosition2D &bottomRight, const TPertDrawMode &mode) const;
    void DrawLeftTitleBarAtBottom(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const;
    void DrawTitleGridAtRight(const TPosition2D &bottomLeft, double gap, const TPertDrawMode &mode) const;
    void DrawTitleGridAtBottom(const TPosition2D &bottomRight, double gap, const TPertDrawMode &mode) const;

    // File records: version 4 written; versions 0 to 3 read through LoadVersion3, any
    // higher (unsigned) as 4. The old project format's record depends on the file's version.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    void LoadVersion3(std::int32_t version, ByteReader &in);
    void LoadFromOldFile(ByteReader &in, double version);
    // The two blocks of version 4; a negative block version ends the block after it.
    void SaveNotes(ByteWriter &out) const;
    void LoadNotes(ByteReader &in);
    void SaveTitleTexts(ByteWriter &out) const;
    void LoadTitleTexts(ByteReader &in);

    bool HasWidth() const { return Width > 0; }
    double GetHeightMm() const;

    std::int32_t Placement = 0; // 0 not shown, 1 at the right of the chart, 2 below it
    std::int32_t Width = 300;
    std::int32_t Height = 150;
    QStringList Notes;
    TLcFont NotesFont;
    std::int32_t NotesColor = 0x00FFFF;
    std::int32_t NotesPrintColor = 0;
    std::int32_t NotesLeftMargin = 20;
    std::int32_t NotesRightMargin = 20;
    TLcFont TitleFont;
    std::int32_t TitleColor = 0x00FFFF;
    std::int32_t TitlePrintColor = 0;
    // 0 the eight-row table, 1 the two title tables, 2 the title grid; other values draw no title.
    std::int32_t TitleStyle = 0;
    // Labels at odd indices 1 to 13 with their values after them; 14, 17 and 18 are
    // the duration, start and end values that may be computed when drawn.
    std::array<QString, TitleTextCount> TitleTexts;
    bool AutoStartTime = true;
    bool AutoEndTime = true;
    bool AutoDuration = true;
    QStringList TitleMemo;
    TTitleBar LeftTitleBar;
    TTitleBar RightTitleBar;
    TLcTilanGrid TilanGrid;
    std::int32_t ShowTuli = 0;
    TPertTuli Tuli;
};
