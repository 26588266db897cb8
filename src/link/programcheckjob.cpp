#include "programcheckjob.h"

#include "devicelink.h"

namespace vesk {

ProgramCheckJob::ProgramCheckJob(DeviceLink &link, const ConfigImage &image, QObject *parent)
    : QObject(parent), m_link(link), m_image(image)
{}

TransferStart ProgramCheckJob::start()
{
    // A run still going ends here; the new program transfer takes the line
    // over from its transfer as any start does.
    if (m_running)
        finish({TransferResult::Kind::Interrupted});
    m_phase = Phase::Program;
    m_device.reset();
    // Connected only while running, so whoever else listens to the link
    // (the window wording the result) hears of a transfer's end first.
    connect(&m_link, &DeviceLink::started, this, &ProgramCheckJob::onStarted);
    connect(&m_link, &DeviceLink::readCompleted, this, &ProgramCheckJob::onReadCompleted);
    connect(&m_link, &DeviceLink::finished, this, &ProgramCheckJob::onFinished);
    m_running = true;
    const TransferStart started = startOwn(&DeviceLink::startProgram);
    if (!started) {
        m_running = false;
        m_link.disconnect(this);
    }
    return started;
}

TransferStart ProgramCheckJob::startOwn(TransferStart (DeviceLink::*start)())
{
    m_starting = true;
    const TransferStart started = (m_link.*start)();
    m_starting = false;
    return started;
}

void ProgramCheckJob::interrupt()
{
    if (!m_running)
        return;
    if (m_link.busy())
        m_link.interrupt(); // its finished() ends the job
    else
        finish({TransferResult::Kind::Interrupted});
}

void ProgramCheckJob::onStarted()
{
    if (!m_starting)
        finish({TransferResult::Kind::Interrupted});
}

void ProgramCheckJob::onReadCompleted(const ConfigImage::Bytes &bytes)
{
    ConfigImage device;
    device.EDATA = bytes;
    m_device = device;
}

void ProgramCheckJob::onFinished(const TransferResult &result)
{
    if (m_phase == Phase::Program && result.ok()) {
        m_phase = Phase::Check;
        // Not from inside the link's own signal: the read reopens its line.
        // A run that ends meanwhile takes its check along, even when the job
        // runs again by then.
        QMetaObject::invokeMethod(
            this,
            [this, run = m_run] {
                if (run == m_run)
                    startCheck();
            },
            Qt::QueuedConnection);
        return;
    }
    finish(result);
}

// The device may have gone since its last echo.
void ProgramCheckJob::startCheck()
{
    const TransferStart started = startOwn(&DeviceLink::startCompareRead);
    if (!started) {
        finish(*started.failure);
        return;
    }
    emit checkStarted();
}

void ProgramCheckJob::finish(const TransferResult &transfer)
{
    m_running = false;
    ++m_run;
    m_link.disconnect(this);
    ProgramCheckResult result{m_phase, transfer, {}, {}};
    if (result.checked()) {
        result.device = m_device;
        result.differences = compareImages(asProgrammed(m_image), *m_device);
    }
    emit finished(result);
}

} // namespace vesk
