#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <QPoint>
#include <QString>

class Tpertgra;
class Tvertex;

// The drag feedback and time hints the tools draw on the window's canvas. Points
// are world points; each is zoomed and truncated to device pixels. XOR figures
// erase themselves when drawn twice; copy-mode ones stay until the next repaint.

// The Ctrl-gesture marker: a white square with an aqua rim, 4 pixels round the point.
void DrawPressMarker(const TPosition2D &point, const TPertDrawMode &mode);
// The link a drag from a node or a work end would make: to the target node when
// there is one other than the start node, else an elbow arrow to the pointer.
void DrawLinkFeedback(const Tpertgra &document, const Tvertex *startNode, const TPosition2D &start,
    const Tvertex *target, const TPosition2D &current, const TPosition2D &reference, const TPertDrawMode &mode);
// Down or up from A to B's height, then across to B, with an arrow head on B.
void DrawElbowArrow(const TPertDrawMode &mode, const TPosition2D &from, const TPosition2D &to);
// A three-leg route from A to the target node with an arrow head on the node.
void DrawNodeLinkArrow(const TPertDrawMode &mode, const Tpertgra &document, const TPosition2D &from,
    const Tvertex *originNode, const TPosition2D &reference, const Tvertex &target);
// A focus rectangle between the two points.
void DrawDragFrame(const TPertDrawMode &mode, const TPosition2D &corner, const TPosition2D &opposite);
// A white XOR line.
void DrawXorLine(const TPertDrawMode &mode, const TPosition2D &from, const TPosition2D &to);

// The three labels of a bar drag's hint window and the window itself.
class TTimeHintWindow
{
public:
    virtual ~TTimeHintWindow() = default;
    virtual void SetTexts(const QString &start, const QString &finish, const QString &duration) = 0;
    virtual void ShowHint() = 0;
    virtual void HideHint() = 0;
    // Left edge at the screen point, bottom 50 pixels above it.
    virtual void PlaceAtPointer(const QPoint &screenPoint) = 0;
};

// Dates as "yyyy-mm-dd", the duration followed by "天".
void ShowBarTimeHint(TTimeHintWindow &hint, double startDate, double finishDate, double duration);
// A blue box in three columns with the start date, the finish date and the duration
// in its lower half, and with `withHeadings` its outline, column lines and headings
// in the upper half. The box is given in device pixels.
void DrawTimeHintBox(double startDate, double finishDate, double duration, int left, int top, int right, int bottom,
    bool withHeadings, const TPertDrawMode &mode);
