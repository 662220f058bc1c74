#pragma once

#include "NetworkFixture.h"

#include <QString>

// Works of a given kind that are also listed among their end node's incoming works,
// as a loaded network has them.
inline Tedge *linkWork(TestNetwork &net, Tvertex *from, Tvertex *to, const QString &kind = QStringLiteral("实工作"),
    const QString &name = QString(), double start = 0.0, double duration = 1.0)
{
    Tedge *edge = net.work(from, to, start, duration, name);
    edge->GetWorkData()->SetKindText(kind);
    if (to)
        to->AddInEdge(edge);
    return edge;
}

inline const QString DummyKind = QStringLiteral("虚工作");
inline const QString RealKind = QStringLiteral("实工作");
inline const QString MilestoneKind = QStringLiteral("里程碑");
