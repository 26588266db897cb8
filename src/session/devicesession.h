#pragma once

#include "files/history.h"
#include "link/engine/transferresult.h"
#include "model/configimage.h"
#include "model/imagecompare.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace vesk {

class DeviceLink;

// The phases of a device job, in the order they run.
enum class SessionPhase {
    Backup,  // the device's image into the history before programming
    Program, // the program transfer
    Check,   // the read back after programming
    Read,    // a read on its own: for the face to take, or to compare
};

// What one device job does.
struct SessionJob
{
    enum class Kind {
        Read,    // the device's image for the face to take over
        Compare, // the device's image, to compare with
        Program, // `image` into the device
    };

    Kind kind = Kind::Read;
    ConfigImage image;   // Program: as the face holds it
    bool backup = false; // Program: read the device into the history first
    bool check = false;  // Program: read it back and compare afterwards
};

// One event the job gave the history: the path written, or none when the
// history could not take it.
struct SessionRecord
{
    HistoryEvent event = HistoryEvent::Read;
    std::optional<QString> path;
};

// How one phase's transfer ended, and whether its history event was kept.
struct SessionStep
{
    SessionPhase phase = SessionPhase::Read;
    TransferResult transfer;
    bool historyLost = false;
};

// How a job ended. Data, not words: each face says it in its own language.
struct SessionResult
{
    SessionPhase phase = SessionPhase::Read; // the phase it ended in
    // How that phase's transfer ended, or why it could not begin.
    TransferResult transfer;
    // The device's bytes, from the job's last complete read: the one copy.
    std::optional<ConfigImage> device;
    // After a check that ran to its end: where the device differs from the
    // image as programmed.
    QList<Difference> differences;
    QList<SessionRecord> records; // in the order written

    bool historyLost() const;
    // The backup read worked but the history did not take it: nothing was
    // programmed.
    bool backupNotKept() const { return phase == SessionPhase::Backup && historyLost(); }
    bool ok() const { return transfer.ok() && !backupNotKept(); }
    bool checked() const { return phase == SessionPhase::Check && transfer.ok(); }
    // The device's firmware version from the job's reads ("3.1"), if any.
    std::optional<QString> deviceFirmware() const;
};

// The device's firmware ("3.1", empty when no read told it), when the image
// carries a firmware stamp (not 0.0) that differs from it.
std::optional<QString> firmwareMismatch(const ConfigImage &image, const QString &deviceFirmware);

// The byte a transfer that failed on the line, or was interrupted, stood at.
std::optional<int> stoppedAtByte(const TransferResult &result);

// One device job on one link, end to end: the backup read when asked, the
// program transfer, the check read when asked, and the history event of
// every image that met the device. Each phase starts from the event loop
// once the last one has wound up completely. A start of the link's that is
// not the session's takes the line from it: the job ends Interrupted.
class DeviceSession final : public QObject
{
    Q_OBJECT

public:
    // The link must outlive the session. Without a history nothing is kept.
    explicit DeviceSession(DeviceLink &link, QObject *parent = nullptr);

    void setHistory(const History &history, int limit = History::DefaultLimit);
    // The user's own history, kept to the size the user chose: where every
    // face's device jobs go unless a test or the window names another folder.
    void setUsersHistory();
    // Events of the same work written before this job (a backup read by a job
    // of its own): no trimming of this job's events deletes them.
    void keepEvents(const QStringList &paths) { m_kept += paths; }

    // Starts the job's first transfer; a job still running ends first,
    // Interrupted. A start that failed is the job's end: no finished()
    // follows it.
    TransferStart start(const SessionJob &job);
    // Ends the job where it stands, with Interrupted.
    void interrupt();
    bool running() const { return m_running; }
    SessionPhase phase() const { return m_phase; }
    // The running or last job as it was started.
    const SessionJob &job() const { return m_job; }
    // The running or last job's result so far: the device's bytes from its
    // last complete read are the job's one copy of them, also after its end.
    const SessionResult &result() const { return m_result; }
    const std::optional<ConfigImage> &device() const { return m_result.device; }

signals:
    // A phase after the first began its transfer.
    void phaseStarted(vesk::SessionPhase phase);
    // A program transfer began: `sent` is the image as the device gets it.
    void programStarted(const vesk::ConfigImage &sent);
    // Each phase's transfer that began has ended, its event recorded.
    void phaseEnded(const vesk::SessionStep &step);
    // The job's end; the last of its signals.
    void finished(const vesk::SessionResult &result);

private:
    TransferStart startPhase(SessionPhase phase);
    void next(SessionPhase phase);
    void onStarted();
    void onReadCompleted(const ConfigImage::Bytes &bytes);
    void onFinished(const TransferResult &result);
    bool record(HistoryEvent event, const ConfigImage &image, int failedByte = -1,
                const QDateTime &time = {}, const QString &firmware = {});
    void recordProgram();
    void finish(const TransferResult &transfer);

    DeviceLink &m_link;
    std::optional<History> m_history;
    int m_limit = History::DefaultLimit;
    QStringList m_kept;
    SessionJob m_job;
    SessionPhase m_phase = SessionPhase::Read;
    SessionResult m_result;
    bool m_running = false;
    bool m_starting = false; // the link's started() is the session's own
    quint64 m_run = 0;       // counts the runs, so a queued phase of an old one stays away
    // A program transfer's end, recorded once the job knows the device's
    // firmware: after its check.
    std::optional<TransferResult> m_programEnd;
    QDateTime m_programEndTime;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::SessionResult)
Q_DECLARE_METATYPE(vesk::SessionStep)
