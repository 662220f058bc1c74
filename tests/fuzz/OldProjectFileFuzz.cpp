// The older project file versions: the first byte picks one of the version texts
// the old readers take apart (up to 1.54), the rest is the body after it. Opened as
// the window opens it, laid out, drawn and saved in the current format.

#include "FuzzTarget.h"
#include "ProjectInput.h"

#include "network/Pertgra.h"
#include "network/PertgraFile.h"

#include <array>

namespace {

QByteArray VersionText(std::uint8_t choice)
{
    // One text on each side of every version the old readers tell apart.
    static const std::array<const char *, 9> texts = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.51", "1.52", "1.53", "1.54"};
    const QByteArray text(texts[choice % texts.size()]);
    const std::int32_t length = std::int32_t(text.size());
    return QByteArray(reinterpret_cast<const char *>(&length), 4) + text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body = VersionText(data[0]) + fuzz::Bytes(data + 1, size - 1);
    Tpertgra document;
    if (!fuzz::OpenProject(document, fuzz::ProjectImage(body)))
        return 0;
    fuzz::ShowEveryView(document);
    WriteProjectFile(document);
    return 0;
}
