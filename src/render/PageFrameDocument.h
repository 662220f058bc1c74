#pragma once

#include "foundation/LcDrawFunc.h"
#include "foundation/PertPosition.h"
#include "render/ScaleRowDocument.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TGanttSet;
class TLcCanvas;
class TPertDrawMode;
class Tpertexplain;

// What the page frame's drawing asks of a project document beyond the time-scale
// rows: the view's origins and edges, the chart's clip, the rest and resource
// periods, the vanguard line's works and the Gantt chart's header. The document
// answers through an adapter; nothing here changes the document. World pixels unless
// a name ends in Mm.
class TPageFrameDocument : public TScaleRowDocument
{
public:
    using TSpans = std::vector<std::pair<TPosition2D, TPosition2D>>;

    virtual TPosition2D GetOrigin() const = 0;
    virtual TPosition2D GetOriginMm() const = 0;
    virtual double GetLeftOriginMm() const = 0;
    virtual double GetScaleOriginX() const = 0;
    virtual double GetDrawingRight() const = 0;
    virtual bool GetScaleDateRange(double &first, double &last) const = 0;
    virtual double GetDateXWithMargin(double xMm, double date) const = 0;
    virtual double AlignToScaleStart(double xMm) const = 0;
    virtual double GetRightEdge(double xMm) const = 0;
    virtual double ToPageYMm(double heightMm) const = 0;
    virtual double AddChartFrameHeights(double height) const = 0;
    virtual double GetHalfBorderWidth() const = 0;
    virtual double DayOffsetToX(double originX, double offset) const = 0;
    virtual std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetBackgroundColor(int outputKind) const = 0;
    // The size of the end marks of date lines.
    virtual double GetDateMarkSize() const = 0;
    virtual const TGanttSet &GetGanttSettings() const = 0;
    // Screen pixels.
    virtual double GetGanttFrameLineWidth() const = 0;

    virtual bool HasRestPeriods() const = 0;
    virtual void GetRestPeriodSpans(TSpans &spans) const = 0;
    virtual void GetResourcePeriodSpans(TSpans &spans) const = 0;
    virtual std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> CreateChartClip(
        TLcCanvas *canvas, double topMm, double bottomMm) const = 0;

    // The vanguard line's bends: for each work in progress, in row order, the x of its
    // progress day from originX and the y of its row from originY.
    virtual std::vector<TPosition2D> GetProgressPoints(double originX, double originY) const = 0;
    // The Gantt table's header cells at a point inside the top rows.
    virtual void DrawGanttHeader(const TPosition2D &at, const TPertDrawMode &mode) const = 0;

    // An explanation block at the right of the chart (top left and corner in mm) or
    // below it (position, right edge and height in mm); its share of the page height
    // and where its title stands on the current page layout, in the coordinates of
    // the current view.
    virtual void DrawExplainAtRight(const Tpertexplain &block, const TPosition2D &topLeft, const TPosition2D &corner,
        const TPertDrawMode &mode) const = 0;
    virtual void DrawExplainAtBottom(const Tpertexplain &block, const TPosition2D &position, double right,
        double height, bool flag, const TPertDrawMode &mode) const = 0;
    virtual double GetExplainBlockHeight(const Tpertexplain &block, double chartHeight) const = 0;
    virtual void GetExplainPlacement(const Tpertexplain &block, double &left, double &top, double &right,
        double &bottom, const TPertDrawMode &mode) const = 0;

protected:
    TPageFrameDocument() = default;
    TPageFrameDocument(const TPageFrameDocument &) = default;
    TPageFrameDocument &operator=(const TPageFrameDocument &) = default;
};
