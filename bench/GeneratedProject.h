#pragma once

// Generated projects for the benchmarks: a long chain, a wide fan and a layered
// network with dummy works, named works spread over 100 rows, calculated; and a
// fan as a planner draws it, with one work a row, whose two nodes carry every work.

#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <memory>
#include <random>
#include <vector>

namespace bench {

enum Shape { Chain = 0, Fan = 1, Layered = 2, PlannedFan = 3 };

constexpr int RowCount = 100;

class TProjectMaker
{
public:
    explicit TProjectMaker(Tpertgra &doc)
        : m_doc(doc)
    { }

    Tvertex *Node(std::int32_t row)
    {
        auto node = std::make_unique<Tvertex>();
        node->SetRow(row);
        node->number = ++m_lastNumber;
        return m_doc.AddVertex(std::move(node));
    }

    // A real work is named; its row is the row of one of its nodes.
    void Work(Tvertex *from, Tvertex *to, double duration, bool dummy, std::int32_t row)
    {
        auto work = std::make_unique<Tedge>();
        work->GetWorkData()->SetDuration(duration);
        work->GetWorkData()->SetKindText(dummy ? QStringLiteral("虚工作") : QStringLiteral("实工作"));
        if (!dummy)
            work->SetWorkName(QStringLiteral("工作%1").arg(++m_lastWork));
        work->SetRow(row);
        m_doc.LinkEdge(from, to, std::move(work));
    }

private:
    Tpertgra &m_doc;
    std::int32_t m_lastNumber = 0;
    int m_lastWork = 0;
};

inline std::unique_ptr<Tpertgra> BuildProject(Shape shape, int works)
{
    auto doc = std::make_unique<Tpertgra>();
    TPrjCalendar calendar;
    calendar.SetStartDate(datetime::encodeDate(2024, 3, 1));
    doc->SetCalendar(calendar);
    TProjectMaker make(*doc);
    std::mt19937 random(42);
    if (shape == Chain) {
        Tvertex *previous = make.Node(0);
        for (int i = 0; i < works; ++i) {
            Tvertex *next = make.Node((i + 1) % RowCount);
            make.Work(previous, next, 1 + random() % 5, false, previous->GetRow());
            previous = next;
        }
    } else if (shape == Fan) {
        Tvertex *start = make.Node(0);
        Tvertex *end = make.Node(0);
        for (int i = 0; i < works / 2; ++i) {
            Tvertex *middle = make.Node(i % RowCount);
            make.Work(start, middle, 1 + random() % 20, false, middle->GetRow());
            make.Work(middle, end, 1 + random() % 20, false, middle->GetRow());
        }
    } else if (shape == PlannedFan) {
        // A start work, `works` - 2 works that each follow it from its end node, each
        // on a row of its own with a dummy from its end to the join node, and an end
        // work after the join: the first parallel work, the join and the end work
        // stay on the start work's row.
        Tvertex *first = make.Node(0);
        Tvertex *split = make.Node(0);
        make.Work(first, split, 1 + random() % 20, false, 0);
        Tvertex *join = make.Node(0);
        for (int i = 0; i < works - 2; ++i) {
            Tvertex *middle = make.Node(i);
            make.Work(split, middle, 1 + random() % 20, false, i);
            make.Work(middle, join, 0, true, i);
        }
        make.Work(join, make.Node(0), 1 + random() % 20, false, 0);
    } else {
        // Layers of one node a row; each node gets one to three works from the layer
        // before, one in five of them a dummy, on the row of one of their nodes. The
        // first comes from the node of the same row, so that no node is left without
        // works (opening would drop it).
        std::vector<Tvertex *> previous;
        for (int i = 0; i < RowCount; ++i)
            previous.push_back(make.Node(i));
        int made = 0;
        while (made < works) {
            std::vector<Tvertex *> layer;
            for (int i = 0; i < RowCount && made < works; ++i) {
                Tvertex *node = make.Node(i);
                const int links = 1 + int(random() % 3);
                for (int k = 0; k < links && made < works; ++k, ++made) {
                    const bool dummy = random() % 5 == 0;
                    Tvertex *from = k == 0 ? previous[std::size_t(i)] : previous[random() % previous.size()];
                    const std::int32_t row = random() % 2 == 0 ? from->GetRow() : node->GetRow();
                    make.Work(from, node, dummy ? 0 : 1 + random() % 10, dummy, row);
                }
                layer.push_back(node);
            }
            previous.swap(layer);
        }
    }
    return doc;
}

inline void Recalculate(Tpertgra &doc)
{
    doc.SortTopologically();
    doc.ComputeEventTimes();
    doc.ComputeNodeTimes();
    doc.NumberVertices();
}

inline std::unique_ptr<Tpertgra> MakeProject(Shape shape, int works)
{
    auto doc = BuildProject(shape, works);
    Recalculate(*doc);
    return doc;
}

} // namespace bench
