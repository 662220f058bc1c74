/*
 * Stand-alone helpers for tool-strip buttons, the work selection, the export step and the start-up
 * cover. Only the last two functions share state, the one cover pointer.
 */
#include "app/PertMainTools.h"

#include "app/ProgramToolDialogs.h"
#include "network/Edge.h"
#include "tools/PertCommand.h"
#include "tools/SetpertCommand.h"
#include "tools/ToolRegistry.h"

#include <QWidget>

std::unique_ptr<CPertCommand> CreateStripTool(const QString &buttonName, Tpertgra *document)
{
    return TSetpertCommand(TToolRegistry::Program(), TProgramToolDialogs::Instance())
        .CreateButtonTool(buttonName, document);
}

QString HelpPageAddress()
{
    return QStringLiteral("https://lcskd.example.org/help/index.html");
}

std::vector<Tedge *> WorksOfFirstSelectedLevel(const std::vector<Tedge *> &selected)
{
    std::vector<Tedge *> works;
    if (selected.empty())
        return works;
    // Owners are compared by pointer: works with owners P, P, Q, P give the first, second and
    // fourth.
    const Tedge *parent = selected.front()->GetOwner();
    for (Tedge *work : selected)
        if (work->GetOwner() == parent)
            works.push_back(work);
    return works;
}

bool IsViewDependentToolButton(const QString &buttonName)
{
    return buttonName == QLatin1String("selectbut") || buttonName == QLatin1String("editbut")
        || buttonName == QLatin1String("addbut") || buttonName == QLatin1String("delbut")
        || buttonName == QLatin1String("timedicbut");
}

bool ViewHasChooserTools(TViewMode viewMode)
{
    switch (viewMode) {
    case TViewMode::Gantt:
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::SingleCodeNetwork:
    case TViewMode::TimeScaledNetwork:
    case TViewMode::ResourceGantt:
        return true;
    default:
        return false;
    }
}

int ExportStepOfText(const QString &text)
{
    // Surrounding spaces are ignored: " 7 " gives 7, "abc" and "2.5" give 1, while 0 and negative
    // numbers are returned unchanged.
    bool ok = false;
    const int step = text.trimmed().toInt(&ok);
    return ok ? step : 1;
}

QWidget *&CoverWindow()
{
    // Handed out by reference so that a caller can set the one shared pointer.
    static QWidget *cover = nullptr;
    return cover;
}

void CloseCoverWindow()
{
    // Bound by reference so that the null set below reaches the shared pointer and a second call
    // returns early.
    QWidget *&cover = CoverWindow();
    if (!cover)
        return;
    cover->close();
    delete cover;
    cover = nullptr;
}
