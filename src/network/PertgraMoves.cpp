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

// The two moves call for each other: a node moves the works that leave it, and a
// work moves its end node. They run as the calls they stand for, depth first, on a
// stack of their own, so that a long path of auxiliary works cannot exhaust the call
// stack. A node that is being moved further up is not entered again: a network that
// holds a cycle of auxiliary works would otherwise move its nodes round the cycle
// for ever.
class TTimeMove
{
public:
    explicit TTimeMove(Tpertgra &document)
        : m_document(document)
    {
    }

    void SetVertexTime(Tvertex *node, double day)
    {
        EnterNode(node, day);
        Run();
    }

    void MoveWorkStart(Tedge *work, double start, double duration)
    {
        EnterWork(work, start, duration);
        Run();
    }

private:
    // A node's move: its outgoing works as they were when it was entered, the next
    // of them, and the shift for a move to earlier (none for a move to later).
    struct TNodeFrame
    {
        Tvertex *node;
        double day;
        std::vector<Tedge *> works;
        std::size_t next;
        bool earlier;
        double shift;
    };
    // A work's move; `step` says where it goes on once its end node's move ended.
    enum class TWorkStep : std::uint8_t { StoreStart, Duration, Done };
    struct TWorkFrame
    {
        Tedge *work;
        Tvertex *end;
        double start;
        double duration;
        TWorkStep step;
    };
    struct TFrame
    {
        bool isNode;
        TNodeFrame node;
        TWorkFrame work;
    };

    void EnterNode(Tvertex *node, double day)
    {
        if (node == nullptr || m_document.IsEmpty() || !m_moving.insert(node).second)
            return;
        day = std::max(day, 0.0);
        const double old = node->GetTime();
        TNodeFrame frame {node, day, {}, 0, datetime::compare(day, old) < 0, old - day};
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            frame.works.push_back(work);
        node->SetTime(day);
        m_frames.push_back({true, std::move(frame), {}});
    }

    void EnterWork(Tedge *work, double start, double duration)
    {
        if (work == nullptr || work->GetWorkData() == nullptr)
            return;
        start = std::max(start, 0.0);
        duration = std::max(duration, 0.0);
        Tvertex *end = work->GetEndVertex();
        m_frames.push_back({false, {}, {work, end, start, duration, TWorkStep::Duration}});
        if (datetime::compare(start, work->GetStartDay()) >= 0) {
            m_frames.back().work.step = TWorkStep::StoreStart;
            if (work->IsAuxiliary() && end != nullptr
                && datetime::compare(start + work->GetDuration(), end->GetTime()) > 0)
                EnterNode(end, start + work->GetDuration());
        } else {
            const Tvertex *begin = work->GetStartVertex();
            const bool beforeNode = begin != nullptr && datetime::compare(start, begin->GetTime()) < 0;
            work->AssignStartDay(beforeNode ? begin->GetTime() : start);
            if (work->IsAuxiliary())
                EnterNode(end, LatestOrdinaryFinish(end));
        }
    }

    void Run()
    {
        while (!m_frames.empty()) {
            if (m_frames.back().isNode)
                StepNode();
            else
                StepWork();
        }
    }

    void StepNode()
    {
        TNodeFrame &frame = m_frames.back().node;
        while (frame.next < frame.works.size()) {
            Tedge *work = frame.works[frame.next++];
            if (frame.earlier) {
                EnterWork(work, work->GetStartDay() - frame.shift, work->GetDuration());
                return;
            }
            if (datetime::compare(work->GetStartDay(), frame.day) <= 0) {
                EnterWork(work, frame.day, work->GetDuration());
                return;
            }
        }
        m_moving.erase(frame.node);
        m_frames.pop_back();
    }

    void StepWork()
    {
        TWorkFrame &frame = m_frames.back().work;
        Tedge *work = frame.work;
        switch (frame.step) {
        case TWorkStep::StoreStart:
            work->AssignStartDay(frame.start);
            frame.step = TWorkStep::Duration;
            return;
        case TWorkStep::Duration:
            if (datetime::same(frame.duration, work->GetDuration())) {
                m_frames.pop_back();
                return;
            }
            work->AssignDuration(work->IsDummy() || work->IsMilestone() ? 0.0 : frame.duration);
            frame.step = TWorkStep::Done;
            EnterNode(frame.end, LatestOrdinaryFinish(frame.end));
            return;
        case TWorkStep::Done:
            m_frames.pop_back();
            return;
        }
    }

    // Tvertex::GetEarliestTimeExcept with no work left out.
    double LatestOrdinaryFinish(const Tvertex *node) const
    {
        return node == nullptr ? 0.0 : std::max(m_document.GetLatestNonAuxFinish(*node, nullptr), 0.0);
    }

    Tpertgra &m_document;
    std::unordered_set<const Tvertex *> m_moving;
    std::vector<TFrame> m_frames;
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
