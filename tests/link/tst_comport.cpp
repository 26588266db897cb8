/*
 * Tests the serial port class against a pseudo-terminal: the test holds the master end and plays
 * the device, while ComPort opens the slave path as it would a serial device. Bytes written to the
 * master come back as rxChar events, which need the event loop, and bytes sent by the port are
 * read from the master directly. init() gives each case a fresh terminal and a closed port already
 * named after it, so a case decides itself when to open. Failures arrive as EComPort exceptions,
 * and the cases check their reason or message and then the state the port is left in. The name and
 * latency cases work on paths and a made-up sysfs tree instead.
 */
#include "asnobody.h"
#include "link/port/comport.h"
#include "link/port/lowlatency.h"
#include "link/port/portname.h"
#include "link/port/portprobe.h"
#include "pty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace vesk;

namespace {

// Reads from the device side until `size` bytes came or a second passed.
QByteArray readMaster(int fd, int size)
{
    QByteArray got;
    // A read takes up to 64 bytes whatever `size` says, so the result can be longer than asked
    // for; a byte too many that has already arrived then shows up in the caller's comparison.
    while (got.size() < size) {
        pollfd p{fd, POLLIN, 0};
        // The second is counted anew for each chunk, not for the whole call. On a timeout the
        // bytes gathered so far are returned, and the caller's comparison shows what is lacking.
        if (::poll(&p, 1, 1000) <= 0)
            break;
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, int(n));
    }
    return got;
}

void writeMaster(int fd, const QByteArray &bytes)
{
    // A short write counts as a failure too. When QCOMPARE fails it returns from this helper only,
    // so the calling case is marked failed but runs on.
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
}

// Waits until bytes from the device side wait on the tool's side of the
// pseudo-terminal (they pass the terminal's queues on a kernel worker), so
// that a port opened now finds them there. Reads nothing.
bool waitingOnTheToolsSide(const QString &slavePath)
{
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process,
    // which would turn it into one that ComPort refuses to open.
    const int fd = ::open(QFile::encodeName(slavePath).constData(),
                          O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    // poll() also returns 1 for a hang-up or an error, so POLLIN is checked by itself.
    const bool waiting = ::poll(&p, 1, 5000) == 1 && (p.revents & POLLIN);
    ::close(fd);
    return waiting;
}

} // namespace

class ComPortTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void portDevicePath_data();
    void portDevicePath();
    void namesThatMustNotOpen_data();
    void namesThatMustNotOpen();
    void terminalOfASession_isNoPort();
    void open_appliesLineSettings();
    void bytesPassUnchanged_oneEventPerByte();
    void open_discardsStaleInput();
    void setPort_sameName_keepsPortOpen();
    void setPort_newNameWhileOpen_reopensThere();
    void setPort_failingName_keepsNameAndCloses();
    void setPort_whileClosed_onlyStoresName();
    void heldByAnotherProgram_failsAsInUse();
    void refusedAccess_failsAsAccessRefused();
    void vanishedDevice_closesQuietly();
    void closedPort_sendAndReadThrow();
    void open_lowLatencyRefused_isHarmless();
    void usbLatencyTimer_readFromSysfs_data();
    void usbLatencyTimer_readFromSysfs();
    void probe_reportsTheAdaptersLatency();

private:
    // Both are made anew for each case and each data row, since Qt Test calls init() and cleanup()
    // around every one. No settings, queued bytes or access rights carry over.
    PtyPair *m_pty = nullptr;
    ComPort *m_port = nullptr;
};

void ComPortTest::init()
{
    m_pty = new PtyPair;
    QVERIFY(m_pty->isValid());
    m_port = new ComPort;
    m_port->setPort(m_pty->slavePath());
}

void ComPortTest::cleanup()
{
    // The port goes first, so it does not outlive the terminal it may still have open.
    delete m_port;
    delete m_pty;
}

void ComPortTest::portDevicePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("COM1") << "COM1"
                          << "/dev/ttyS0";
    QTest::newRow("COM2") << "COM2"
                          << "/dev/ttyS1";
    // Letter case does not matter, and COM numbers count from 1 while ttyS numbers count from 0:
    // com12 gives 12 - 1 = 11.
    QTest::newRow("com12") << "com12"
                           << "/dev/ttyS11";
    // There is no ttyS below 0, so COM0 is not taken as a port number and passes as a bare device
    // name.
    QTest::newRow("COM0") << "COM0"
                          << "/dev/COM0";
    QTest::newRow("bare name") << "ttyUSB0"
                               << "/dev/ttyUSB0";
    QTest::newRow("path in /dev") << "/dev/serial/by-id/usb-x"
                                  << "/dev/serial/by-id/usb-x";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("outside /dev") << "/tmp/ttyS0"
                                  << "";
    QTest::newRow("relative path") << "pts/3"
                                   << "";
    // This path does begin with /dev/, so looking at its start is not enough to keep it inside.
    QTest::newRow("climbing out") << "/dev/../etc/passwd"
                                  << "";
    QTest::newRow("dots in a bare name") << "..ttyS0"
                                         << "";
    // Blanks are not trimmed: with one at the end the name no longer matches the COM pattern and
    // is kept as a bare name, blank included.
    QTest::newRow("trailing blank") << "COM1 "
                                    << "/dev/COM1 ";
}

void ComPortTest::portDevicePath()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    // Qualified because the test method of the same name hides the free function here.
    QCOMPARE(vesk::portDevicePath(name), path);
}

void ComPortTest::namesThatMustNotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("make"); // "file" or "link": made for the row inside /dev
    // -1: either, depending on what the test's standard input is
    QTest::addColumn<int>("reason");
    const int absent = int(OpenFailure::NoSuchPort);
    const int notSerial = int(OpenFailure::NotSerial);
    QTest::newRow("regular file") << ""
                                  << "file" << notSerial;
    QTest::newRow("/dev/null") << "/dev/null"
                               << "" << notSerial;
    QTest::newRow("bare null") << "null"
                               << "" << notSerial;
    QTest::newRow("directory") << "/dev/pts"
                               << "" << notSerial;
    QTest::newRow("the tty alias") << "/dev/tty"
                                   << "" << absent;
    QTest::newRow("absent device") << "ttyNOSUCH7"
                                   << "" << absent;
    // The path leads to /dev/null, which exists. NoSuchPort instead of NotSerial shows that the
    // name was turned down for its form, before the device behind it was judged.
    QTest::newRow("climbing out") << "/dev/../dev/null"
                                  << "" << absent;
    QTest::newRow("link in /dev leading out of it") << ""
                                                    << "link" << absent;
    QTest::newRow("outside /dev") << "/proc/self/fd/0"
                                  << "" << absent;
    QTest::newRow("own standard input") << "/dev/stdin"
                                        << "" << -1;
}

void ComPortTest::namesThatMustNotOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, make);
    QFETCH(int, reason);
    // /dev/shm puts the regular file and the link inside /dev, past the
    // check of the path's start.
    QTemporaryDir dir(QDir("/dev/shm").exists() ? "/dev/shm/vesk-XXXXXX" : "");
    QVERIFY(dir.isValid());
    // The link needs a target that exists; otherwise the open would fail on a dangling link and
    // say nothing about links that lead out of /dev.
    QTemporaryFile outside;
    QVERIFY(outside.open());
    if (make == "file") {
        // Named like a real serial port, so that only the kind of file can give it away.
        name = dir.filePath("ttyS0");
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (make == "link") {
        name = dir.filePath("ttyS0");
        QVERIFY(QFile::link(outside.fileName(), name));
    }
    m_port->setPort(name);
    try {
        m_port->open();
        // QFAIL records the failure and returns; it throws nothing, so the handler below does not
        // see it.
        QFAIL("opened");
    } catch (const EComPort &e) {
        // The message carries ENOENT for every row, whether the name is absent or not serial; only
        // reason() tells the two apart.
        QCOMPARE(e.message(), QStringLiteral("Unable to open com port (Error: %1)").arg(ENOENT));
        if (reason >= 0)
            QCOMPARE(e.reason(), OpenFailure(reason));
        else
            QVERIFY(e.reason() == OpenFailure::NoSuchPort || e.reason() == OpenFailure::NotSerial);
    }
    QVERIFY(!m_port->isOpen());
    // A failed open leaves the name as it was set.
    QCOMPARE(m_port->port(), name);
}

// A terminal that is the controlling terminal of a session (a login, a
// terminal window) is no port, and keeps its settings.
void ComPortTest::terminalOfASession_isNoPort()
{
#ifdef Q_OS_LINUX
    // Converted before the fork, so the child has a plain string ready and needs only system
    // calls.
    const QByteArray slave = m_pty->slavePath().toLocal8Bit();
    // Settings of a terminal that someone types into.
    termios before{};
    // On Linux the master end reads and sets the settings of the slave, so they can be looked at
    // without opening the slave.
    QCOMPARE(::tcgetattr(m_pty->masterFd(), &before), 0);
    // Line editing, echo and 9600 baud are all things a successful open changes (see
    // open_appliesLineSettings), so if the port touched the terminal, the comparison at the end
    // would show it.
    before.c_lflag |= ICANON | ECHO;
    QCOMPARE(::cfsetspeed(&before, B9600), 0);
    QCOMPARE(::tcsetattr(m_pty->masterFd(), TCSANOW, &before), 0);
    // `ready` brings one byte from the child once it has tried to take the terminal; `hold` keeps
    // the child, and with it the session, alive until the test is done.
    int ready[2], hold[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(hold), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // A new session whose controlling terminal is the pseudo-terminal.
        ::close(hold[1]);
        // Only a session leader can take a controlling terminal, so setsid() comes first. It
        // succeeds because a freshly forked child does not lead a process group.
        const int fd = ::setsid() < 0 ? -1 : ::open(slave.constData(), O_RDWR);
        const char ok = fd >= 0 && ::ioctl(fd, TIOCSCTTY, 0) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // Nothing is ever written to this pipe: the read ends when the last write end closes. That
        // is why the child closed its own copy of hold[1] at the start; with it open, the child
        // would wait for itself. _exit() then skips the destructors and buffered output inherited
        // from the test.
        char c;
        (void)!::read(hold[0], &c, 1); // until the test lets go
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    // Runs on every way out, including a failed comparison. hold[1] must close before waitpid(),
    // since the child exits only then; the other way round both would wait forever.
    const auto reap = qScopeGuard([&] {
        ::close(hold[1]);
        ::close(ready[0]);
        ::waitpid(child, nullptr, 0);
    });
    char ok = 0;
    // Blocks until the session owns the terminal, so the open below cannot come too early. The
    // parent's write end is closed, so a child that died early gives 0 here instead of a hang.
    QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
    QCOMPARE(ok, 'y');

    try {
        m_port->open();
        QFAIL("opened the terminal of a session");
    } catch (const EComPort &e) {
        QCOMPARE(e.reason(), OpenFailure::NoSuchPort);
    }
    QVERIFY(!m_port->isOpen());
    termios after{};
    QCOMPARE(::tcgetattr(m_pty->masterFd(), &after), 0);
    QCOMPARE(after.c_lflag, before.c_lflag);
    QCOMPARE(::cfgetospeed(&after), ::cfgetospeed(&before));
#else
    QSKIP("sessions of terminals are looked at on Linux");
#endif
}

void ComPortTest::open_appliesLineSettings()
{
    m_port->open();
    QVERIFY(m_port->isOpen());
    termios tio{};
    QCOMPARE(::tcgetattr(m_pty->masterFd(), &tio), 0);
    QCOMPARE(::cfgetospeed(&tio), speed_t(B19200));
    QCOMPARE(::cfgetispeed(&tio), speed_t(B19200));
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    // Each of these would alter the data: IXON and IXOFF give 0x11 and 0x13 a meaning of their
    // own, ISTRIP makes 0x80 into 0x00, ICRNL makes 0x0D into 0x0A.
    QCOMPARE(tio.c_iflag & (IXON | IXOFF | ISTRIP | INPCK | ICRNL), tcflag_t(0));
    // ICANON would hold bytes back until a line end, ECHO would send the device its own answers,
    // and ISIG would turn some values into signals.
    QCOMPARE(tio.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    QCOMPARE(tio.c_oflag & OPOST, tcflag_t(0));
}

void ComPortTest::bytesPassUnchanged_oneEventPerByte()
{
    // The length is given because the first value is 0x00, where a plain C string would end.
    const QByteArray values("\x00\x11\x13\x80\xFF", 5);
    m_port->open();
    for (char c : values)
        m_port->transmitChar(quint8(c));
    QCOMPARE(readMaster(m_pty->masterFd(), 5), values);

    // All five arrive in one batch; the handler still sees them one by one.
    QByteArray taken;
    QList<int> counts;
    // The count includes the byte about to be taken. With one byte read per event, the fifth event
    // must therefore report 1. A QCOMPARE that fails in here leaves only the handler.
    connect(m_port, &ComPort::rxChar, this, [&](int count) {
        counts.append(count);
        QByteArray one;
        QCOMPARE(m_port->readStr(one, 1), 1);
        taken += one;
    });
    writeMaster(m_pty->masterFd(), values);
    QTRY_COMPARE(taken, values);
    QCOMPARE(counts.size(), 5);
    QCOMPARE(counts.last(), 1);
}

void ComPortTest::open_discardsStaleInput()
{
    m_port->open();
    m_port->close();
    // The text has no line end, so a terminal in line mode would not report it as readable; the
    // open() above has turned that mode off.
    writeMaster(m_pty->masterFd(), "stale");
    // Without this wait the bytes could arrive after the second open had emptied the queue, and
    // would then rightly count as new.
    QVERIFY(waitingOnTheToolsSide(m_pty->slavePath()));
    m_port->open();
    QSignalSpy rx(m_port, &ComPort::rxChar);
    writeMaster(m_pty->masterFd(), "N");
    QTRY_COMPARE(rx.size(), 1);
    QByteArray str;
    // Asks for up to ten bytes, so leftovers of the stale text would come along and make the
    // result differ from 1.
    QCOMPARE(m_port->readStr(str, 10), 1);
    QCOMPARE(str, QByteArray("N"));
}

void ComPortTest::setPort_sameName_keepsPortOpen()
{
    m_port->open();
    QSignalSpy rx(m_port, &ComPort::rxChar);
    writeMaster(m_pty->masterFd(), "A");
    // The event shows that the byte has arrived. It is left unread on purpose, to be found again
    // after setPort().
    QTRY_COMPARE(rx.size(), 1);
    m_port->setPort(m_pty->slavePath());
    QVERIFY(m_port->isOpen());
    QByteArray str;
    QCOMPARE(m_port->readStr(str, 1), 1); // a reopen would have dropped it
}

void ComPortTest::setPort_newNameWhileOpen_reopensThere()
{
    PtyPair other;
    m_port->open();
    m_port->setPort(other.slavePath());
    QVERIFY(m_port->isOpen());
    QCOMPARE(m_port->port(), other.slavePath());
    // The name alone would not prove the move; the byte coming out at the other master does.
    m_port->transmitChar(7);
    QCOMPARE(readMaster(other.masterFd(), 1), QByteArray("\x07"));
}

void ComPortTest::setPort_failingName_keepsNameAndCloses()
{
    m_port->open();
    try {
        m_port->setPort("COM2");
        QFAIL("no error");
    } catch (const EComPort &e) {
        QCOMPARE(e.fault(), EComPort::Fault::OpenFailed);
        // The number is left open, as it depends on what the machine has at /dev/ttyS1.
        QVERIFY(e.message().startsWith("Unable to open com port (Error: "));
    }
    // There is no falling back to the earlier terminal: the new name stays and the port ends up
    // closed.
    QCOMPARE(m_port->port(), QStringLiteral("COM2"));
    QVERIFY(!m_port->isOpen());
}

void ComPortTest::setPort_whileClosed_onlyStoresName()
{
    // The same name makes setPort() throw on an open port; on a closed one no device is touched,
    // so nothing can fail.
    m_port->setPort("COM2");
    QCOMPARE(m_port->port(), QStringLiteral("COM2"));
    QVERIFY(!m_port->isOpen());
}

void ComPortTest::heldByAnotherProgram_failsAsInUse()
{
    ComPort holder;
    holder.setPort(m_pty->slavePath());
    holder.open();
    try {
        m_port->open();
        QFAIL("opened a held port");
    } catch (const EComPort &e) {
        QCOMPARE(e.reason(), OpenFailure::InUse);
        QCOMPARE(e.message(), QStringLiteral("Unable to open com port (Error: %1)").arg(EBUSY));
    }
    QVERIFY(!m_port->isOpen());
    holder.close();
    // The refused attempt must leave the object usable: once the holder lets go, the same port
    // opens.
    m_port->open();
    QVERIFY(m_port->isOpen());
}

void ComPortTest::refusedAccess_failsAsAccessRefused()
{
    if (::geteuid() == 0)
        VESK_RUN_CASE_AS_NOBODY(QProcessEnvironment()); // root may open any device
    // Mode 0 shuts out the owner as well, which is what the test user is here. The terminal lasts
    // for this case only, so the rights need no restoring.
    QCOMPARE(::chmod(m_pty->slavePath().toLocal8Bit().constData(), 0), 0);
    try {
        m_port->open();
        QFAIL("opened a device without access rights");
    } catch (const EComPort &e) {
        QCOMPARE(e.reason(), OpenFailure::AccessRefused);
        QCOMPARE(e.message(), QStringLiteral("Unable to open com port (Error: %1)").arg(EACCES));
    }
}

void ComPortTest::vanishedDevice_closesQuietly()
{
    m_port->open();
    QSignalSpy rx(m_port, &ComPort::rxChar);
    // Closing the master hangs up the slave, as pulling out an adapter would. The port learns of
    // it in the event loop, which QTRY_VERIFY keeps running.
    m_pty->closeMaster();
    QTRY_VERIFY(!m_port->isOpen());
    // Nothing may follow the hang-up, and nothing comes to wait for: the
    // bound gives a late event time to show, the spy ends it at once if one does.
    QVERIFY(!rx.wait(50));
    QCOMPARE(rx.size(), 0);
    try {
        m_port->open();
        QFAIL("opened a vanished device");
    } catch (const EComPort &e) {
        QCOMPARE(e.reason(), OpenFailure::NoSuchPort);
    }
}

void ComPortTest::closedPort_sendAndReadThrow()
{
    QByteArray str;
    try {
        // The port has a valid name but was never opened. Sending and reading must each report
        // that with their own message, not open the port on the way or drop the byte.
        m_port->transmitChar(0);
        QFAIL("sent on a closed port");
    } catch (const EComPort &e) {
        QVERIFY(e.message().startsWith("TransmitCommChar function failed (Error: "));
    }
    try {
        m_port->readStr(str, 1);
        QFAIL("read from a closed port");
    } catch (const EComPort &e) {
        QVERIFY(e.message().startsWith("ReadFile function failed (Error: "));
    }
}

// A pseudo-terminal has no serial driver: the request is refused, the port works.
void ComPortTest::open_lowLatencyRefused_isHarmless()
{
    // An invalid descriptor is answered with false, not with an exception.
    QVERIFY(!requestLowLatency(-1));
    m_port->open();
    QVERIFY(m_port->isOpen());
    QVERIFY(!m_port->lowLatency());
    m_port->transmitChar(0xE3);
    QCOMPARE(readMaster(m_pty->masterFd(), 1), QByteArray("\xE3"));
}

void ComPortTest::usbLatencyTimer_readFromSysfs_data()
{
    QTest::addColumn<QByteArray>("contents"); // of latency_timer; null: no such file
    QTest::addColumn<int>("ms");
    QTest::newRow("default of the driver") << QByteArray("16\n") << 16;
    QTest::newRow("low latency") << QByteArray("1\n") << 1;
    QTest::newRow("no USB adapter") << QByteArray() << -1;
    // Text that is no number gives -1, the same as no file at all, so it cannot be mistaken for a
    // latency of 0 ms.
    QTest::newRow("unreadable value") << QByteArray("x\n") << -1;
}

void ComPortTest::usbLatencyTimer_readFromSysfs()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ms);
    // The directory is passed as the root of sysfs, so the lookup needs neither an adapter nor a
    // real /dev/ttyUSB0.
    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    if (!contents.isNull()) {
        QVERIFY(QDir(sysfs.path()).mkpath(QStringLiteral("bus/usb-serial/devices/ttyUSB0")));
        QFile file(sysfs.filePath(QStringLiteral("bus/usb-serial/devices/ttyUSB0/latency_timer")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The contents reach the disk when `file` goes out of scope, just before the lookup reads
        // them.
        file.write(contents);
    }
    QCOMPARE(usbLatencyTimerMs(QStringLiteral("/dev/ttyUSB0"), sysfs.path()), ms);

    // A link to the device names the tty it points to.
    QTemporaryDir dev;
    // An empty regular file will do, as only its name is used to find the entry in sysfs.
    QVERIFY(QFile(dev.filePath(QStringLiteral("ttyUSB0"))).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(dev.filePath(QStringLiteral("ttyUSB0")),
                        dev.filePath(QStringLiteral("usb-FTDI-if00"))));
    // Sysfs knows the adapter as ttyUSB0 only. The 16 of the first row can be found here only if
    // the link is followed before the name is taken.
    QCOMPARE(usbLatencyTimerMs(dev.filePath(QStringLiteral("usb-FTDI-if00")), sysfs.path()), ms);
}

// The port check tells what it learns about the adapter, open or not.
void ComPortTest::probe_reportsTheAdaptersLatency()
{
    QTemporaryDir sysfs;
    // For a slave such as /dev/pts/3 this is just "3"; the made-up adapter entry gets that name,
    // so the lookup finds it for the pseudo-terminal.
    const QString tty = QFileInfo(m_pty->slavePath()).fileName();
    QVERIFY(QDir(sysfs.path()).mkpath(QStringLiteral("bus/usb-serial/devices/") + tty));
    QFile file(sysfs.filePath(QStringLiteral("bus/usb-serial/devices/%1/latency_timer").arg(tty)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("16\n");
    // Closed by hand because `file` lives to the end of the case, and the probe must find the
    // contents written out.
    file.close();

    PortProbe probe = probePort(*m_port, sysfs.path());
    QCOMPARE(probe.failure, OpenFailure::None);
    QCOMPARE(probe.latencyTimerMs, 16);
    QVERIFY(!probe.lowLatency);
    // A probe of a closed port leaves it closed, and below a probe of an open one leaves it open:
    // checking must not change what the user has set up.
    QVERIFY(!m_port->isOpen());

    m_port->open();
    probe = probePort(*m_port, sysfs.path());
    QCOMPARE(probe.latencyTimerMs, 16);
    QVERIFY(m_port->isOpen());
    QCOMPARE(probePort(*m_port).latencyTimerMs, -1); // the machine has no such adapter
}

// Gives the cases an event loop, which rxChar and the hang-up rely on, without needing a display.
QTEST_GUILESS_MAIN(ComPortTest)
#include "tst_comport.moc"
