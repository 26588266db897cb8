/*
 * A non-empty info text sets the success flag, true only for black, and quits the caller's event
 * loop; the other callbacks do nothing.
 */
#pragma once

#include "transferlistener.h"

#include <QEventLoop>

namespace vesk {

// Ends the event loop when a transfer reports its outcome.
class OutcomeListener : public TransferListener
{
public:
    // Not owned; must point to a loop before a non-empty text arrives.
    QEventLoop *loop = nullptr;
    bool succeeded = false;

    void gaugeVisible(bool) override {}
    void gaugeProgress(int) override {}
    void info(const QString &text, InfoColour colour) override
    {
        if (text.isEmpty())
            return;
        succeeded = colour == InfoColour::Black;
        loop->quit();
    }
    void beep() override {}
    void logLine(const QString &) override {}
    void buttonsEnabled(bool) override {}
    void imageReplaced() override {}
};

} // namespace vesk
