#pragma once

#include "link/port/ecomport.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <span>

namespace vesk {

// The serial component of the tool (the window's RS232): one port at
// 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and
// RTS inactive. Not open until the first open(); stays open until close().
// Errors are EComPort exceptions; none ever leaves a slot called by Qt.
class ComPort : public QObject
{
    Q_OBJECT

public:
    explicit ComPort(QObject *parent = nullptr);
    ~ComPort() override;

    // Opens the device of port() and discards whatever waited in either
    // direction. Does nothing when open. Throws EComPort (OpenFailed, with
    // its reason) and stays closed when the device cannot be opened.
    void open();
    // Aborts pending input and output and closes. Does nothing when closed.
    void close();
    bool isOpen() const;

    // The driver passes received bytes on at once: asked for on every open,
    // refused silently where it is not offered (lowlatency.h).
    bool lowLatency() const { return m_lowLatency; }

    QString port() const { return m_port; }
    // A name equal to the current one changes nothing. A new name is stored;
    // an open port is closed and opened again under it at once, and when
    // that fails EComPort is thrown with the new name kept and the port closed.
    // The simulator's name (simport.h) only closes the port: it is no device.
    void setPort(const QString &name);

    // Hands one byte to the driver at once. Throws EComPort (TransmitFailed).
    void transmitChar(quint8 byte);
    // Hands the bytes to the driver at once, in one call where it takes them
    // all. Throws EComPort (TransmitFailed); bytes before the failing one may
    // have gone out.
    void transmitBytes(std::span<const quint8> bytes);
    // Takes at most count waiting bytes without waiting; returns how many.
    // Throws EComPort (ReadFailed) when the port is not open.
    int readStr(QByteArray &str, int count);

signals:
    // One emission per waiting byte, in order; count is the number waiting.
    // The handler takes the byte with readStr; a handler that takes nothing
    // ends the series until more bytes arrive.
    void rxChar(int count);
    // The name changed; emitted before an open port is reopened under it.
    void portChanged(const QString &name);

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    OpenFailure classifyOpenError(const QString &path) const;

    QSerialPort m_serial;
    QString m_port = QStringLiteral("COM1");
    bool m_faulted = false;    // the line failed while open; closing is under way
    bool m_rxMuted = false;    // a handler let an exception out: no rxChar until reopened
    QString m_sessionFreePath; // opened under the current name: no session's terminal
    bool m_lowLatency = false; // the driver took the low-latency request at the last open
};

} // namespace vesk
