// The works a paste brings in: the input opens as a project, its works are copied as
// "复制" copies them, and the copy is inserted into the sample project at a date, as
// "粘贴" and "导入" insert it; the result is laid out, drawn and saved.

#include "FuzzTarget.h"
#include "ProjectInput.h"

#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Bytes.h"

#include <cstdlib>

namespace {

const QByteArray &SampleImage()
{
    static const QByteArray image = [] {
        QByteArray data;
        if (!bytes::loadFile(QStringLiteral(LC_SAMPLE_PROJECT), data))
            std::abort();
        return data;
    }();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Tpertgra copied;
    if (!fuzz::OpenProject(copied, fuzz::ProjectImage(fuzz::Bytes(data, size))))
        return 0;
    std::vector<Tedge *> works;
    copied.CollectAllEdges(works);
    if (works.empty())
        return 0;
    const Tpertgra clipboard(works);
    Tpertgra target;
    if (!fuzz::OpenProject(target, SampleImage()))
        std::abort();
    target.InsertNetwork(target.GetStartDate() + 3, nullptr, target.RowToY(2), clipboard);
    fuzz::ShowEveryView(target);
    WriteProjectFile(target);
    return 0;
}
