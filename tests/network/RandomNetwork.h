#pragma once

// Random networks for the tests that hold a fast path against the plain one: the
// same seed builds the same network twice, and the two compare bit for bit.

#include "network/NetworkFixture.h"

#include "model/Workdata.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

inline std::vector<Tedge *> WorksOf(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    for (const auto &node : document.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            works.push_back(work);
    return works;
}

// A random network from the seed: works between earlier and later nodes, some
// sources away from day 0, stale starts, rest periods, works without rest days and
// now and then a container of two works.
inline void BuildRandomNetwork(TestNetwork &net, unsigned seed)
{
    std::mt19937 r(seed);
    const double durations[] = {0, 1, 2, 0.5, 1.0 / 3, 2.5, 4};
    const int n = 2 + int(r() % 14);
    std::vector<Tvertex *> nodes;
    // Half of the projects start a day late: the first rebase moves them.
    nodes.push_back(net.node(double(r() % 2)));
    for (int i = 1; i < n; ++i)
        nodes.push_back(net.node(0.0));
    for (int i = 1; i < n; ++i)
        for (int k = int(r() % 3); k >= 0; --k) {
            // Now and then a second source: a work from a node of its own.
            Tvertex *from = r() % 6 == 0 ? net.node(double(1 + r() % 2)) : nodes[r() % unsigned(i)];
            net.work(from, nodes[std::size_t(i)], from->GetTime(), durations[r() % std::size(durations)]);
        }
    if (r() % 2 == 0) {
        const double start = net.startDate();
        AddRestPeriod(net.doc, Ttimeintval(start + 2 + r() % 3, start + 4 + r() % 3));
    }
    net.recalculate();
    std::vector<Tedge *> works = WorksOf(net.doc);
    for (Tedge *work : works) {
        if (r() % 3 == 0)
            work->AssignStartDay(work->GetStartDay() + double(r() % 3));
        if (r() % 5 == 0)
            work->GetWorkData()->noRestDays = true;
    }
    if (works.size() >= 2 && r() % 4 == 0) {
        // A container of its own between two new nodes, holding two works.
        Tedge *container = net.work(net.node(0.0), net.node(1.0), 0.0, 1.0);
        container->AddMember(works[0]);
        container->AddMember(works[1]);
    }
    for (const auto &node : net.doc.GetVertices())
        if (node->GetInDegree() > 0 && r() % 4 == 0)
            node->SetTime(node->GetTime() + 1);
    net.doc.ComputeEventTimes();
}

inline void ExpectSameTimes(const TestNetwork &ref, const TestNetwork &net, const std::string &where)
{
    ASSERT_EQ(ref.startDate(), net.startDate()) << where;
    ASSERT_EQ(ref.doc.GetVertices().size(), net.doc.GetVertices().size()) << where;
    for (std::size_t i = 0; i < ref.doc.GetVertices().size(); ++i) {
        const Tvertex &a = *ref.doc.GetVertices()[i];
        const Tvertex &b = *net.doc.GetVertices()[i];
        const std::string at = where + " node " + std::to_string(i);
        ASSERT_EQ(a.GetTime(), b.GetTime()) << at;
        const Tedge *x = a.GetFirstOutEdge();
        const Tedge *y = b.GetFirstOutEdge();
        for (; x && y; x = x->GetNextOutEdge(), y = y->GetNextOutEdge()) {
            ASSERT_EQ(x->GetStartDay(), y->GetStartDay()) << at;
            ASSERT_EQ(x->GetDuration(), y->GetDuration()) << at;
            ASSERT_EQ(x->GetEarliestStart(), y->GetEarliestStart()) << at;
            ASSERT_EQ(x->GetLatestStart(), y->GetLatestStart()) << at;
            ASSERT_EQ(x->GetWorkData()->Extras().startOffset, y->GetWorkData()->Extras().startOffset) << at;
        }
        ASSERT_EQ(x == nullptr, y == nullptr) << at;
    }
}
