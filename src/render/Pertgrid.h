#pragma once

#include "annotate/Pertexplain.h"
#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "foundation/PertPosition.h"
#include "platform/Bytes.h"
#include "render/GridLine.h"
#include "render/Projectscale.h"

#include <array>
#include <cstdint>
#include <vector>

class TLcCanvas;
class TPageFrameDocument;
class TPertDrawMode;
class TScaleRowDocument;
class TCacheMetaList;

// The frame settings that the settings dialog and the Gantt chart's view snapshot
// exchange with a page frame.
struct TPertgridSet
{
    float minLabelStep = 1.0f;
    std::array<TScaleRowSettings, 9> rows {};
    std::int32_t leftMargin = 0;
    std::int32_t rightMargin = 0;
    std::int32_t bottomMargin = 0;
    std::int32_t topMargin = 0;
    std::int32_t firstRowHeight = 0;
    std::int32_t spare = 0;
    std::int32_t borderWidth = 0;
    std::array<std::int32_t, 4> printColors {}; // border, texts, frame lines, grid lines
    std::array<std::int32_t, 4> screenColors {};

    bool operator==(const TPertgridSet &other) const = default;
};

// The shown rows of one side of the chart, as the settings dialog edits them.
struct TScaleSideFlags
{
    bool side = false;
    bool year = false;
    bool month = false;
    bool day = false;
    bool projectWeek = false;
    bool projectMonth = false;
    bool projectDays = false;
    bool weekday = false;
    bool hour = false;

    bool operator==(const TScaleSideFlags &other) const = default;
};

// The page frame around a drawing: time-scale rows above and below the chart, grid
// lines, borders, date and vanguard lines, hatching and the explanation block. The
// documents and the Gantt chart own one each. Lengths are world pixels.
class Tpertgrid
{
public:
    // Top flags: 年, 月, reserved, reserved, 日, 工程周, 工程月, 工程标尺, 星期, 小时, side.
    // Bottom flags: side, 年, 月, reserved, reserved, 日, 工程周, 工程月, 工程标尺, 星期, 小时.
    using TRowFlags = std::array<bool, 11>;
    // The nine rows in their declared order.
    enum RowIndex {
        ProjectDaysRow = 0,
        YearRow,
        MonthRow,
        ProjectMonthRow,
        ProjectWeekRow,
        WeekRow,
        WeekdayRow,
        DayRow,
        HourRow,
        RowCount
    };

    Tpertgrid();

    // Everything but the reserved fields.
    bool IsEqual(const Tpertgrid *other) const;
    bool operator==(const Tpertgrid &other) const { return IsEqual(&other); }
    void Assign(const Tpertgrid &other);

    // The defaults of everything but the explanation block and the grid-line settings.
    void Reset();
    TPertgridSet GetSettings() const;
    // The height of row 0 and the spare value of the record are not taken.
    void SetSettings(const TPertgridSet &values);
    TScaleSideFlags GetTopScaleFlags() const;
    void SetTopScaleFlags(const TScaleSideFlags &flags);
    TScaleSideFlags GetBottomScaleFlags() const;
    void SetBottomScaleFlags(const TScaleSideFlags &flags);
    void SetLeftMargin(std::int32_t margin) { leftMargin = margin; }

    // The shown rows of a side, from the page edge towards the chart above it and
    // from the chart outwards below it: the finest units lie next to the chart.
    std::vector<const Tprojectscale *> GetTopScaleRows() const;
    std::vector<const Tprojectscale *> GetBottomScaleRows() const;

    // Colours for the output kind: print colours for kinds 6 to 9, screen colours for
    // kind 0, black for the others; grid lines keep the screen colour outside 6 to 9.
    std::array<std::int32_t, 4> GetPrintColors() const { return printColors; }
    std::array<std::int32_t, 4> GetScreenColors() const { return screenColors; }
    std::int32_t GetBorderColor(const TPertDrawMode &mode) const;
    std::int32_t GetTextColor(const TPertDrawMode &mode) const;
    std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const;
    std::int32_t GetGridLineColor(const TPertDrawMode &mode) const;

    // Name and tick font of row 0; the setter gives them to every row.
    void GetRulerFonts(TLcFont &nameFont, TLcFont &tickFont) const;
    void SetScaleFonts(const TLcFont &nameFont, const TLcFont &tickFont);
    TPlatformFont GetRulerFont() const;
    double GetLabelColumnWidth() const { return rows[ProjectDaysRow].NameColumnWidth; }
    // Line width of the time-scale rows, millimetres.
    double GetFrameLineWidth() const;
    std::int32_t GetGridLineWidth() const { return scaleGridSet.gridLineWidth; }

    // Sums of the heights of the shown rows above and below the chart.
    double GetTopScaleHeight() const;
    double GetBottomScaleHeight() const;
    double GetTotalHeight(const TScaleRowDocument &document, double chartHeight) const;
    double GetChartTop(const TPageFrameDocument &document) const;

    // The explanation block: 0 none, 1 at the right of the chart, 2 below it.
    Tpertexplain &GetExplain() { return explain; }
    const Tpertexplain &GetExplain() const { return explain; }
    const Tpertexplain &GetExplainBlock() const { return explain; }
    void SetExplain(const Tpertexplain &block) { explain.Assign(block); }
    std::int32_t GetExplainPlacement() const { return explain.Placement; }
    double GetExplainBottomHeight() const;
    double GetExplainRightWidth() const;
    double GetExplainRightWidthDevice(const TPertDrawMode &mode) const;
    // The block's values as the settings dialog keeps them in lists. The setters take
    // what a list holds; values a short list lacks stay as they are.
    std::vector<bool> GetExplainFlags() const;
    void SetExplainFlags(const std::vector<bool> &flags);
    QStringList GetExplainTitleTexts() const;
    void SetExplainTitleTexts(const QStringList &texts);
    std::vector<std::int32_t> GetExplainLayout() const;
    void SetExplainLayout(const std::vector<std::int32_t> &values);
    std::vector<TPlatformFont> GetExplainFonts() const;
    std::vector<std::int32_t> GetExplainColours() const;
    void SetExplainColours(const std::vector<std::int32_t> &colours);
    QStringList GetExplainNotesCell() const { return explain.Notes; }
    void SetExplainNotesCell(const QStringList &lines) { explain.Notes = lines; }
    QStringList GetExplainSecondCell() const { return explain.TitleMemo; }
    void SetExplainSecondCell(const QStringList &lines) { explain.TitleMemo = lines; }

    void SaveToFile(ByteWriter &out) const;
    // Versions 2 to 4; an older record leaves the frame as it was.
    void LoadFromFile(ByteReader &in);
    // The frame in the old project format, whose version is a real number.
    void LoadFromOldFile(ByteReader &in, double version);
    // One colour block of border, texts, a dropped value, frame lines and grid lines;
    // up to version 1.529 an old explanation-block record follows.
    void ReadLegacyColours(ByteReader &in, std::array<std::int32_t, 4> &colors, double version);

    // Grid lines of a drawing pass. The span starts below the top rows at p0 (world
    // pixels) and runs down through the chart (mm) and the resource chart.
    void BuildGridLines(
        const TPosition2D &p0, double chartHeight, const TScaleRowDocument &document, TGridLine &lines) const;
    void DrawGridLinesOnCanvas(const TGridLine &lines, const TPertDrawMode &mode) const;
    // Into every tile of the layer, each through a copy clipped to the tile.
    void DrawGridLines(const TGridLine &lines, const TCacheMetaList &layer) const;

    // One frame pass from the chart's left edge p0 (world pixels) over a chart of
    // `chartHeight` mm: rows, hatching, date lines, explanation block, outer frame.
    void Draw(const TPosition2D &p0, double chartHeight, bool drawTopRows, bool drawOuterFrame, TGridLine &lines,
        const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    // The top rows from `topMm`, their lines, optionally the top border, and the Gantt
    // table's header in view mode 0.
    void DrawTopScaleRows(double topMm, const TPageFrameDocument &document, bool drawBorder, TGridLine &lines,
        const TPertDrawMode &mode) const;
    void DrawTopScaleLines(double topMm, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    // The border around the top rows from y (world pixels), open at the bottom.
    void DrawBorder(double y, double chartRightMm, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    // The bottom rows from y (world pixels); their positions feed no grid lines.
    void DrawBottomScaleRows(double y, bool drawBottomEdge, bool drawSideEdges, const TPertDrawMode &mode,
        const TPageFrameDocument &document) const;
    void DrawBottomScaleLines(double y, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    // A vertical line at x through the chart below the top rows; the row position's y
    // is the top of the top rows.
    void DrawDateLine(const TPosition2D &rowPos, double chartHeight, double x, const TPageFrameDocument &document,
        std::int32_t color, bool endMarks, const TPertDrawMode &mode) const;
    void DrawVanguardLine(const TPosition2D &rowPos, double chartHeight, double checkDay,
        const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    void DrawRestPeriods(
        const TPosition2D &p1, double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    void DrawResourcePeriods(
        const TPosition2D &p1, double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    void SelectRestBrush(const TPertDrawMode &mode) const;
    void SelectResourcePeriodBrush(const TPertDrawMode &mode) const;
    void DrawOuterFrame(const TPosition2D &origin, double drawingRight, double chartHeight,
        const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    void DrawGanttScaleEnd(double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    // The block at the right of the chart or below it; `right` and `yE` world pixels,
    // the corner point mm.
    void DrawExplain(double right, const TPosition2D &corner, double yE, double blockHeight,
        const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    bool IsExplainDrawnAtRight(const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    bool IsPointInExplain(const TPageFrameDocument &document, const TPosition2D &point) const;

    double reservedValue = 0.0;
    std::int32_t reservedCount = 0;
    TRowFlags topRowFlags {};
    float minLabelStep = 1.0f;
    std::array<Tprojectscale, RowCount> rows;
    Tpertexplain explain;
    std::int32_t leftMargin = 200;
    std::int32_t rightMargin = 50;
    std::int32_t bottomMargin = 60;
    std::int32_t topMargin = 60;
    std::int32_t borderWidth = 5;
    TLcBrush restHatchScreen;
    TLcBrush restHatchPrint;
    TRowFlags bottomRowFlags {};
    TScaleGridSet scaleGridSet;
    std::array<std::int32_t, 4> printColors {};
    std::array<std::int32_t, 4> screenColors {};

private:
    // The top flags up to the border width, as both record layouts begin.
    void ReadLeadingItems(ByteReader &in);
    // The explanation block's place in the frame records.
    void SaveExplainRecord(ByteWriter &out) const;
    void LoadExplainRecord(ByteReader &in);
    void LoadOldExplainRecord(ByteReader &in, double version);
    void DrawRows(const std::vector<const Tprojectscale *> &shown, bool topSide, TPosition2D pos, bool showNames,
        TGridLine &lines, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
    void DrawPeriodRects(const std::vector<std::pair<TPosition2D, TPosition2D>> &spans, const TPosition2D &p1,
        double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const;
};
