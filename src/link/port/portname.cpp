#include "portname.h"

#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cstdio>
#include <cstring>
#include <dirent.h>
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
// The character device numbers of the kernel's terminals.
constexpr unsigned TtyMajor = 4; // virtual consoles below minor 64, serial ports above
constexpr unsigned FirstSerialMinor = 64;
constexpr unsigned TtyAuxMajor = 5;     // /dev/tty, /dev/console and /dev/ptmx
constexpr unsigned FirstPtsMajor = 136; // pseudo-terminal slaves, majors 136 to 143
constexpr unsigned LastPtsMajor = 143;

bool isPseudoTerminalSlave(unsigned devMajor)
{
    return devMajor >= FirstPtsMajor && devMajor <= LastPtsMajor;
}

// A terminal, but never a line to a device.
bool isConsole(unsigned devMajor, unsigned devMinor)
{
    return devMajor == TtyAuxMajor || (devMajor == TtyMajor && devMinor < FirstSerialMinor);
}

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
    if (isConsole(devMajor, devMinor) || isOwnTerminal(st.st_rdev))
        return false;
    // Pseudo-terminal slaves are not listed in sysfs.
    if (isPseudoTerminalSlave(devMajor))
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

bool isOtherDevice(const QString &path)
{
#ifdef Q_OS_UNIX
    char resolved[PATH_MAX];
    if (path.isEmpty() || ::realpath(path.toLocal8Bit().constData(), resolved) == nullptr ||
        !QByteArray(resolved).startsWith("/dev/"))
        return false;
    struct stat st
    {
    };
    if (::stat(resolved, &st) != 0)
        return false;
    if (!S_ISCHR(st.st_mode))
        return true;
#ifdef Q_OS_LINUX
    const unsigned devMajor = major(st.st_rdev);
    const unsigned devMinor = minor(st.st_rdev);
    // The terminals that isSerialDevice() refuses are terminals all the same.
    if (devMajor == TtyAuxMajor || devMajor == TtyMajor || isPseudoTerminalSlave(devMajor))
        return false;
    return !inTtyClass(devMajor, devMinor);
#else
    const QByteArray base = QByteArray(resolved).mid(QByteArray(resolved).lastIndexOf('/') + 1);
    return !base.startsWith("tty") && !base.startsWith("cu.");
#endif
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool belongsToSession(const QString &path)
{
#ifdef Q_OS_LINUX
    // tcgetsid() and TIOCGSID answer only for the caller's own controlling
    // terminal, so the processes' own records are searched instead: field 7
    // of /proc/<pid>/stat is the controlling terminal, and the first process
    // found with this one settles it. Processes hidden from this user have
    // terminals that this user cannot open anyway.
    struct stat st
    {
    };
    if (::stat(path.toLocal8Bit().constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        char name[sizeof entry->d_name + 16];
        std::snprintf(name, sizeof name, "/proc/%s/stat", entry->d_name);
        const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char text[512];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        text[n] = '\0';
        // The command name in parentheses may hold blanks and parentheses.
        const char *fields = std::strrchr(text, ')');
        char state;
        int parent, group, session;
        unsigned ttyNr;
        if (!fields ||
            std::sscanf(fields + 1, " %c %d %d %d %u", &state, &parent, &group, &session, &ttyNr) !=
                5 ||
            ttyNr == 0)
            continue;
        const unsigned ttyMajor = (ttyNr >> 8) & 0xFFF;
        const unsigned ttyMinor = (ttyNr & 0xFF) | ((ttyNr >> 12) & 0xFFF00);
        if (makedev(ttyMajor, ttyMinor) == st.st_rdev) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace vesk
