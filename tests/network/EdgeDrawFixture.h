#pragma once

#include "FakeEdgeServices.h"

#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <vector>

// Shared by the tests of the arrow drawing, the drawing sequence and the hit tests.
namespace edgedraw {

inline const QString Dummy = QStringLiteral("虚工作");
inline const QString Milestone = QStringLiteral("里程碑");
inline const QString Auxiliary = QStringLiteral("辅助工作");
inline const QString Suspended = QStringLiteral("挂起工作");

inline std::vector<int> Line(const TCanvasRecord &record)
{
    return record.args;
}

// Works on a time-scaled view of 10 pixels a day, rows 50 pixels apart.
class EdgeDraw : public ::testing::Test
{
protected:
    Tvertex *placed(double x, std::int32_t row, double time)
    {
        Tvertex *vertex = net.node(time);
        vertex->SetPosition(x, row * 50.0);
        vertex->SetRow(row);
        return vertex;
    }

    // From x 100 (day 10) to x 300 (day 30), both nodes on row 1.
    Tedge *arrow(double start = 10, double duration = 20, const QString &kind = QString())
    {
        Tedge *edge = net.work(placed(100, 1, 10), placed(300, 1, 30), start, duration);
        edge->GetWorkData()->kindText = kind;
        edge->SetRow(1);
        edge->UpdateGeometry(doc, 0.0);
        return edge;
    }

    TPertDrawMode context(int kind = 0)
    {
        TPertDrawMode mode;
        mode.Set(&canvas, kind, 100, 100);
        return mode;
    }

    std::vector<TCanvasRecord> lines() const { return canvas.recordsOf(QStringLiteral("lineTo")); }

    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    FakeEdgeServices doc {net};
    TRecordingCanvas canvas;
};

} // namespace edgedraw
