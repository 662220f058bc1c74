#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <vector>

class Tworkdata;

class TAovVertex;

// One successor link of a box in the single-code network.
struct TAovLink
{
    TAovVertex *target = nullptr; // not owned
};

// The box of one work record in the single-code network. It points to the record it
// shows (the work owns the record) and lists the boxes of the works that follow.
class TAovVertex
{
public:
    explicit TAovVertex(Tworkdata *work)
        : m_work(work)
    { }

    Tworkdata *GetWork() const { return m_work; }
    // Links of other boxes that point here; 0 marks a root.
    std::int32_t GetPredecessorCount() const { return m_predecessorCount; }
    // Newest link first.
    const std::forward_list<TAovLink> &GetLinks() const { return m_links; }

    // Links this box to the successor's box, which is created and appended to the boxes
    // when it is not there yet.
    void AddSuccessor(std::vector<std::unique_ptr<TAovVertex>> &boxes, Tworkdata *successorWork);

private:
    std::int32_t m_predecessorCount = 0;
    Tworkdata *m_work = nullptr;
    std::forward_list<TAovLink> m_links;
};

// The single-code network derived from the works. The document holds one by value;
// it owns the boxes.
class TAovPert
{
public:
    // The first box that shows the record; null when there is none.
    static TAovVertex *FindVertexOfWork(const std::vector<std::unique_ptr<TAovVertex>> &boxes, const Tworkdata *work);
    // Origin and far corner of the boxes, millimetres. Until the boxes are laid out
    // here the far corner stays at the origin (20, 40).
    void GetExtent(double &left, double &top, double &right, double &bottom) const;
    // Takes the boxes of the works in place of the ones it held; their layout comes
    // with the single-code network view.
    void SetBoxes(std::vector<std::unique_ptr<TAovVertex>> boxes) { m_boxes = std::move(boxes); }
    const std::vector<std::unique_ptr<TAovVertex>> &GetBoxes() const { return m_boxes; }

private:
    std::vector<std::unique_ptr<TAovVertex>> m_boxes;
};
