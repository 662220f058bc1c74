#pragma once

#include "network/NetworkFixture.h"

#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

// A -> B -> C with a parallel D on row 1; A and C are critical.
class FourWorkNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        n0 = net.node(0);
        n1 = net.node(3);
        n2 = net.node(5);
        n3 = net.node(9);
        a = net.work(n0, n1, 0, 3, QStringLiteral("A"));
        b = net.work(n1, n2, 3, 2, QStringLiteral("B"));
        c = net.work(n2, n3, 5, 4, QStringLiteral("C"));
        d = net.work(n1, n3, 3, 1, QStringLiteral("D"));
        d->SetRow(1);
        net.recalculate();
    }

    // Lays the network out for the view and waits for the geometry pass.
    void layout(int viewMode)
    {
        net.doc.SetViewMode(ViewModeFromFile(viewMode));
        net.doc.Relayout();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }

    dpi::ScopedScreenDpi screenDpi {96};
    TestNetwork net;
    Tvertex *n0 = nullptr;
    Tvertex *n1 = nullptr;
    Tvertex *n2 = nullptr;
    Tvertex *n3 = nullptr;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    Tedge *c = nullptr;
    Tedge *d = nullptr;
};

// The texts written with textOut, in order.
inline std::vector<QString> TextsOf(const TRecordingCanvas &canvas)
{
    std::vector<QString> found;
    for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("textOut")))
        found.push_back(r.text);
    return found;
}
