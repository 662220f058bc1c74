/*
 * Gives each tool dialog a default that sends only its name to the modal layer and hands back the
 * answer. Requests, documents and works are not passed on, so overriding classes must do the
 * actual editing.
 */
#include "tools/ToolDialogs.h"

#include "tools/ToolFeedback.h"

TWorkDialogResult TToolDialogs::EditWorkProperties(const TWorkDialogRequest &)
{
    // No work is added here, so the second member is null even when the answer is OK.
    return {notify::runModal(QStringLiteral("Tworktablefm"), {}), nullptr};
}

notify::Answer TToolDialogs::DeleteWork(const TDeleteDialogRequest &)
{
    return notify::runModal(QStringLiteral("TDeletefm"), {});
}

notify::Answer TToolDialogs::SplitWork(const TSplitDialogRequest &)
{
    return notify::runModal(QStringLiteral("Tfenduanfm"), {});
}

notify::Answer TToolDialogs::BuildFlow(Tpertgra &, TNetworkInsertServices &)
{
    return notify::runModal(QStringLiteral("Tliushuisetfm"), {});
}

notify::Answer TToolDialogs::GroupWorks(Tpertgra &)
{
    return notify::runModal(QStringLiteral("Tworkfenzufm"), {});
}

bool TToolDialogs::EditAnnotation(TBiaoZhu &)
{
    // Any answer other than OK counts as not edited.
    return notify::runModal(QStringLiteral("TfmSetBiaoZhu"), {}) == notify::Answer::Ok;
}

notify::Answer TToolDialogs::EnterCustomResource(const TResourceInputRequest &)
{
    return notify::runModal(QStringLiteral("Tzresourcefm"), {});
}

TImportDialogResult TToolDialogs::ChooseImportSource(const TImportDialogRequest &request)
{
    return {notify::runModal(QStringLiteral("TfmImport"), {}), request.source, QString(), request.date};
}

std::unique_ptr<TTimeHintWindow> TToolDialogs::CreateTimeHint()
{
    // Callers must expect null and drag without a hint.
    return nullptr;
}

notify::Answer TToolDialogs::AdjustFloat(Tpertgra &, Tedge &)
{
    // Neither the plan nor the work is touched, so an OK here leaves the start as it was.
    return notify::runModal(QStringLiteral("Ttimedicfm"), {});
}

TToolDialogs &TToolDialogs::Windowless()
{
    // Holds no state: every call goes straight to the modal layer.
    static TToolDialogs dialogs;
    return dialogs;
}
