#pragma once

#include <QString>

// The kind texts of a work record: stored in project files, shown in the kind
// column and compared wherever a work's kind decides what happens. Functions rather
// than namespace-scope strings, so no static initialiser depends on their order.
namespace workkind {

inline QString Real()
{
    return QStringLiteral("实工作");
}
inline QString Dummy()
{
    return QStringLiteral("虚工作");
}
inline QString Milestone()
{
    return QStringLiteral("里程碑");
}
inline QString Auxiliary()
{
    return QStringLiteral("辅助工作");
}
inline QString Suspended()
{
    return QStringLiteral("挂起工作");
}
inline QString Gap()
{
    return QStringLiteral("工作间隙");
}
inline QString Other()
{
    return QStringLiteral("其它工作");
}

} // namespace workkind
