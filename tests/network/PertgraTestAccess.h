#pragma once

#include "network/Pertgra.h"
#include "platform/LcCanvas.h"

#include <utility>
#include <vector>

// The look of the document changed as the settings dialogs change it: read, changed
// field by field and written back as a whole.
template <typename Change> void ChangeLook(Tpertgra &document, Change &&change)
{
    ::pertgra look = document.GetPertgraRecord();
    std::forward<Change>(change)(look);
    document.SetPertgraRecord(look);
}

// What a test does in place of the geometry pass, the calculation and the logic
// layout, the only writers of what they leave in the document.
class TPertgraTestAccess
{
public:
    static TDrawEdgeList &AllDrawList(Tpertgra &document) { return document.allDrawList; }
    static TDrawEdgeList &NormalDrawList(Tpertgra &document) { return document.normalDrawList; }
    static std::vector<Tvertex *> &TopologicalOrder(Tpertgra &document) { return document.topoOrder; }
    // The widths the last pass measured, which the next one takes up; no pass may run.
    static std::vector<TMeasuredWidths> &PassWidths(Tpertgra &document) { return document.m_passWidths; }
    static const TPassShares *Shares(const Tpertgra &document) { return document.m_shares.get(); }
    static void LayoutLogicNetwork(Tpertgra &document, double topY)
    {
        document.logicLayout.SetDocument(&document);
        document.logicLayout.Layout(topY);
    }
};

// The same for the look of a Gantt chart.
template <typename Change> void ChangeGanttLook(Tgantt &chart, Change &&change)
{
    ::gantt look = chart.GetViewSettings();
    std::forward<Change>(change)(look);
    chart.SetViewSettings(look);
}
