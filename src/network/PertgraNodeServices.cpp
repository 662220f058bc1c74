/*
 * Answers the nodes' questions by passing each one straight on, either to the document or, for
 * questions about a work, to the work given as argument. Nothing is cached or computed here, so an
 * answer is as current as the document at the moment of the call. The document is held by
 * reference and not owned, so it has to outlive this object.
 */
#include "network/PertgraNodeServices.h"

#include "foundation/PertDrawMode.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

double TPertgraNodeServices::GetRowHeight() const
{
    return m_document.GetShowStyle().RowHeight;
}

TPrjCalendar TPertgraNodeServices::GetCalendar() const
{
    return m_document.GetCalendar();
}

double TPertgraNodeServices::DayOffsetToScaleX(double offset) const
{
    return m_document.DayOffsetToScaleX(offset);
}

double TPertgraNodeServices::DayOffsetToX(double originX, double offset) const
{
    return m_document.DayOffsetToX(originX, offset);
}

// Hands out a copy of the whole settings record: changing it does not touch the document, and
// later changes of the document do not show in it.
TPertgraSet TPertgraNodeServices::GetPertgraSet() const
{
    return m_document.settings;
}

TPertShowStyle TPertgraNodeServices::GetShowStyle() const
{
    return m_document.GetShowStyle();
}

TLcFont TPertgraNodeServices::GetSmallFont() const
{
    return m_document.nodeFont;
}

std::int32_t TPertgraNodeServices::GetNormalWorkColor(const TPertDrawMode &mode) const
{
    return m_document.GetNormalWorkColor(mode);
}

std::int32_t TPertgraNodeServices::GetCriticalWorkColor(const TPertDrawMode &mode) const
{
    return m_document.GetCriticalWorkColor(mode);
}

std::int32_t TPertgraNodeServices::GetBackgroundColor(int outputKind) const
{
    return m_document.GetBackgroundColor(outputKind);
}

std::int32_t TPertgraNodeServices::GetNodeNumberColor(const TPertDrawMode &mode) const
{
    return m_document.GetNodeNumberColor(mode);
}

bool TPertgraNodeServices::IsEqual(const Tedge &edge, const Tedge &other) const
{
    return edge.IsEqual(&other);
}

bool TPertgraNodeServices::IsMilestone(const Tedge &edge) const
{
    return edge.IsMilestone();
}

Tvertex *TPertgraNodeServices::GetEndVertex(const Tedge &edge) const
{
    return edge.GetEndVertex();
}

// Steps along the chain of works that leave one node; null ends the chain.
Tedge *TPertgraNodeServices::GetNextOutEdge(const Tedge &edge) const
{
    return edge.GetNextOutEdge();
}

double TPertgraNodeServices::GetNodeSpacing() const
{
    return m_document.GetNodeSpacing();
}

double TPertgraNodeServices::GetTopOrigin() const
{
    return m_document.GetTopOrigin();
}

std::vector<Tvertex *> TPertgraNodeServices::GetTopologicalOrder() const
{
    return m_document.GetTopologicalOrder();
}
