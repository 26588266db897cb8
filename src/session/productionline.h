#pragma once

#include "link/engine/transferresult.h"
#include "link/port/portprobe.h"
#include "model/configimage.h"
#include "productionlog.h"
#include "session/devicesession.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

namespace vesk {

class DeviceLink;

// One file the production loop programs.
struct ProductionItem
{
    QString file;      // as named, for the record
    QString site;      // a plan's: the file's name without .rt1
    ConfigImage image; // as the window holds it after loading the file
};

// How the loop goes through its files.
enum class ProductionSequence {
    Repeat, // the one file into every device, until interrupted
    OneEach // the files in order, a device each, asking for it by site; ends after the last
};

// How one device of the loop ended. Data, not words: each face says it.
struct ProductionResult
{
    int number = 0;                             // counted over every port of the run, from 1
    qsizetype item = 0;                         // the item programmed
    ProductionRecord record;                    // as the log keeps it
    ConfigImage programmed;                     // as the device got it (bytes 60 to 62 forced)
    std::optional<ConfigImage> device;          // from the job's last complete read
    SessionPhase phase = SessionPhase::Program; // the phase it ended in
    TransferResult transfer;                    // how that phase's transfer ended
    // A port that failed: the port check, for the reason.
    std::optional<PortProbe> portProbe;
    // An image of this device that the history did not take.
    bool historyLost = false;
};

// One port of the production loop: program and check the device, wait
// until it stops answering (it was unplugged), wait until a device answers
// again, program that one, and so on. Whether a device is there is asked
// by probe, never with a write. In a plan, a device that failed or differs
// is followed by another for the same site. Every image that meets a device
// goes into the user's history, every device into the log.
class ProductionLine final : public QObject
{
    Q_OBJECT

public:
    // The log and the counter are shared by the lines of one run.
    ProductionLine(const QString &port, const QList<ProductionItem> &items,
                   ProductionSequence sequence, ProductionLog &log, int &counter,
                   QObject *parent = nullptr);
    ~ProductionLine() override;

    // Each device read into the history before it is programmed, as the
    // window's "Vor dem Programmieren sichern" asks; off unless set.
    void setBackup(bool backup) { m_backup = backup; }
    // Where the jobs' events go: the user's history unless set.
    void setHistory(const History &history, int limit)
    {
        m_history = history;
        m_historyLimit = limit;
    }

    // Waits for a device to answer, then programs it.
    void start();
    // Ends a running transfer (recorded as interrupted) or the waiting.
    void interrupt();
    // Lets a running transfer end and be recorded, then stops; a waiting
    // line stops at once.
    void finish();
    QString port() const { return m_port; }
    ProductionSequence sequence() const { return m_sequence; }
    const QList<ProductionItem> &items() const { return m_items; }
    bool interruptedTransfer() const { return m_interruptedTransfer; }
    // The sites of a plan not programmed and checked yet.
    QStringList sitesLeft() const;

signals:
    // The line waits for a device to program with this item.
    void waiting(qsizetype item);
    // Before the first device, the port did not open; said once.
    void portMissing(const vesk::PortProbe &probe);
    // The line sends data unasked, so it is no device; said once.
    void lineTalks();
    // The device programmed last stopped answering.
    void deviceGone();
    void progress(vesk::SessionPhase phase, int percent);
    // A device's job ended; its record goes into the log next.
    void deviceDone(const vesk::ProductionResult &result);
    // In a plan, after a device that was not interrupted: it is to be
    // pulled before the next.
    void unplugWanted();
    // The device's record went into the log, or did not.
    void recorded(bool logged);
    void stopped();

private:
    enum class State { Programming, WaitingGone, WaitingNew, Stopped };
    struct Transfer;

    const ProductionItem &item() const { return m_items.at(m_next); }
    void program();
    void onTransferEnded(const TransferResult &transfer, bool atByte);
    void probe();
    void onProbed(bool answered);
    void waitForNext();
    void stop();
    void dropProbe();

    QString m_port;
    QList<ProductionItem> m_items;
    ProductionSequence m_sequence;
    qsizetype m_next = 0; // the item the next device gets
    ProductionLog &m_log;
    int &m_counter;
    State m_state = State::Stopped;
    std::unique_ptr<Transfer> m_transfer;
    std::unique_ptr<DeviceLink> m_probe;
    QTimer m_interval;
    bool m_backup = false;
    std::optional<History> m_history;
    int m_historyLimit = History::DefaultLimit;
    bool m_interruptedTransfer = false;
    bool m_finishing = false;
    bool m_portReported = false; // said why the port did not open, or had a device
    bool m_talkReported = false; // said that the line sends data unasked
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ProductionResult)
