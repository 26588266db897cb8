#pragma once

#include "transferlistener.h"

#include <QList>
#include <QStringList>

// Keeps what a transfer showed, as the window would: the current gauge,
// info text and colour, buttons; counts beeps and redisplays.
class RecordingListener : public vesk::TransferListener
{
public:
    bool gaugeShown = false;
    QList<int> gauge; // every value set, in order
    QString infoText = QStringLiteral("vorher");
    vesk::InfoColour infoColour = vesk::InfoColour::Black;
    int beeps = 0;
    QStringList log;
    bool buttons = true;
    int imageReplacements = 0;
    int events = 0; // any report at all

    void gaugeVisible(bool visible) override
    {
        ++events;
        gaugeShown = visible;
    }
    void gaugeProgress(int percent) override
    {
        ++events;
        gauge.append(percent);
    }
    void info(const QString &text, vesk::InfoColour colour) override
    {
        ++events;
        infoText = text;
        if (colour != vesk::InfoColour::Unchanged)
            infoColour = colour;
    }
    void beep() override
    {
        ++events;
        ++beeps;
    }
    void logLine(const QString &line) override
    {
        ++events;
        log.append(line);
    }
    void buttonsEnabled(bool enabled) override
    {
        ++events;
        buttons = enabled;
    }
    void imageReplaced() override
    {
        ++events;
        ++imageReplacements;
    }
};
