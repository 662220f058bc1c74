#pragma once

#include "network/EdgeGantt.h"

class Tpertgra;

// What a work's Gantt bar asks of its document, answered by a document and its
// Gantt chart's time axis.
class TPertgraGanttBarServices : public TGanttBarServices
{
public:
    explicit TPertgraGanttBarServices(const Tpertgra &document)
        : m_document(document)
    { }

    TGanttSet GetGanttSet() const override;
    TPrjCalendar GetCalendar() const override;
    std::int32_t GetBackgroundColor(int outputKind) const override;
    std::vector<std::pair<TPosition2D, TPosition2D>> GetRestPeriodSpans() const override;
    double DateToScaleXMm(double date) const override;
    // Null while the resource chart shows none (the chosen resource is empty).
    const TRecSource *GetCurrentResource() const override;
    double DateToX(double x, double dayOffset, const TPrjCalendar &calendar) const override;
    double DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const override;
    double GetLeftOrigin() const override;
    std::vector<TGanttShowData> GetGanttColumns() const override;

private:
    const Tpertgra &m_document;
};
