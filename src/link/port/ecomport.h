#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vesk {

// Why a port did not open. The port check of the window tells these apart;
// the transfer start treats them all alike (it stays silent).
enum class OpenFailure {
    None,
    NoSuchPort,    // absent, or a name that does not lead to a serial device
    NotSerial,     // a device that exists but is no serial port, such as /dev/zero
    AccessRefused, // the device exists but this user may not open it
    InUse,         // held by another program (lock file or exclusive mode)
    Other,
};

// An error of the serial component: one of its fixed messages followed by
// " (Error: %d)" with the system error code.
class EComPort : public std::exception
{
public:
    enum class Fault {
        OpenFailed,     // "Unable to open com port"
        TransmitFailed, // "TransmitCommChar function failed"
        ReadFailed,     // "ReadFile function failed"
    };

    EComPort(Fault fault, int errorCode, OpenFailure reason = OpenFailure::None);

    Fault fault() const { return m_fault; }
    int errorCode() const { return m_errorCode; }
    OpenFailure reason() const { return m_reason; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The system error code that goes with an opening failure.
    static int systemCode(OpenFailure reason);

private:
    Fault m_fault;
    int m_errorCode;
    OpenFailure m_reason;
    QString m_message;
    QByteArray m_utf8;
};

} // namespace vesk
