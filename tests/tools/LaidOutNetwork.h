#pragma once

#include "network/NetworkFixture.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <memory>

// A small network of the test's own, laid out in a network view: nodes by time and
// row, works by duration and row, and the points of their parts on the screen.
class LaidOutNetwork : public ::testing::Test
{
protected:
    Tvertex *Node(double time, int row)
    {
        Tvertex *node = net.node(time);
        node->SetRow(row);
        return node;
    }

    Tedge *Work(Tvertex *from, Tvertex *to, double duration, int row, const QString &name = QString())
    {
        Tedge *work = net.work(from, to, from->GetTime(), duration, name);
        work->SetRow(row);
        to->AddInEdge(work);
        return work;
    }

    // The second piece continues the first one at the joint node between them.
    static void JoinSegments(Tedge *first, Tedge *second) { first->RelinkSegment(second); }

    void Layout(int viewMode = 5)
    {
        net.recalculate();
        doc().SetViewMode(ViewModeFromFile(viewMode));
        doc().Refresh();
        ASSERT_TRUE(doc().WaitForGeometryPass());
    }

    // A point on the horizontal line of the work: `at` 0 is its start, 1 its end, as
    // the last relayout places it.
    TPosition2D OnLine(const Tedge &work, double at) const
    {
        doc().WaitForLaidOutWorks();
        TPosition2D p2, p3, p4, p5;
        work.GetLinePoints(p2, p3, p4, p5);
        return TPosition2D(p3.x + (p4.x - p3.x) * at, p3.y);
    }
    TPosition2D StartPart(const Tedge &work) const { return OnLine(work, 1.0 / 6.0); }
    TPosition2D MiddlePart(const Tedge &work) const { return OnLine(work, 0.5); }
    TPosition2D EndPart(const Tedge &work) const { return OnLine(work, 5.0 / 6.0); }
    static TPosition2D At(const Tvertex *node) { return node->GetPosition(); }
    // The first point of the work's row line away from nodes that hits it, however
    // the work is drawn.
    TPosition2D PointOn(const Tedge &work) const
    {
        const double y = work.GetRowY(doc());
        for (double x = At(work.GetStartVertex()).x - 20; x < At(work.GetEndVertex()).x + 20; x += 1.0)
            if (const TPosition2D p(x, y); doc().GetWorkAtPoint(p) == &work && !doc().FindVertexAtPoint(p))
                return p;
        ADD_FAILURE() << "no point hits the work";
        return {};
    }

    double RowY(int row) const { return doc().RowToY(row); }
    double RowHeight() const { return doc().GetRowHeight(); }
    Tpertgra &doc() { return net.doc; }
    const Tpertgra &doc() const { return net.doc; }
    std::unique_ptr<Tpertgra> Snapshot() const { return Tpertgra::Clone(net.doc); }

    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};
