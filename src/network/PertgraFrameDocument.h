/*
 * Declares the adapter through which frame drawing code reads a project document without knowing
 * its type. The frame calls the TPageFrameDocument interface, and each call is answered from the
 * one document given to the constructor. The methods are const and the document is held as const,
 * so the frame can ask and draw but not change the plan through it.
 */
#pragma once

#include "render/PageFrameDocument.h"

// A forward declaration is enough, as only a reference is kept here. The source file includes the
// full class.
class Tpertgra;

// A project document as the page frame and its time-scale rows see it: the
// document's coordinates, settings and periods behind the frame's questions.
class TPertgraFrameDocument : public TPageFrameDocument
{
public:
    // Takes no copy: the document must outlive this object.
    explicit TPertgraFrameDocument(const Tpertgra &document)
        : m_document(document)
    { }

    // The grid and calendar results refer to objects this adapter does not own, so they must not
    // be kept longer than the document.
    const Tpertgrid *GetCurrentGrid() const override;
    const TPrjCalendar &GetCalendar() const override;
    Tlistdurinterval_x GetIntervalList() const override;
    TViewMode GetViewMode() const override;
    double GetLeftOrigin() const override;
    double DateToX(double originX, double date) const override;
    double DateToXMm(double originXMm, double date) const override;
    double DateToXMmAtDate(double originXMm, double date) const override;
    double DayOffsetToXAtDate(double originX, double offset) const override;
    double GetGanttTableWidth() const override;
    double GetResourceChartHeight() const override;

    TPosition2D GetOrigin() const override;
    TPosition2D GetOriginMm() const override;
    double GetLeftOriginMm() const override;
    double GetScaleOriginX() const override;
    double GetDrawingRight() const override;
    // The bool tells whether the document could give a range; first and last are output only.
    bool GetScaleDateRange(double &first, double &last) const override;
    double GetDateXWithMargin(double xMm, double date) const override;
    double AlignToScaleStart(double xMm) const override;
    double GetRightEdge(double xMm) const override;
    double ToPageYMm(double heightMm) const override;
    double AddChartFrameHeights(double height) const override;
    double GetHalfBorderWidth() const override;
    double DayOffsetToX(double originX, double offset) const override;
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override;
    std::int32_t GetBackgroundColor(int outputKind) const override;
    double GetDateMarkSize() const override;
    const TGanttSet &GetGanttSettings() const override;
    double GetGanttFrameLineWidth() const override;
    bool HasRestPeriods() const override;
    void GetRestPeriodSpans(TSpans &spans) const override;
    void GetResourcePeriodSpans(TSpans &spans) const override;
    std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> CreateChartClip(
        TLcCanvas *canvas, double topMm, double bottomMm) const override;
    // The origins are in the units of DayOffsetToX, not in millimetres.
    std::vector<TPosition2D> GetProgressPoints(double originX, double originY) const override;
    // The Gantt chart's table header cells.
    void DrawGanttHeader(const TPosition2D &at, const TPertDrawMode &mode) const override;
    void DrawExplainAtRight(const Tpertexplain &block, const TPosition2D &topLeft, const TPosition2D &corner,
        const TPertDrawMode &mode) const override;
    // The source file names the bool closeFrame and passes it to the block under that meaning.
    void DrawExplainAtBottom(const Tpertexplain &block, const TPosition2D &position, double right, double height,
        bool flag, const TPertDrawMode &mode) const override;
    double GetExplainBlockHeight(const Tpertexplain &block, double chartHeight) const override;
    void GetExplainPlacement(const Tpertexplain &block, double &left, double &top, double &right, double &bottom,
        const TPertDrawMode &mode) const override;

private:
    // A reference member cannot be set to another document later, so a different document needs a
    // new adapter.
    const Tpertgra &m_document;
};
