#pragma once

#include "network/NodeDrawServices.h"

class Tpertgra;

// What the nodes ask of the document that holds them, answered by a document: its
// settings, calendar and time axis, the colours of the node symbols for an output
// kind, and the links of the works.
class TPertgraNodeServices : public TNodeDrawServices
{
public:
    explicit TPertgraNodeServices(const Tpertgra &document)
        : m_document(document)
    { }

    double GetRowHeight() const override;
    TPrjCalendar GetCalendar() const override;
    double DayOffsetToScaleX(double offset) const override;
    double DayOffsetToX(double originX, double offset) const override;

    TPertgraSet GetPertgraSet() const override;
    TPertShowStyle GetShowStyle() const override;
    TLcFont GetSmallFont() const override;
    std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const override;
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override;
    std::int32_t GetBackgroundColor(int outputKind) const override;
    std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const override;

    bool IsEqual(const Tedge &edge, const Tedge &other) const override;
    bool IsMilestone(const Tedge &edge) const override;
    Tvertex *GetEndVertex(const Tedge &edge) const override;
    Tedge *GetNextOutEdge(const Tedge &edge) const override;

    double GetNodeSpacing() const override;
    double GetTopOrigin() const override;
    std::vector<Tvertex *> GetTopologicalOrder() const override;

private:
    const Tpertgra &m_document;
};
