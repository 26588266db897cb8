/*
 * Builds the exception's text once, in the constructor, so what() only hands out a pointer to
 * bytes the object already holds. systemCode() is separate: the constructor stores the errorCode
 * it is given and does not derive it from the reason.
 */
#include "ecomport.h"

#include <cerrno>

namespace vesk {

namespace {

const char *faultText(EComPort::Fault fault)
{
    switch (fault) {
    case EComPort::Fault::OpenFailed:
        return "Unable to open com port";
    case EComPort::Fault::TransmitFailed:
        return "TransmitCommChar function failed";
    case EComPort::Fault::ReadFailed:
        return "ReadFile function failed";
    }
    return "";
}

} // namespace

// m_utf8 is converted from m_message, so m_message must stay declared before it. OpenFailed with
// code 2 reads "Unable to open com port (Error: 2)".
EComPort::EComPort(Fault fault, int errorCode, OpenFailure reason)
    : m_fault(fault), m_errorCode(errorCode), m_reason(reason),
      m_message(
          QStringLiteral("%1 (Error: %2)").arg(QLatin1String(faultText(fault))).arg(errorCode)),
      m_utf8(m_message.toUtf8())
{}

int EComPort::systemCode(OpenFailure reason)
{
#ifdef Q_OS_WIN
    // ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (also for a port in use), ERROR_GEN_FAILURE
    switch (reason) {
    case OpenFailure::None:
        return 0;
    case OpenFailure::NoSuchPort:
    case OpenFailure::NotSerial:
        return 2;
    case OpenFailure::AccessRefused:
    case OpenFailure::InUse:
        return 5;
    case OpenFailure::Other:
        return 31;
    }
    return 31;
#else
    switch (reason) {
    case OpenFailure::None:
        return 0;
    case OpenFailure::NoSuchPort:
    // Shares its code with an absent port, so only reason() still tells the two apart.
    case OpenFailure::NotSerial:
        return ENOENT;
    case OpenFailure::AccessRefused:
        return EACCES;
    case OpenFailure::InUse:
        return EBUSY;
    case OpenFailure::Other:
        return EIO;
    }
    return EIO;
#endif
}

} // namespace vesk
