/*
 * Routes messages, file requests and modal dialogs to replaceable sinks, one static function
 * object for each kind. The show overloads build a Message and meet in one function, which asks
 * the sink or falls back to defaultAnswer.
 */
#include "platform/Notify.h"

#include "platform/ProgramTitle.h"

#include <cstdio>
#include <utility>

namespace notify {

namespace {

Sink &currentSink()
{
    // Being local, the sink is constructed at first use, even when that happens during static
    // initialization; it starts empty.
    static Sink sink;
    return sink;
}

} // namespace

Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    }
    return Answer::Ok;
}

Answer defaultAnswer(const Message &message)
{
    // The message's own choice wins: YesNo with defaultButton No gives No, without it Yes.
    return message.defaultButton.value_or(defaultAnswer(message.buttons));
}

Answer show(const Message &message)
{
    // An installed sink's answer is returned unchanged; defaultButton is then up to the sink.
    if (const Sink &sink = currentSink())
        return sink(message);
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(message.caption), qUtf8Printable(message.text));
    return defaultAnswer(message);
}

Answer show(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    return show(Message{text, caption, icon, buttons, false, std::nullopt});
}

Answer showTopmost(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    return show(Message{text, caption, icon, buttons, true, std::nullopt});
}

void showMessage(const QString &text)
{
    show(text, programTitle());
}

Sink setSink(Sink sink)
{
    // Returning the old sink lets a caller put it back afterwards.
    return std::exchange(currentSink(), std::move(sink));
}

namespace {

FileSink &currentFileSink()
{
    static FileSink sink;
    return sink;
}

ModalSink &currentModalSink()
{
    static ModalSink sink;
    return sink;
}

} // namespace

std::optional<QString> chooseFile(const FileRequest &request)
{
    if (const FileSink &sink = currentFileSink())
        return sink(request);
    std::fprintf(stderr, "[%s] no file dialog can be shown\n", qUtf8Printable(request.name));
    return std::nullopt;
}

FileSink setFileSink(FileSink sink)
{
    return std::exchange(currentFileSink(), std::move(sink));
}

Answer runModal(const QString &dialogName, const ModalShow &show)
{
    if (const ModalSink &sink = currentModalSink())
        return sink(dialogName, show);
    // Calling an empty function would throw, so a missing dialog counts as cancelled.
    return show ? show() : Answer::Cancel;
}

ModalSink setModalSink(ModalSink sink)
{
    return std::exchange(currentModalSink(), std::move(sink));
}

} // namespace notify
