// The project file as a whole, of the current format: opened, every view laid out
// and drawn, saved again.

#include "FuzzTarget.h"
#include "ProjectInput.h"

#include "network/Pertgra.h"
#include "network/PertgraFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Tpertgra document;
    if (!fuzz::OpenProject(document, fuzz::ProjectImage(fuzz::Bytes(data, size))))
        return 0;
    fuzz::ShowEveryView(document);
    WriteProjectFile(document);
    return 0;
}
