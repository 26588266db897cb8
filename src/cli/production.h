#pragma once

#include "devicejob.h"
#include "model/configimage.h"
#include "productionlog.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace vesk {
class DeviceLink;
}

namespace vesk::cli {

// One file the production loop programs.
struct ProductionItem
{
    QString file;      // as named, for the record
    QString site;      // a plan's: the file's name without .rt1
    ConfigImage image; // as the window holds it after loading the file
};

// How the loop goes through its files.
enum class Sequence {
    Repeat, // the one file into every device, until interrupted
    OneEach // the files in order, a device each, asking for it by site; ends after the last
};

// One port of the production loop: program and verify the device, wait
// until it stops answering (it was unplugged), wait until a device answers
// again, program that one, and so on. Whether a device is there is asked
// with single read requests of byte 0, never with a write. In a plan, a
// device that failed or differs is followed by another for the same site.
class ProductionLine final : public QObject
{
    Q_OBJECT

public:
    ProductionLine(const QString &port, const QList<ProductionItem> &items, Sequence sequence,
                   ProductionLog &log, int &counter, QObject *parent = nullptr);
    ~ProductionLine() override;

    // Waits for a device to answer, then programs it.
    void start();
    // Ends a running transfer (recorded as interrupted) or the waiting.
    void interrupt();
    // Lets a running transfer end and be recorded, then stops; a waiting
    // line stops at once.
    void finish();
    QString port() const { return m_port; }
    bool interruptedTransfer() const { return m_interruptedTransfer; }
    // The sites of a plan not programmed and checked yet.
    QStringList sitesLeft() const;

signals:
    void stopped();
    // The log or standard output did not take a device's record.
    void recordLost();

private:
    enum class State { Programming, WaitingGone, WaitingNew, Stopped };

    const ProductionItem &item() const { return m_items.at(m_next); }
    void program();
    void onProgrammed();
    void probe();
    void onProbed(bool answered);
    void waitForNext();
    void stop();
    void dropProbe();

    QString m_port;
    QList<ProductionItem> m_items;
    Sequence m_sequence;
    qsizetype m_next = 0; // the item the next device gets
    ProductionLog &m_log;
    int &m_counter;
    State m_state = State::Stopped;
    std::unique_ptr<DeviceJob> m_job;
    std::unique_ptr<DeviceLink> m_probe;
    QTimer m_interval;
    bool m_interruptedTransfer = false;
    bool m_finishing = false;
    bool m_portReported = false; // said why the port did not open, or had a device
    bool m_talkReported = false; // said that the line sends data unasked
};

// The loop on every port of call, until each line stopped; the exit status.
int productionLoop(const QStringList &ports, const QString &logPath,
                   const QList<ProductionItem> &items, Sequence sequence);

} // namespace vesk::cli
