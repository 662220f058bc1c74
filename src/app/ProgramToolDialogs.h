#pragma once

#include "tools/ToolDialogs.h"

class TBudgetNodeMark;

// The program's dialogs for the mouse tools: each opens its window through the
// modal layer under the name the tools' base uses, so tests answer them alike.
class TProgramToolDialogs : public TToolDialogs
{
public:
    // One serves every window.
    static TProgramToolDialogs &Instance();

    // The main window links its budget node mark while it lives, for the work table.
    void LinkBudgetNodeMark(TBudgetNodeMark *mark) { m_budgetMark = mark; }
    void UnlinkBudgetNodeMark(const TBudgetNodeMark *mark)
    {
        if (m_budgetMark == mark)
            m_budgetMark = nullptr;
    }

    TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request) override;
    notify::Answer DeleteWork(const TDeleteDialogRequest &request) override;
    notify::Answer SplitWork(const TSplitDialogRequest &request) override;
    notify::Answer BuildFlow(Tpertgra &document, TNetworkInsertServices &inserts) override;
    notify::Answer GroupWorks(Tpertgra &document) override;
    bool EditAnnotation(TBiaoZhu &annotation) override;
    notify::Answer EnterCustomResource(const TResourceInputRequest &request) override;
    TImportDialogResult ChooseImportSource(const TImportDialogRequest &request) override;
    std::unique_ptr<TTimeHintWindow> CreateTimeHint() override;
    notify::Answer AdjustFloat(Tpertgra &document, Tedge &work) override;

private:
    TBudgetNodeMark *m_budgetMark = nullptr;
};
