#pragma once

#include "model/configimage.h"

#include <QString>

namespace vesk {

enum class InfoColour {
    Unchanged, // the text changes, the colour stays
    Black,     // results and notes
    Red,       // failures (always with a beep)
};

// What a transfer shows. The window implements it and shows exactly this.
class TransferListener
{
public:
    virtual ~TransferListener() = default;
    virtual void gaugeVisible(bool visible) = 0;
    virtual void gaugeProgress(int percent) = 0; // 0 to 100
    virtual void info(const QString &text, InfoColour colour) = 0;
    virtual void beep() = 0;
    virtual void logLine(const QString &line) = 0; // one line of the receive log MM
    // Whether logLine() reaches anybody: without a log to show, the engine
    // formats no line per answer.
    virtual bool showsLog() const { return true; }
    // LeseButton and ProgButton together.
    virtual void buttonsEnabled(bool enabled) = 0;
    // A read replaced the whole image: redisplay it.
    virtual void imageReplaced() = 0;
    // Every complete read, after imageReplaced() (a read into the image) and
    // before transferEnded(true).
    virtual void readCompleted(const ConfigImage::Bytes &bytes) { Q_UNUSED(bytes); }
    // The last report of a transfer that ran: ok after a complete read or
    // program transfer, not ok after the watchdog or line noise ended it.
    virtual void transferEnded(bool ok) { Q_UNUSED(ok); }
};

} // namespace vesk
