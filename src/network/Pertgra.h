#pragma once

#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"

#include <memory>
#include <vector>

class Tedge;
class Tvertex;

// The project document: it owns the nodes and the works of one network, its calendar
// and its chart settings, and runs the recalculation steps. This first form holds
// what the works need of it; the document's own package completes it.
class Tpertgra
{
public:
    Tpertgra();
    ~Tpertgra();
    Tpertgra(const Tpertgra &) = delete;
    Tpertgra &operator=(const Tpertgra &) = delete;

    // A deep copy: nodes and works are copied and linked as in the source.
    static std::unique_ptr<Tpertgra> Clone(const Tpertgra &other);
    // False for none; else calendar, settings and the nodes with their works, in order.
    bool IsEqual(const Tpertgra *other) const;
    bool IsEmpty() const { return m_vertices.empty(); }

    // Structure.
    Tvertex *AddVertex(std::unique_ptr<Tvertex> vertex);
    // Takes the work, puts it at the head of the start node's outgoing chain, sets its
    // nodes and raises the start node's out-degree and the end node's in-degree.
    Tedge *LinkEdge(Tvertex *start, Tvertex *end, std::unique_ptr<Tedge> edge);
    const std::vector<std::unique_ptr<Tvertex>> &GetVertices() const { return m_vertices; }
    std::vector<Tvertex *> GetTopologicalOrder() const { return m_topoOrder; }

    // Settings and coordinates.
    TPertgraSet &Settings() { return m_settings; }
    // Row height of the network views, screen pixels.
    double GetRowHeight() const { return m_settings.ShowStyle.RowHeight; }
    // The y where the chart's first row starts, screen pixels.
    double GetTopOrigin() const { return m_originY; }

    // Calendar.
    TPrjCalendar GetCalendar() const { return m_calendar; }
    void SetCalendar(const TPrjCalendar &calendar) { m_calendar.Assign(calendar); }
    void SetStartDate(double date) { m_calendar.SetStartDate(date); }
    double ProjectDayToDate(double day, int restMode) const { return m_calendar.ProjectDayToDate(day, restMode); }
    // The node time as a date by the start rule.
    double GetVertexDate(const Tvertex &vertex) const;
    // Latest minus earliest node time, both taken together with 0; flag set: in calendar days.
    double GetTotalDuration(int flag) const;
    // The smallest node time among the listed nodes without incoming works; 0 for none.
    static double GetEarliestStartTime(const std::vector<Tvertex *> &vertices);

    // Recalculation.
    // Kahn's order; false for an empty document or a cycle (the order is then empty).
    bool SortTopologically();
    // Earliest and latest times of nodes and works and the critical flags, then numbering.
    void ComputeEventTimes();
    // Nodes at their earliest times, starts into their floats, end nodes after their works.
    void ComputeNodeTimes();
    void NumberVertices();

    // Time moves.
    // Keeps the earliest start node at day 0 by moving the calendar's start date instead.
    void RebaseStart();
    // Moves the node and every node after it, then rebases and renumbers.
    void MoveVertexTime(Tvertex *vertex, double day);
    void MoveVertexToDate(Tvertex *vertex, double date);
    // Every work entering or leaving a node of the works belongs to them.
    bool IsWorkSetClosed(const std::vector<Tedge *> &edges) const;
    void MoveWorkSetToDate(const std::vector<Tedge *> &edges, double day);

    // Sub-plans.
    void SetParent(Tpertgra *parentDocument, Tedge *parentWork);
    Tpertgra *GetParentDocument() const { return m_parentDocument; }
    Tedge *GetParentWork() const { return m_parentWork; }
    // Gives the parent work this plan's span and start; true without a parent.
    bool UpdateParentWork();
    // False without a parent work or when its duration is already the given one.
    bool SetParentWorkDuration(double duration);

    // Whether `to` lies after `from` along outgoing works other than `excluded`;
    // every node entered is added to `visited` and never entered twice.
    bool IsReachable(Tvertex *from, Tvertex *to, const Tedge *excluded, std::vector<Tvertex *> &visited) const;

private:
    // Moves each listed node (a node listed twice moves twice) and the starts of its works.
    static void ShiftVertexTimes(const std::vector<Tvertex *> &vertices, double days);
    void ComputeTimesPass(const std::vector<Tvertex *> &order);

    std::vector<std::unique_ptr<Tvertex>> m_vertices;
    std::vector<std::unique_ptr<Tedge>> m_edges;
    std::vector<Tvertex *> m_topoOrder;
    TPrjCalendar m_calendar;
    TPertgraSet m_settings;
    double m_originY = 0.0;
    Tpertgra *m_parentDocument = nullptr;
    Tedge *m_parentWork = nullptr;
};
