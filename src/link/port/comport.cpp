#include "comport.h"

#include "link/engine/protocol.h"
#include "link/port/lowlatency.h"
#include "link/port/portname.h"
#include "link/sim/simport.h"

#include <QMetaObject>

#include <cerrno>
#include <climits>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vesk {

namespace {

#ifdef Q_OS_WIN
constexpr int NotOpenCode = 6; // ERROR_INVALID_HANDLE
#else
constexpr int NotOpenCode = EBADF;
#endif

} // namespace

ComPort::ComPort(QObject *parent) : QObject(parent)
{
    // Qt applies these on every open.
    m_serial.setBaudRate(protocol::BaudRate);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    connect(&m_serial, &QSerialPort::readyRead, this, &ComPort::onReadyRead);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &ComPort::onError);
}

ComPort::~ComPort()
{
    close();
}

bool ComPort::isOpen() const
{
    return m_serial.isOpen();
}

OpenFailure ComPort::classifyOpenError(const QString &path) const
{
    switch (m_serial.error()) {
    case QSerialPort::DeviceNotFoundError:
        return OpenFailure::NoSuchPort;
    case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
        // Qt reports a refused open, a foreign lock file and a device in
        // exclusive mode alike; only the first is about the user's rights.
        return ::access(path.toLocal8Bit().constData(), R_OK | W_OK) == 0
                   ? OpenFailure::InUse
                   : OpenFailure::AccessRefused;
#else
        // Windows opens a serial port for one program at a time and answers a second one
        // with ERROR_ACCESS_DENIED; rights of its own a port hardly ever has.
        Q_UNUSED(path);
        return OpenFailure::InUse;
#endif
    case QSerialPort::OpenError: // already open through this object
        return OpenFailure::InUse;
    default:
        return OpenFailure::Other;
    }
}

void ComPort::open()
{
    if (isOpen())
        return;
    const QString path = isSimulatorPort(m_port) ? QString() : portDevicePath(m_port);
    // The search for a session is not cheap and every transfer reopens the
    // port: a device is searched for once per name.
    if (path.isEmpty() || !isSerialDevice(path) ||
        (path != m_sessionFreePath && belongsToSession(path))) {
        const OpenFailure reason =
            isOtherDevice(path) ? OpenFailure::NotSerial : OpenFailure::NoSuchPort;
        throw EComPort(EComPort::Fault::OpenFailed, EComPort::systemCode(reason), reason);
    }

    m_serial.setPortName(path);
    if (!m_serial.open(QIODevice::ReadWrite)) {
        const OpenFailure reason = classifyOpenError(path);
        m_serial.clearError();
        throw EComPort(EComPort::Fault::OpenFailed, EComPort::systemCode(reason), reason);
    }
    m_sessionFreePath = path;
    m_faulted = false;
    m_rxMuted = false;
#ifdef Q_OS_UNIX
    m_lowLatency = requestLowLatency(int(m_serial.handle()));
#endif
    // A pseudo-terminal has no modem lines; Qt then reports
    // UnsupportedOperationError, which onError lets pass.
    m_serial.setDataTerminalReady(false);
    m_serial.setRequestToSend(false);
    // Qt 6.4 keeps what the driver buffered before the open: bytes that
    // arrived between transfers must never count as answers.
    m_serial.clear(QSerialPort::AllDirections);
    m_serial.clearError();
}

void ComPort::close()
{
    if (!isOpen())
        return;
    // Emptying the output first keeps close() from waiting for it to drain.
    m_serial.clear(QSerialPort::AllDirections);
    m_serial.close();
    m_serial.clearError();
    m_lowLatency = false;
}

void ComPort::setPort(const QString &name)
{
    if (name == m_port)
        return;
    m_port = name;
    m_sessionFreePath.clear();
    emit portChanged(m_port);
    if (isSimulatorPort(m_port)) {
        // A configuration file may switch to the simulator while the line is
        // open; that ends the serial line without an error.
        close();
        return;
    }
    if (isOpen()) {
        close();
        open();
    }
}

void ComPort::transmitChar(quint8 byte)
{
    transmitBytes({&byte, 1});
}

void ComPort::transmitBytes(std::span<const quint8> bytes)
{
    if (!isOpen())
        throw EComPort(EComPort::Fault::TransmitFailed, NotOpenCode);
    const char *data = reinterpret_cast<const char *>(bytes.data());
    qint64 left = qint64(bytes.size());
#ifdef Q_OS_UNIX
    // Straight to the driver: QSerialPort::write would park the bytes in Qt's
    // buffer until the event loop runs again.
    while (left > 0) {
        const ssize_t n = ::write(int(m_serial.handle()), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EComPort(EComPort::Fault::TransmitFailed, n < 0 ? errno : EIO);
        data += n;
        left -= n;
    }
#else
    if (m_serial.write(data, left) != left || !m_serial.flush())
        throw EComPort(EComPort::Fault::TransmitFailed, int(m_serial.error()));
#endif
}

int ComPort::readStr(QByteArray &str, int count)
{
    if (!isOpen())
        throw EComPort(EComPort::Fault::ReadFailed, NotOpenCode);
    str = m_serial.read(qMax(count, 0));
    return int(str.size());
}

void ComPort::onReadyRead()
{
    // Qt hands over whatever arrived in one batch; the protocol wants one
    // event per byte, so the handler is run once for every waiting byte.
    qint64 waiting = m_serial.bytesAvailable();
    while (waiting > 0 && !m_faulted && !m_rxMuted) {
        try {
            emit rxChar(int(qMin<qint64>(waiting, INT_MAX)));
        } catch (...) {
            m_rxMuted = true;
            return;
        }
        const qint64 left = isOpen() ? m_serial.bytesAvailable() : 0;
        if (left >= waiting)
            return;
        waiting = left;
    }
}

void ComPort::onError(QSerialPort::SerialPortError error)
{
    // Setting DTR and RTS on a pseudo-terminal is the one harmless error.
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError ||
        !isOpen() || m_faulted)
        return;
    // Anything else means the line is gone: a pulled USB adapter reports
    // ResourceError, a pseudo-terminal whose far end closed floods ReadError
    // while isOpen() stays true. Close once, quietly, outside Qt's notifier.
    m_faulted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_faulted)
                close();
        },
        Qt::QueuedConnection);
}

} // namespace vesk
