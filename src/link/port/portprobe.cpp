/*
 * Opens a port briefly to learn why it fails or how its driver delivers bytes, and gathers the
 * answer in a PortProbe. An early return leaves the later fields at their defaults, so failure and
 * simulator have to be read before the latency fields.
 */
#include "portprobe.h"

#include "link/port/lowlatency.h"
#include "link/port/portname.h"
#include "link/sim/simport.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace vesk {

QString portLabel(const PortProbe &probe)
{
    if (probe.device.isEmpty() || probe.device == probe.name)
        return probe.name;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the port name stays
    // as it is.
    return QStringLiteral("%1 (%2)").arg(probe.name, probe.device);
}

PortProbe probePort(ComPort &port, const QString &sysfsRoot)
{
    PortProbe probe;
    probe.name = port.port();
    if (isSimulatorPort(probe.name)) {
        probe.simulator = true;
        return probe;
    }
    probe.device = portDevicePath(probe.name);
    // Remembered so that only a port opened here is closed again below.
    const bool wasOpen = port.isOpen();
    if (!wasOpen) {
        try {
            port.open();
        } catch (const EComPort &error) {
            probe.failure = error.reason();
            if (probe.failure == OpenFailure::AccessRefused)
                probe.group = deviceGroup(probe.device);
            return probe;
        }
    }
    // Queried before the close below, while the port is still open.
    probe.lowLatency = port.lowLatency();
    probe.latencyTimerMs = usbLatencyTimerMs(probe.device, sysfsRoot);
    if (!wasOpen)
        port.close();
    return probe;
}

QString deviceGroup(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st
    {
    };
    // Both group bits must be set: mode 0660 passes, 0640 gives an empty result.
    if (path.isEmpty() || ::stat(path.toLocal8Bit().constData(), &st) != 0 ||
        (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    const long hint = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? size_t(hint) : 4096);
    struct group entry
    {
    };
    struct group *found = nullptr;
    int error;
    // Groups with many members need more room than the system's hint.
    while ((error = ::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // A buffer that reached 1 MiB and is still too small leaves ERANGE here; a group id without an
    // entry leaves found null.
    if (error != 0 || !found)
        return {};
    // gr_name points into buffer, so the name is copied out before that is freed.
    return QString::fromLocal8Bit(found->gr_name);
#else
    Q_UNUSED(path);
    return {};
#endif
}

} // namespace vesk
