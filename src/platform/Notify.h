#pragma once

#include <QString>

#include <functional>
#include <optional>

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
    // A box without owner that stays above every other window.
    bool topmost = false;
    // The button that Enter presses; the first button when none is given.
    std::optional<Answer> defaultButton;
};

using Sink = std::function<Answer(const Message &)>;

Answer show(const QString &text, const QString &caption, Icon icon = Icon::None, Buttons buttons = Buttons::Ok);
Answer showTopmost(const QString &text, const QString &caption, Icon icon = Icon::None, Buttons buttons = Buttons::Ok);

// A box described in full (default button, topmost).
Answer show(const Message &message);

// The plain message box: the program title as caption, no icon, OK.
void showMessage(const QString &text);

// The answer a box gives when nobody can be asked: the first button, or the
// message's own default button.
Answer defaultAnswer(Buttons buttons);
Answer defaultAnswer(const Message &message);

// Replaces the sink and returns the previous one; an empty sink restores the default.
Sink setSink(Sink sink);

// File dialogs. The window library installs a sink that shows the real dialog;
// tests install one that looks at the request and names the file (or cancels).
// Without a sink every file dialog is cancelled.
struct FileRequest
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    // The dialog's name in the program ("OpenDialog1", "SaveDialog1", ...), so an
    // answering test can tell the dialogs apart.
    QString name;
    // Filters as the program spells them: "text|pattern|text|pattern".
    QString filter;
    // Without a dot; added to a chosen name that has no extension.
    QString defaultExtension;
    QString initialFolder;
    // Save dialogs: ask before replacing an existing file.
    bool overwritePrompt = false;
};

using FileSink = std::function<std::optional<QString>(const FileRequest &)>;

// The chosen file, or nothing when the dialog was cancelled.
std::optional<QString> chooseFile(const FileRequest &request);
FileSink setFileSink(FileSink sink);

// Modal dialogs. `show` runs the real dialog and gives Ok or Cancel; a test's sink
// may run it or answer without it. Without a sink `show` runs.
using ModalShow = std::function<Answer()>;
using ModalSink = std::function<Answer(const QString &dialogName, const ModalShow &show)>;

Answer runModal(const QString &dialogName, const ModalShow &show);
ModalSink setModalSink(ModalSink sink);

} // namespace notify
