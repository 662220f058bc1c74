// The version file the update check downloads: every address it announces is an
// https address or nothing.

#include "FuzzTarget.h"

#include "app/AutoUpdate.h"
#include "platform/Http.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString page;
    QString package;
    QString updatePackage;
    int updateDate = -1;
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), QStringLiteral("softver.ini"));
    TAutoUpdate::ReadVersionValues(path, page, package, updatePackage, updateDate);
    for (const QString &address : {page, package, updatePackage})
        if (!address.isEmpty() && !http::isHttpsAddress(address.trimmed()))
            std::abort();
    return 0;
}
