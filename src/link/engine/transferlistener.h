#pragma once

#include "link/engine/transferresult.h"
#include "model/configimage.h"

#include <QString>

namespace vesk {

// What a transfer reports while it runs and when it ends. The window shows
// it; the command-line tool follows it.
class TransferListener
{
public:
    virtual ~TransferListener() = default;
    virtual void gaugeVisible(bool visible) = 0;
    virtual void gaugeProgress(int percent) = 0; // 0 to 100
    // A received byte could not be taken from the line.
    virtual void beep() = 0;
    virtual void logLine(const QString &line) = 0; // one line of the receive log MM
    // Whether logLine() reaches anybody: without a log to show, the engine
    // formats no line per answer.
    virtual bool showsLog() const { return true; }
    // LeseButton and ProgButton together.
    virtual void buttonsEnabled(bool enabled) = 0;
    // A transfer began: its first request went out, or waits for the answer
    // still owed to an earlier one (Transfer::waitingForLine()).
    virtual void transferStarted() = 0;
    // A read replaced the whole image: redisplay it.
    virtual void imageReplaced() = 0;
    // Every complete read, after imageReplaced() (a read into the image) and
    // before transferEnded().
    virtual void readCompleted(const ConfigImage::Bytes &bytes) { Q_UNUSED(bytes); }
    // The last report of a transfer that began, after the buttons were
    // enabled again.
    virtual void transferEnded(const TransferResult &result) = 0;
    // The only report of a probe (Transfer::startProbe).
    virtual void probeEnded(const TransferResult &result) { Q_UNUSED(result); }
};

} // namespace vesk
