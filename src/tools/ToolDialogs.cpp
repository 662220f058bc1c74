#include "tools/ToolDialogs.h"

TWorkDialogResult TToolDialogs::EditWorkProperties(const TWorkDialogRequest &)
{
    return {notify::runModal(QStringLiteral("Tworktablefm"), {}), nullptr};
}

bool TToolDialogs::EditAnnotation(TBiaoZhu &)
{
    return notify::runModal(QStringLiteral("TfmSetBiaoZhu"), {}) == notify::Answer::Ok;
}

TToolDialogs &TToolDialogs::Windowless()
{
    // Holds no state: every call goes straight to the modal layer.
    static TToolDialogs dialogs;
    return dialogs;
}
