// A simulated VESK-01 on a pseudo-terminal for the Windows programs under
// Wine, whose COM port is a link to the terminal's slave side.
//
// Prints the slave's path on its first line, then serves until its standard
// input ends; then prints what the device took off the line and the image it
// holds, each as one line of hexadecimal bytes ("received …", "image …"),
// and the line settings the terminal had when the first byte came ("line
// 19200 8N1"; a port that closes restores the settings it found).

#include "ptydevice.h"

#include <QByteArray>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The settings as a serial port's name for them: speed, data bits, parity,
// stop bits.
std::string lineSettings(const QString &port)
{
    termios tio{};
    const int fd = ::open(qPrintable(port), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const bool read = fd >= 0 && ::tcgetattr(fd, &tio) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!read)
        return "unknown";
    const speed_t speed = ::cfgetospeed(&tio);
    const int bits = (tio.c_cflag & CSIZE) == CS8 ? 8 : (tio.c_cflag & CSIZE) == CS7 ? 7 : 0;
    const char parity = !(tio.c_cflag & PARENB) ? 'N' : (tio.c_cflag & PARODD) ? 'O' : 'E';
    const int stops = (tio.c_cflag & CSTOPB) ? 2 : 1;
    return (speed == B19200 ? std::string("19200") : "other") + " " + std::to_string(bits) +
           parity + std::to_string(stops);
}

} // namespace

int main()
{
    vesk::ConfigImage image;
    image.setdefaults();
    // A firmware version, so a read shows one.
    image.set(126, 3);
    image.set(127, 1);
    vesk::PtyDevice device(image);
    if (!device.isValid()) {
        std::fprintf(stderr, "ptydevice: no pseudo-terminal could be opened\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(device.port()));
    std::fflush(stdout);

    std::string settings = "none: no byte came";
    bool ended = false;
    while (!ended) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 5) > 0) {
            char chunk[256];
            ended = ::read(STDIN_FILENO, chunk, sizeof chunk) <= 0;
        }
        if (settings.starts_with("none") && !device.received().isEmpty())
            settings = lineSettings(device.port());
    }

    const vesk::ConfigImage::Bytes &held = device.image().EDATA;
    const QByteArray heldBytes(reinterpret_cast<const char *>(held.data()), qsizetype(held.size()));
    std::printf("received %s\n", device.received().toHex(' ').constData());
    std::printf("image %s\n", heldBytes.toHex(' ').constData());
    std::printf("line %s\n", settings.c_str());
    return 0;
}
