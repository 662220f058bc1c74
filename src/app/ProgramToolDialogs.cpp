#include "app/ProgramToolDialogs.h"

#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "network/PertHeader.h"

TProgramToolDialogs &TProgramToolDialogs::Instance()
{
    static TProgramToolDialogs dialogs;
    return dialogs;
}

TWorkDialogResult TProgramToolDialogs::EditWorkProperties(const TWorkDialogRequest &request)
{
    TPertHeader facade(request.windowDocument);
    TWorktablefmCtr controller(request.mode, &facade, request.document, request.work, request.node, request.start,
        request.middle, request.end);
    const notify::Answer answer = notify::runModal(QStringLiteral("Tworktablefm"), [&controller] {
        Tworktablefm dialog(&controller);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    return {answer, controller.addedWork};
}
