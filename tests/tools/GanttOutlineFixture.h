#pragma once

#include "SampleDocument.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The sample's Gantt outline, read and selected by work name. Its two sub-plans:
// "基础工程" with six child works and "屋面工程" with three.
class GanttOutlineFixture : public SampleDocument
{
protected:
    void SetUp() override { Load(0); }

    // The chart built again from the document, as the window does after an edit.
    void Rebuild()
    {
        doc.Refresh();
        ASSERT_TRUE(doc.WaitForGeometryPass());
    }

    TListGanttEdgeRow &Rows() { return doc.GetGanttRows(); }
    Tgantt &Chart() { return doc.GetGantt(); }

    int RowOf(const QString &name)
    {
        for (int i = 0; i < Rows().GetCount(); ++i)
            if (Rows().GetRow(i)->work && Rows().GetRow(i)->work->GetWorkName() == name)
                return i;
        return -1;
    }

    Tedge *WorkOf(const QString &name)
    {
        const TGanttEdgeRow *row = Rows().GetRow(RowOf(name));
        return row ? row->work : nullptr;
    }

    void Select(const QStringList &names)
    {
        std::vector<int> indexes;
        for (const QString &name : names)
            indexes.push_back(RowOf(name));
        Chart().SelectRowsByIndex(indexes, nullptr);
    }

    QStringList SelectedNames()
    {
        QStringList names;
        for (int index : Chart().GetSelectedRowIndexes())
            names << Rows().GetRow(index)->work->GetWorkName();
        return names;
    }

    // The rows directly under the work in row order; the top level for none.
    QStringList ChildrenOf(const QString &parentName = {})
    {
        const Tedge *parent = parentName.isEmpty() ? nullptr : WorkOf(parentName);
        QStringList names;
        for (const auto &row : Rows().rows)
            if (row->work && row->GetParentEdge() == parent)
                names << row->work->GetWorkName();
        return names;
    }

    // A point on the expand marker of the work's name cell.
    std::optional<TPosition2D> MarkerOf(const QString &name)
    {
        const TGanttEdgeRow *row = Rows().GetRow(RowOf(name));
        if (!row)
            return std::nullopt;
        for (double y = row->position.y; y < row->position.y + row->GetHeight(); y += 1.0)
            for (double x = Chart().GetOriginX(); x < Chart().GetOriginX() + 400.0; x += 1.0)
                if (Chart().GetWorkAtCell(3, doc, TPosition2D(x, y), mode) == row->work)
                    return TPosition2D(x, y);
        return std::nullopt;
    }

    // The names of a top-level slice of the chart, from `first` on.
    QStringList TopLevelFrom(const QString &first, int count)
    {
        const QStringList top = ChildrenOf();
        return top.mid(top.indexOf(first), count);
    }
};
