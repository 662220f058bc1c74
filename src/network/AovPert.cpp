#include "network/AovPert.h"

void TAovVertex::AddSuccessor(std::vector<std::unique_ptr<TAovVertex>> &boxes, Tworkdata *successorWork)
{
    TAovVertex *successor = TAovPert::FindVertexOfWork(boxes, successorWork);
    if (!successor)
        successor = boxes.emplace_back(std::make_unique<TAovVertex>(successorWork)).get();
    m_links.push_front(TAovLink {successor});
    ++successor->m_predecessorCount;
}

TAovVertex *TAovPert::FindVertexOfWork(const std::vector<std::unique_ptr<TAovVertex>> &boxes, const Tworkdata *work)
{
    for (const auto &box : boxes) {
        if (box->GetWork() == work)
            return box.get();
    }
    return nullptr;
}

void TAovPert::GetExtent(double &left, double &top, double &right, double &bottom) const
{
    left = right = 20.0;
    top = bottom = 40.0;
}
