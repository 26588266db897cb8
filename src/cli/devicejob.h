#pragma once

#include "link/engine/devicelink.h"
#include "link/port/portprobe.h"
#include "model/configimage.h"
#include "session/devicesession.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

#include <optional>

namespace vesk::cli {

// One port's work on its own DeviceLink and DeviceSession: a read, a program
// transfer (with a read back when verifying), or a read for comparing. Every
// image that meets the device goes into the user's history. Runs on the
// event loop with any number of others; done() comes exactly once.
class DeviceJob final : public QObject
{
    Q_OBJECT

public:
    enum class Task {
        Read,    // the device's image
        Program, // the image into the device, then read back if verifying
        Compare, // the device's image, for a compare with a file
        Backup,  // the device's image, for the history before programming
    };
    enum class Outcome { Running, Done, Failed, Interrupted };

    // For Program, image is what the window holds after loading the file.
    DeviceJob(const QString &port, Task task, const ConfigImage &image = {}, bool verify = true,
              QObject *parent = nullptr);

    // Checks the port, then starts; a port that does not open fails the job
    // at once, with the check's finding.
    void start();
    // Ends a running transfer where it stands: no further request goes out.
    void interrupt();

    QString port() const { return m_port; }
    Outcome outcome() const { return m_outcome; }
    QString failure() const { return m_failure; } // one English line
    // What the device holds, once a read or a read back completed.
    const std::optional<ConfigImage> &device() const { return m_session.device(); }
    // The history events the job wrote, or could not.
    const QList<SessionRecord> &records() const { return m_session.result().records; }
    Task task() const { return m_task; }
    // An image of the job's that the history did not take.
    bool historyLost() const { return m_session.result().historyLost(); }
    // Events written for this port before the job, kept from trimming.
    void keepEvents(const QStringList &paths) { m_session.keepEvents(paths); }
    // The image as the window holds it after programming (bytes 60 to 62 forced).
    const ConfigImage &image() const { return m_image; }
    qint64 elapsedMs() const { return m_elapsedMs; }

signals:
    void progress(const QString &phase, int percent);
    void done();

private:
    bool readBack() const;
    void onFinished(const SessionResult &result);
    void fail(const TransferResult &result);
    void finish(Outcome outcome, const QString &failure = {});

    QString m_port;
    Task m_task;
    ConfigImage m_image;
    bool m_verify;
    DeviceLink m_link;
    DeviceSession m_session{m_link};
    Outcome m_outcome = Outcome::Running;
    QString m_failure;
    QElapsedTimer m_clock;
    qint64 m_elapsedMs = 0;
};

// Says that the history did not take an image of the port's device.
QString historyLostLine(const QString &port);

// The phase names of the progress and of the failure lines.
QString phaseName(DeviceJob::Task task, bool readBack);

// One English line for a job that ended with this transfer, not Done.
// portCheck is asked only for a port that failed, for the reason.
QString jobFailureLine(const QString &port, const QString &phase, bool readBack,
                       const TransferResult &result, const std::function<PortProbe()> &portCheck);

} // namespace vesk::cli
