#include "tools/ToolDialogs.h"

TWorkDialogResult TToolDialogs::EditWorkProperties(const TWorkDialogRequest &)
{
    return {notify::runModal(QStringLiteral("Tworktablefm"), {}), nullptr};
}

notify::Answer TToolDialogs::EnterCustomResource(const TResourceInputRequest &)
{
    return notify::runModal(QStringLiteral("Tzresourcefm"), {});
}

TToolDialogs &TToolDialogs::Windowless()
{
    // Holds no state: every call goes straight to the modal layer.
    static TToolDialogs dialogs;
    return dialogs;
}
