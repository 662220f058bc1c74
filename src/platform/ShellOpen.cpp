/*
 * Opens https addresses on the desktop and shortens addresses for display.
 */
#include "platform/ShellOpen.h"

#include "platform/Http.h"

#include <QDesktopServices>
#include <QUrl>

bool openHttpsAddress(const QString &address)
{
    if (!http::isHttpsAddress(address))
        return false;
    // StrictMode makes a malformed address an invalid URL instead of letting QUrl repair it.
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

QString addressForCaption(const QString &address)
{
    const QString host = QUrl(address).host();
    return host.isEmpty() ? address : host;
}
