#include "portname.h"

#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

namespace vesk {

namespace {

// The number n of a "COMn" name, or 0.
uint comNumber(const QString &name)
{
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,4})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(name);
    return match.hasMatch() ? match.captured(1).toUInt() : 0;
}

#ifdef Q_OS_LINUX
// The tool's own standard streams may be a terminal; setting that to 19200
// baud raw mode would wreck the user's session.
bool isOwnTerminal(dev_t device)
{
    for (int fd = 0; fd <= 2; ++fd) {
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device)
            return true;
    }
    return false;
}

bool inTtyClass(unsigned devMajor, unsigned devMinor)
{
    const QByteArray link = QByteArrayLiteral("/sys/dev/char/") + QByteArray::number(devMajor) +
                            ':' + QByteArray::number(devMinor) + "/subsystem";
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    if (n <= 0)
        return false;
    return QByteArray(target, int(n)).endsWith("/tty");
}
#endif

} // namespace

QString portDevicePath(const QString &portName)
{
    if (portName.isEmpty() || portName.contains(QLatin1String("..")) || portName.contains(QChar(0)))
        return {};
    const uint n = comNumber(portName);
#ifdef Q_OS_WIN
    return n >= 1 ? portName : QString();
#else
    if (n >= 1)
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (portName.startsWith(QLatin1String("/dev/")))
        return portName;
    if (portName.contains(QLatin1Char('/')))
        return {};
    return QStringLiteral("/dev/") + portName;
#endif
}

bool isSerialDevice(const QString &path)
{
#ifdef Q_OS_UNIX
    char resolved[PATH_MAX];
    if (::realpath(path.toLocal8Bit().constData(), resolved) == nullptr)
        return false;
    // Links such as /dev/serial/by-id/... are fine as long as they end in /dev.
    if (!QByteArray(resolved).startsWith("/dev/"))
        return false;
    struct stat st
    {
    };
    if (::stat(resolved, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
#ifdef Q_OS_LINUX
    const unsigned devMajor = major(st.st_rdev);
    const unsigned devMinor = minor(st.st_rdev);
    // Major 5 holds /dev/tty, /dev/console and /dev/ptmx, major 4 below 64
    // the virtual consoles: terminals, but never a line to a device.
    if (devMajor == 5 || (devMajor == 4 && devMinor < 64) || isOwnTerminal(st.st_rdev))
        return false;
    // Pseudo-terminal slaves (majors 136 to 143) are not listed in sysfs.
    if (devMajor >= 136 && devMajor <= 143)
        return true;
    return inTtyClass(devMajor, devMinor);
#else
    const QByteArray base = QByteArray(resolved).mid(QByteArray(resolved).lastIndexOf('/') + 1);
    return base.startsWith("tty") || base.startsWith("cu.");
#endif
#else
    Q_UNUSED(path);
    return true; // only "COMn" names get this far
#endif
}

} // namespace vesk
