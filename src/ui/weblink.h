#pragma once

#include <QString>
#include <QUrl>

namespace vesk {

// The address a double-click on a homepage panel opens: the web address
// shown there, behind "http://".
QUrl webLinkUrl(const QString &address);

// Hands that address to the desktop's default browser. Whether a browser
// opens is not reported; the caller has already beeped.
void openWebLink(const QString &address);

} // namespace vesk
