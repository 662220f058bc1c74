#pragma once

#include <QString>

#include <functional>

// Every message box of the program goes through notify::show. The window library
// installs a sink that shows a real box; tests install one that records the
// message and gives the answer. Without a sink the message goes to standard
// error and the default answer is taken, so the core never blocks on a window.
namespace notify {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message
{
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

using Sink = std::function<Answer(const Message &)>;

Answer show(const QString &text, const QString &caption, Icon icon = Icon::None, Buttons buttons = Buttons::Ok);

// The plain message box: the program title as caption, no icon, OK.
void showMessage(const QString &text);

// The answer a box gives when nobody can be asked: the first button.
Answer defaultAnswer(Buttons buttons);

// Replaces the sink and returns the previous one; an empty sink restores the default.
Sink setSink(Sink sink);

} // namespace notify
