/*
 * Opens a pseudo-terminal master, then its slave, and makes the slave raw. The slave has a usable
 * name only after grantpt and unlockpt. When a step up to tcgetattr fails, the master is closed
 * again and isValid() is false.
 */
#include "pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace vesk {

PtyPair::PtyPair()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    const char *name = nullptr;
    if (::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
        name = ::ptsname(m_master);
    if (name != nullptr)
        m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    // Catches the earlier failures too: without a name m_slaveKeeper is still -1.
    if (m_slaveKeeper < 0 || ::tcgetattr(m_slaveKeeper, &tio) != 0) {
        closeMaster();
        return;
    }
    // Raw from the start: no echo of what the device sends, no translation.
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slaveKeeper, TCSANOW, &tio);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // The destructor calls this again after an explicit close; the -1 keeps it from closing a
    // number that may since belong to another file.
    m_master = -1;
}

} // namespace vesk
