#include "platform/Notify.h"

#include "platform/ProgramTitle.h"

#include <cstdio>
#include <utility>

namespace notify {

namespace {

Sink &currentSink()
{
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

Answer show(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    if (const Sink &sink = currentSink())
        return sink(Message{text, caption, icon, buttons});
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(caption), qUtf8Printable(text));
    return defaultAnswer(buttons);
}

void showMessage(const QString &text)
{
    show(text, programTitle());
}

Sink setSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace notify
