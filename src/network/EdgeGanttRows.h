#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <QString>

#include <vector>

class TGanttCell;
class TGanttShowData;
class TListGanttEdgeRow;
class TPertgraSet;
class TPrjCalendar;
class Tedge;
class Tgantt;
class Tpertgra;

// What the row build of the works asks of the document: its Gantt chart (settings,
// column list and table line width, which is also the row margin), the chart's
// cell style and the ordered works of a plan. The document implements it; tests
// use a fake.
class TGanttRowServices
{
public:
    virtual ~TGanttRowServices() = default;

    virtual const Tgantt &GetGantt() const = 0;
    // The row style of the level and the work's font and colours on a new body cell.
    virtual void SetCellStyle(const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const = 0;
    // The plan's works without a container in order-number order, of the kinds
    // named, renumbered 1 to n.
    virtual std::vector<Tedge *> CollectOrderedWorks(Tpertgra &plan, const std::vector<QString> &kindTexts) const = 0;
};

// The rows of each work in list order, each placed below the rows of the one before;
// the total height added.
double AddGanttRows(const std::vector<Tedge *> &works, const TGanttRowServices &document, const TPrjCalendar &calendar,
    int parentLevel, const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter,
    int first, int last, bool twoLines, bool expand);

// A link from a bar's end `from` to a successor's bar `to` (screen pixels): along,
// then down or up to the successor, with the arrowhead of the network settings.
// The caller selects the pen's colour.
void DrawGanttLinkArrow(
    const TPosition2D &from, const TPosition2D &to, const TPertgraSet &settings, const TPertDrawMode &mode);
