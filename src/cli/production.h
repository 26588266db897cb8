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

// The record of the production loop: one CSV line per device, appended and
// flushed at once, so an interrupted run keeps every line written.
class ProductionLog
{
public:
    // No path: no log. False when the file cannot be opened for appending.
    bool open(const QString &path);
    void append(const QString &port, const QString &result, const QString &firmware,
                int differences);

private:
    QFile m_file;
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

    void start();
    // Ends a running transfer (recorded as interrupted) or the waiting.
    void interrupt();
    bool interruptedTransfer() const { return m_interruptedTransfer; }

signals:
    void stopped();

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
};

} // namespace vesk::cli
