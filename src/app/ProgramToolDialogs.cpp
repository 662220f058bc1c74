/*
 * Opens the dialogs that the mouse tools ask for and turns their outcome into the answer the tool
 * acts on. Most methods give notify::runModal a window name and a callback that builds the dialog,
 * runs it through Result and destroys it on return. The custom resource and import requests go to
 * functions that come with those dialogs, and the time hint is merely created and handed over. The
 * one piece of state kept here is the budget mark, which is passed on to the work table's
 * controller.
 */
#include "app/ProgramToolDialogs.h"

#include "app/Drawtimedatafm.h"
#include "dialogs/resource/Zresourcefm.h"
#include "dialogs/settings/SetBiaoZhufm.h"
#include "dialogs/work/Fenduanfm.h"
#include "dialogs/work/FmImport.h"
#include "dialogs/work/Fmdelete.h"
#include "dialogs/work/Liushuisetfm.h"
#include "dialogs/work/Timedicfm.h"
#include "dialogs/work/Workfenzufm.h"
#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "network/PertHeader.h"

#include <memory>

namespace {

// Any result other than Accepted, such as Rejected after Escape, becomes Cancel.
notify::Answer Result(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
}

} // namespace

TProgramToolDialogs &TProgramToolDialogs::Instance()
{
    // Built on the first call and kept until the program ends, so the linked budget mark is shared
    // by every caller too.
    static TProgramToolDialogs dialogs;
    return dialogs;
}

TWorkDialogResult TProgramToolDialogs::EditWorkProperties(const TWorkDialogRequest &request)
{
    // The facade and the controller are declared outside the callback because the controller
    // points to the first and the dialog to the second; both must outlive the dialog.
    TPertHeader facade(request.windowDocument);
    TWorktablefmCtr controller(request.mode, &facade, request.document, request.work, request.node, request.start,
        request.middle, request.end);
    // Set before the dialog is built, so the mark is already there when its constructor runs.
    controller.budgetMark = m_budgetMark;
    const notify::Answer answer = notify::runModal(QStringLiteral("Tworktablefm"), [&controller] {
        Tworktablefm dialog(&controller);
        return Result(dialog);
    });
    // The added work is read after the dialog has gone and is returned whatever the answer was.
    return {answer, controller.addedWork};
}

notify::Answer TProgramToolDialogs::DeleteWork(const TDeleteDialogRequest &request)
{
    return notify::runModal(QStringLiteral("TDeletefm"), [&request] {
        // A request with a header also passes the Gantt row and the row's delete option; without
        // one, the document and the work are enough.
        std::unique_ptr<TDeletefm> dialog = request.header != nullptr
            ? std::make_unique<TDeletefm>(request.header, request.work, request.ganttRow, request.deleteRowWork)
            : std::make_unique<TDeletefm>(request.document, request.work);
        dialog->CheckBoxes(request.choice);
        return Result(*dialog);
    });
}

notify::Answer TProgramToolDialogs::SplitWork(const TSplitDialogRequest &request)
{
    return notify::runModal(QStringLiteral("Tfenduanfm"), [&request] {
        // Mode 'e' builds the dialog without a date; any other mode hands over the requested one.
        std::unique_ptr<Tfenduanfm> dialog = request.mode == 'e'
            ? std::make_unique<Tfenduanfm>(nullptr, request.work, request.document)
            : std::make_unique<Tfenduanfm>(nullptr, request.date, request.work, request.document);
        return Result(*dialog);
    });
}

notify::Answer TProgramToolDialogs::BuildFlow(Tpertgra &document, TNetworkInsertServices &inserts)
{
    return notify::runModal(QStringLiteral("Tliushuisetfm"), [&document, &inserts] {
        Tliushuisetfm dialog(nullptr, &document, inserts);
        return Result(dialog);
    });
}

notify::Answer TProgramToolDialogs::GroupWorks(Tpertgra &document)
{
    return notify::runModal(QStringLiteral("Tworkfenzufm"), [&document] {
        Tworkfenzufm dialog(nullptr, &document);
        dialog.ShowSelectionPageOnly();
        return Result(dialog);
    });
}

bool TProgramToolDialogs::EditAnnotation(TBiaoZhu &annotation)
{
    return notify::runModal(QStringLiteral("TfmSetBiaoZhu"), [&annotation] {
        TfmSetBiaoZhu dialog(&annotation);
        return Result(dialog);
    }) == notify::Answer::Ok;
}

notify::Answer TProgramToolDialogs::EnterCustomResource(const TResourceInputRequest &request)
{
    // The dialog goes through the modal layer itself.
    if (!request.document)
        return notify::Answer::Cancel;
    // The end point goes before the start point, and the casts drop fractions: 12.9 becomes 12.
    return RunCustomResourceInput(nullptr, int(request.end.x), int(request.end.y), int(request.start.x),
               int(request.start.y), *request.document)
        ? notify::Answer::Ok
        : notify::Answer::Cancel;
}

TImportDialogResult TProgramToolDialogs::ChooseImportSource(const TImportDialogRequest &request)
{
    return TfmImport::Choose(request);
}

std::unique_ptr<TTimeHintWindow> TProgramToolDialogs::CreateTimeHint()
{
    // A window of its own, above every other; the tool that asked owns it.
    return std::make_unique<TDrawtimedatafm>(nullptr);
}

notify::Answer TProgramToolDialogs::AdjustFloat(Tpertgra &document, Tedge &work)
{
    return notify::runModal(QStringLiteral("Ttimedicfm"), [&document, &work] {
        Ttimedicfm dialog(nullptr, &work, &document);
        return Result(dialog);
    });
}
