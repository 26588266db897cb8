#pragma once

#include "link/engine/devicelink.h"

#include <QEventLoop>

namespace vesk {

// Runs one read or program transfer (of `image`) on the link to its end;
// true when it succeeded.
inline bool runTransfer(DeviceLink &link, bool read, const ConfigImage &image = {})
{
    QEventLoop loop;
    bool succeeded = false;
    const QMetaObject::Connection ended =
        QObject::connect(&link, &DeviceLink::finished, &loop, [&](const TransferResult &result) {
            succeeded = result.ok();
            loop.quit();
        });
    if (read ? link.startRead() : link.startProgram(image))
        loop.exec();
    QObject::disconnect(ended);
    return succeeded;
}

} // namespace vesk
