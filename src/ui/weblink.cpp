/*
 * Builds an http URL from a bare address and opens it through QDesktopServices.
 */
#include "weblink.h"

#include <QDesktopServices>

namespace vesk {

QUrl webLinkUrl(const QString &address)
{
    return QUrl(QStringLiteral("http://") + address);
}

void openWebLink(const QString &address)
{
    QDesktopServices::openUrl(webLinkUrl(address));
}

} // namespace vesk
