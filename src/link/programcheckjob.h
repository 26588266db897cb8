#pragma once

#include "model/configimage.h"
#include "model/imagecompare.h"
#include "transferresult.h"

#include <QList>
#include <QObject>

#include <optional>

namespace vesk {

class DeviceLink;

// How a program-and-check ended.
struct ProgramCheckResult
{
    enum class Phase {
        Program, // the program transfer
        Check,   // the read back for the check
    };

    Phase phase = Phase::Program; // the phase it ended in
    // How that phase's transfer ended, or why it could not begin; Read after
    // a check that ran to its end.
    TransferResult transfer;
    // After a check that ran to its end: the device's image and where it
    // differs from the image as programmed.
    std::optional<ConfigImage> device;
    QList<Difference> differences;

    bool checked() const { return phase == Phase::Check && transfer.ok(); }
};

// Programs the device, then reads it back and compares it with the image as
// it was programmed. The read starts from the event loop once the program
// transfer has wound up completely. Another start on the same link takes the
// line from the job, which then ends Interrupted.
class ProgramCheckJob final : public QObject
{
    Q_OBJECT

public:
    using Phase = ProgramCheckResult::Phase;

    // image is the one the link programs; both must outlive the job.
    ProgramCheckJob(DeviceLink &link, const ConfigImage &image, QObject *parent = nullptr);

    // Starts the program transfer. A start that failed is the job's end: no
    // finished() follows it.
    TransferStart start();
    // Ends the job where it stands, with Interrupted.
    void interrupt();
    bool running() const { return m_running; }
    Phase phase() const { return m_phase; }

signals:
    void checkStarted();
    void finished(const vesk::ProgramCheckResult &result);

private:
    TransferStart startOwn(TransferStart (DeviceLink::*start)());
    void onStarted();
    void onReadCompleted(const ConfigImage::Bytes &bytes);
    void onFinished(const TransferResult &result);
    void startCheck();
    void finish(const TransferResult &transfer);

    DeviceLink &m_link;
    const ConfigImage &m_image;
    Phase m_phase = Phase::Program;
    bool m_running = false;
    quint64 m_run = 0;       // counts the runs that ended
    bool m_starting = false; // the link's started() is the job's own
    std::optional<ConfigImage> m_device;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ProgramCheckResult)
