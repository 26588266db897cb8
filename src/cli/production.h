#pragma once

#include "devicejob.h"
#include "model/configimage.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace vesk {
class DeviceLink;
}

namespace vesk::cli {

// The record of the production loop: one CSV line per device, written at
// once without a buffer and checked, so an interrupted run keeps every line
// written and a line that could not be written is known.
class ProductionLog
{
public:
    // No path: no log. False when the file cannot be opened for appending
    // or its header not written; problem() tells why.
    bool open(const QString &path);
    // False when the record could not be written whole.
    bool append(const QString &port, const QString &result, const QString &firmware,
                int differences);
    QString problem() const { return m_problem; }

private:
    bool write(const QByteArray &line);

    QFile m_file;
    QString m_problem;
};

// One port of the production loop: program and verify the device, wait
// until it stops answering (it was unplugged), wait until a device answers
// again, program that one, and so on until interrupted. Whether a device is
// there is asked with single read requests of byte 0, never with a write.
class ProductionLine final : public QObject
{
    Q_OBJECT

public:
    ProductionLine(const QString &port, const ConfigImage &image, ProductionLog &log, int &counter,
                   QObject *parent = nullptr);
    ~ProductionLine() override;

    // Waits for a device to answer, then programs it.
    void start();
    // Ends a running transfer (recorded as interrupted) or the waiting.
    void interrupt();
    // Lets a running transfer end and be recorded, then stops; a waiting
    // line stops at once.
    void finish();
    bool interruptedTransfer() const { return m_interruptedTransfer; }

signals:
    void stopped();
    // The log or standard output did not take a device's record.
    void recordLost();

private:
    enum class State { Programming, WaitingGone, WaitingNew, Stopped };

    void program();
    void onProgrammed();
    void probe();
    void onProbed(bool answered);
    void dropProbe();

    QString m_port;
    ConfigImage m_image;
    ProductionLog &m_log;
    int &m_counter;
    State m_state = State::Stopped;
    std::unique_ptr<DeviceJob> m_job;
    ConfigImage m_probeImage; // never used: a probe reads no image
    std::unique_ptr<DeviceLink> m_probe;
    QTimer m_interval;
    bool m_interruptedTransfer = false;
    bool m_finishing = false;
    bool m_portReported = false; // said why the port did not open, or had a device
};

} // namespace vesk::cli
