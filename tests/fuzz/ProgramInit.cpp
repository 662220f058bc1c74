// The environment of the targets that read into the program's own objects: text is
// measured on the offscreen platform with the fonts the program maps its Windows
// names to, every box is answered with its default, and no dialog opens.

#include "FuzzTarget.h"

#include "platform/FontSubstitutes.h"
#include "platform/Notify.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    installFontSubstitutes();
    notify::setSink([](const notify::Message &message) { return notify::defaultAnswer(message); });
    notify::setFileSink([](const notify::FileRequest &) { return std::optional<QString>(); });
    notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
    fuzz::ScratchFolder();
    return 0;
}
