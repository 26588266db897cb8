// Preloaded into Wine by `make test-windows`, so that a Wine COM port can
// lead to a pseudo-terminal.
//
// Wine's COM ports ask the terminal behind them for the modem lines, the
// line status and the interrupt counts, and its wait for received bytes
// gives up when these cannot be read; a serial driver has them, a
// pseudo-terminal does not. This answers those requests for
// pseudo-terminals as an idle cable with its partner present does: CTS,
// DSR and carrier on, DTR and RTS as last set, nothing counted, the
// transmitter empty.
//
// Wine also waits for received bytes in the caller's own thread when the
// wait carries no event, as every wait of Qt Serial Port does, which would
// hold the program before it sent its first request. An empty input queue
// is therefore reported as holding one byte, so that the wait returns at
// once.
//
// Every other request, and every request on anything but a
// pseudo-terminal, goes to the system unchanged.
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Unix98 pseudo-terminal slaves have majors 136 to 143.
bool isPseudoTerminal(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
           major(st.st_rdev) <= 143;
}

int outputs = TIOCM_DTR | TIOCM_RTS;

// The answer of a serial driver to a request a pseudo-terminal refuses;
// -1 for any other request.
int answerRefused(unsigned long request, void *arg)
{
    switch (request) {
    case TIOCMGET:
        *static_cast<int *>(arg) = outputs | TIOCM_CTS | TIOCM_DSR | TIOCM_CAR;
        return 0;
    case TIOCMSET:
        outputs = *static_cast<const int *>(arg) & (TIOCM_DTR | TIOCM_RTS);
        return 0;
    case TIOCMBIS:
        outputs |= *static_cast<const int *>(arg) & (TIOCM_DTR | TIOCM_RTS);
        return 0;
    case TIOCMBIC:
        outputs &= ~*static_cast<const int *>(arg);
        return 0;
    case TIOCGICOUNT:
        memset(arg, 0, sizeof(struct serial_icounter_struct));
        return 0;
    case TIOCSERGETLSR:
        *static_cast<int *>(arg) = TIOCSER_TEMT;
        return 0;
    default:
        return -1;
    }
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    using Ioctl = int (*)(int, unsigned long, ...);
    static Ioctl systemIoctl = nullptr;
    if (!systemIoctl)
        systemIoctl = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);

    const int result = systemIoctl(fd, request, arg);
    if (arg == nullptr || !isPseudoTerminal(fd))
        return result;
    if (result == 0 && request == TIOCINQ && *static_cast<int *>(arg) == 0)
        *static_cast<int *>(arg) = 1;
    if (result == -1 && errno == ENOTTY && answerRefused(request, arg) == 0)
        return 0;
    return result;
}
