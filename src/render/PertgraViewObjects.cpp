// The document services next to the view composition: extents, hit tests and
// deletion of annotations and pictures, quantities, title colours and day counts.
#include "network/Pertgra.h"

#include "annotate/ObjectList.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/Notify.h"

#include <algorithm>
#include <cmath>

double Tpertgra::GetAnnotationsMaxX() const
{
    return objectlist::LargestEdge(annotations, &TBiaoZhu::GetRightMm);
}

double Tpertgra::GetAnnotationsMaxY() const
{
    return objectlist::LargestEdge(annotations, &TBiaoZhu::GetBottomMm);
}

double Tpertgra::GetPicturesMaxX() const
{
    return objectlist::LargestEdge(pictures, &TBiaoZhu::GetRightMm);
}

// The view mode decides where to look: the single code network yields no hit, the Gantt view
// leaves the search to the chart, and the remaining modes search the document's own list.
// GetPictureAtPoint follows the same split, so a new view mode has to be considered in both.
TBiaoZhu *Tpertgra::GetAnnotationAtPoint(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork)
        return nullptr;
    if (viewMode == TViewMode::Gantt)
        return gantt.GetAnnotationAtPoint(*this, point);
    return objectlist::FirstHit(annotations, point);
}

TPertPicture *Tpertgra::GetPictureAtPoint(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork)
        return nullptr;
    if (viewMode == TViewMode::Gantt)
        return gantt.GetPictureAtPoint(*this, point);
    return objectlist::FirstHit(pictures, point);
}

bool Tpertgra::RemoveAnnotation(const TBiaoZhu *annotation)
{
    return objectlist::DeleteFrom(annotations, annotation);
}

bool Tpertgra::RemovePicture(const TPertPicture *picture)
{
    return objectlist::DeleteFrom(pictures, picture);
}

// An annotation under the point is handled before a picture is looked for, so one call asks about
// one object at most. Whether something was removed is told by `deleted`; the return value is also
// true when the annotation question is declined.
bool Tpertgra::DeleteObjectAtPoint(const TPosition2D &point, bool &deleted)
{
    deleted = false;
    const QString caption = QStringLiteral("警告");
    if (TBiaoZhu *annotation = GetAnnotationAtPoint(point)) {
        if (notify::show(QStringLiteral("真的要删除该标注吗?"), caption, notify::Icon::Question, notify::Buttons::YesNo)
            == notify::Answer::Yes)
            deleted = RemoveAnnotation(annotation) || gantt.DeleteAnnotation(annotation);
        return true;
    }
    if (TPertPicture *picture = GetPictureAtPoint(point)) {
        if (notify::show(QStringLiteral("真的要删除该图片吗?"), caption, notify::Icon::Question, notify::Buttons::YesNo)
            != notify::Answer::Yes)
            return false;
        // Depending on the view mode the hit came from the document's list or from the Gantt
        // chart; the chart is asked only when the document's own list returns false.
        deleted = RemovePicture(picture) || gantt.DeletePicture(picture);
        return true;
    }
    return false;
}

double Tpertgra::GetTotalQuantity() const
{
    double total = 0.0;
    for (const auto &node : vertices)
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            total += work->GetQuantityWithSubplan();
    return total;
}

std::int32_t Tpertgra::GetGanttTitleColor(const TPertDrawMode &mode) const
{
    if (mode.kind == 0)
        return gantt.settings.TitleScreenColor;
    if (mode.IsOffScreenOutput())
        return gantt.settings.TitlePrintColor;
    return 0xFFFFFF;
}

int Tpertgra::GetDaysBetweenX(const TPosition2D &p1, const TPosition2D &p2) const
{
    if (viewMode == TViewMode::LogicNetwork) {
        // A scale of zero or less gives 0 days instead of a division. At 4 units per day, x from
        // 10 to 31 gives 21 / 4 = 5.25 before the conversion to int.
        const double perDay = timeAxis.GetDefaultScalePerDay(calendar);
        return perDay > 0.0 ? TruncToInt((p2.x - p1.x) / perDay) : 0;
    }
    const double from = GetDateAtPoint(p1);
    const double to = GetDateAtPoint(p2);
    // ceil counts a started day in full, so 2.25 work days become 3.
    return TruncToInt(std::ceil(GetCalendar().WorkDaysBetweenTrimmed(from, to, false)));
}
