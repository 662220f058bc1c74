/*
 * Gives Gantt chart tests a small document whose geometry is known in advance. The constructor
 * builds and calculates the network, switches to the Gantt view, and then replaces the columns and
 * adds the rows by hand. Drawing goes through the mode into a recording canvas, where LinesAtY
 * looks up what was drawn. Tests narrow the clip themselves when they need to.
 */
#pragma once

#include "foundation/LcDrawConvert.h"
#include "gantt/Gantt.h"
#include "network/NetworkFixture.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline TGanttShowData Column(int kind, double widthMm)
{
    TGanttShowData column(0, kind);
    column.SetHeader({QStringLiteral("标题")}, widthMm, 0, true);
    return column;
}

// A document in the Gantt view with three works, one row each, the table two
// columns wide (30 mm and 20 mm) from x 0; rows 20 px high from the view origin.
class GanttChart : public ::testing::Test
{
protected:
    GanttChart()
    {
        Tvertex *a = net.node();
        Tvertex *b = net.node();
        Tvertex *c = net.node();
        Tvertex *d = net.node();
        // The works form a chain, each starting where the one before ends: 0 + 3 = 3, 3 + 2 = 5.
        works = {net.work(a, b, 0, 3, QStringLiteral("挖土")), net.work(b, c, 3, 2, QStringLiteral("垫层")),
            net.work(c, d, 5, 4, QStringLiteral("浇筑"))};
        net.recalculate();
        doc().SetViewMode(TViewMode::Gantt);
        ChangeGanttLook(view(), [](::gantt &look) { look.originX = 0; });
        // Columns and font must be set before the rows, because MakeRow reads both.
        view().columns = {Column(3, 30.0), Column(1, 20.0)};
        font.SetFont(QStringLiteral("宋体"), 9, 0);
        double y = view().GetOriginY();
        for (Tedge *work : works) {
            view().rows.AddRow(MakeRow(work, y));
            y += RowHeight;
        }
        // Text measures 10 pixels a character and 12 high, so results do not depend on installed
        // fonts.
        canvas.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
        mode.Set(&canvas, 0, 100, 100);
        Clip(-1000, -1000, 4000, 4000);
    }

    std::unique_ptr<TGanttEdgeRow> MakeRow(Tedge *work, double y)
    {
        auto row = std::make_unique<TGanttEdgeRow>();
        row->work = work;
        row->level = 0;
        row->position = TPosition2D(0, y);
        row->presetHeight = RowHeight;
        std::vector<TGanttCell> cells;
        // Starts at 0 to match the originX set in the constructor. The second column then begins
        // at 30 mm, about 113.4 pixels at 96 dpi.
        double x = 0.0;
        for (const TGanttShowData &column : view().columns) {
            TGanttCell cell;
            cell.SetFont(font, 0, 0);
            cell.Setup(TCellPrefix(), work->GetWorkName(), TPosition2D(x, y), column, RowHeight);
            cells.push_back(cell);
            x += MmToScreenPixels(column.width);
        }
        row->SetCells(cells);
        row->SetHeight(RowHeight);
        return row;
    }

    void Clip(int left, int top, int right, int bottom) { mode.SetClipRect(left, top, right, bottom); }

    Tpertgra &doc() { return net.doc; }
    Tgantt &view() { return net.doc.GetGantt(); }
    double RowTop(int index) const { return net.doc.GetGantt().rows.GetRow(index)->position.y; }

    // Horizontal lines at y.
    std::vector<TCanvasRecord> LinesAtY(int y) const
    {
        std::vector<TCanvasRecord> found;
        // Lines of zero length are left out.
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            if (r.args[1] == y && r.args[3] == y && r.args[0] != r.args[2])
                found.push_back(r);
        return found;
    }

    static constexpr double RowHeight = 20.0;
    // Declared before the network and canvas so that they are constructed under 96 dpi.
    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    std::vector<Tedge *> works;
    TLcFont font;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};
