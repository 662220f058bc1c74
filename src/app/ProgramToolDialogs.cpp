#include "app/ProgramToolDialogs.h"

#include "dialogs/settings/SetBiaoZhufm.h"

TProgramToolDialogs &TProgramToolDialogs::Instance()
{
    static TProgramToolDialogs dialogs;
    return dialogs;
}

bool TProgramToolDialogs::EditAnnotation(TBiaoZhu &annotation)
{
    return notify::runModal(QStringLiteral("TfmSetBiaoZhu"), [&annotation] {
        TfmSetBiaoZhu dialog(&annotation);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    }) == notify::Answer::Ok;
}
