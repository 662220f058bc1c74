// Moving one node or one work in time: the node drags the works that leave it, and a
// work drags its end node when its duration changes or when it is auxiliary.

#include "network/Pertgra.h"

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The two moves call each other. A node that is being moved further up the call
// chain is not entered again: a network that holds a cycle of auxiliary works
// would otherwise move its nodes round the cycle for ever.
class TTimeMove
{
public:
    explicit TTimeMove(Tpertgra &document)
        : m_document(document)
    {
    }

    void SetVertexTime(Tvertex *node, double day)
    {
        if (node == nullptr || m_document.IsEmpty() || !m_moving.insert(node).second)
            return;
        day = std::max(day, 0.0);
        const double old = node->GetTime();
        std::vector<Tedge *> works;
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            works.push_back(work);
        node->SetTime(day);
        if (datetime::compare(day, old) >= 0) {
            for (Tedge *work : works)
                if (datetime::compare(work->GetStartDay(), day) <= 0)
                    MoveWorkStart(work, day, work->GetDuration());
        } else {
            const double shift = old - day;
            for (Tedge *work : works)
                MoveWorkStart(work, work->GetStartDay() - shift, work->GetDuration());
        }
        m_moving.erase(node);
    }

    void MoveWorkStart(Tedge *work, double start, double duration)
    {
        if (work == nullptr || work->GetWorkData() == nullptr)
            return;
        start = std::max(start, 0.0);
        duration = std::max(duration, 0.0);
        Tvertex *end = work->GetEndVertex();
        if (datetime::compare(start, work->GetStartDay()) >= 0) {
            if (work->IsAuxiliary() && end != nullptr
                && datetime::compare(start + work->GetDuration(), end->GetTime()) > 0)
                SetVertexTime(end, start + work->GetDuration());
            work->AssignStartDay(start);
        } else {
            const Tvertex *begin = work->GetStartVertex();
            const bool beforeNode = begin != nullptr && datetime::compare(start, begin->GetTime()) < 0;
            work->AssignStartDay(beforeNode ? begin->GetTime() : start);
            if (work->IsAuxiliary())
                SetVertexTime(end, LatestOrdinaryFinish(end));
        }
        if (datetime::same(duration, work->GetDuration()))
            return;
        work->AssignDuration(work->IsDummy() || work->IsMilestone() ? 0.0 : duration);
        SetVertexTime(end, LatestOrdinaryFinish(end));
    }

private:
    // Tvertex::GetEarliestTimeExcept with no work left out.
    double LatestOrdinaryFinish(const Tvertex *node) const
    {
        return node == nullptr ? 0.0 : std::max(m_document.GetLatestNonAuxFinish(*node, nullptr), 0.0);
    }

    Tpertgra &m_document;
    std::unordered_set<const Tvertex *> m_moving;
};

} // namespace

void Tpertgra::SetVertexTime(Tvertex *vertex, double day)
{
    const auto change = ChangePassInputs();
    TTimeMove(*this).SetVertexTime(vertex, day);
}

void Tpertgra::MoveWorkStart(Tedge *work, double start, double duration)
{
    const auto change = ChangePassInputs();
    TTimeMove(*this).MoveWorkStart(work, start, duration);
}
