#pragma once

#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <QString>

#include <memory>

// One more rest period of the document, through its own setter.
inline void AddRestPeriod(Tpertgra &document, const Ttimeintval &period)
{
    TPertTime_out periods = document.GetRestDays();
    periods.Append(period);
    document.SetRestPeriods(periods);
}

// A small network on a calendar without rest periods that starts on 1 March 2024.
class TestNetwork
{
public:
    TestNetwork()
    {
        TPrjCalendar calendar;
        calendar.SetStartDate(datetime::encodeDate(2024, 3, 1));
        doc.SetCalendar(calendar);
    }

    Tvertex *node(double time = 0.0)
    {
        auto vertex = std::make_unique<Tvertex>();
        vertex->SetTime(time);
        // Copies map works to nodes by sequence index, which the numbering keeps unique.
        vertex->number = ++m_lastNumber;
        return doc.AddVertex(std::move(vertex));
    }

    Tedge *work(Tvertex *from, Tvertex *to, double start, double duration, const QString &name = QString())
    {
        auto edge = std::make_unique<Tedge>();
        edge->AssignStartDay(start);
        edge->AssignDuration(duration);
        edge->SetWorkName(name);
        return doc.LinkEdge(from, to, std::move(edge));
    }

    void recalculate()
    {
        doc.SortTopologically();
        doc.ComputeEventTimes();
        doc.ComputeNodeTimes();
        doc.NumberVertices();
    }

    double startDate() const { return doc.GetCalendar().GetStartDate(); }

    Tpertgra doc;

private:
    std::int32_t m_lastNumber = 0;
};
