#include "lowlatency.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace vesk {

bool requestLowLatency(int fd)
{
#ifdef Q_OS_LINUX
    serial_struct serial{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return false;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0 && ::ioctl(fd, TIOCGSERIAL, &serial) == 0 &&
           (serial.flags & ASYNC_LOW_LATENCY);
#else
    Q_UNUSED(fd);
    return false;
#endif
}

int usbLatencyTimerMs(const QString &devicePath, const QString &sysfsRoot)
{
#ifdef Q_OS_WIN
    // Windows keeps an adapter's timer in its driver's settings, which a port name does not
    // lead to.
    Q_UNUSED(devicePath);
    Q_UNUSED(sysfsRoot);
    return -1;
#else
    // A link such as /dev/serial/by-id/... names the tty it points to.
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    const QString tty = QFileInfo(canonical.isEmpty() ? devicePath : canonical).fileName();
    if (tty.isEmpty())
        return -1;
    QFile file(sysfsRoot + QStringLiteral("/bus/usb-serial/devices/") + tty +
               QStringLiteral("/latency_timer"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int ms = file.read(16).trimmed().toInt(&ok);
    return ok && ms >= 0 ? ms : -1;
#endif
}

} // namespace vesk
