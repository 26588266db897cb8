#pragma once

#include "link/devicelink.h"
#include "link/transferlistener.h"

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
    QList<vesk::ConfigImage::Bytes> reads; // of every complete read
    QList<bool> endings;                   // of every transfer that ran
    int events = 0;                        // any report at all
    QStringList lastReports;               // the names of the last few, in order

    void gaugeVisible(bool visible) override
    {
        report(__func__);
        gaugeShown = visible;
    }
    void gaugeProgress(int percent) override
    {
        report(__func__);
        gauge.append(percent);
    }
    void info(const QString &text, vesk::InfoColour colour) override
    {
        report(__func__);
        infoText = text;
        if (colour != vesk::InfoColour::Unchanged)
            infoColour = colour;
    }
    void beep() override
    {
        report(__func__);
        ++beeps;
    }
    void logLine(const QString &line) override
    {
        report(__func__);
        log.append(line);
    }
    void buttonsEnabled(bool enabled) override
    {
        report(__func__);
        buttons = enabled;
    }
    void imageReplaced() override
    {
        report(__func__);
        ++imageReplacements;
    }
    void readCompleted(const vesk::ConfigImage::Bytes &bytes) override
    {
        report(__func__);
        reads.append(bytes);
    }
    void transferEnded(bool ok) override
    {
        report(__func__);
        endings.append(ok);
    }

    // Records what a device link shows.
    void listenTo(vesk::DeviceLink &link)
    {
        using vesk::DeviceLink;
        QObject::connect(&link, &DeviceLink::gaugeVisible, [this](bool v) { gaugeVisible(v); });
        QObject::connect(&link, &DeviceLink::gaugeProgress, [this](int p) { gaugeProgress(p); });
        QObject::connect(&link, &DeviceLink::info,
                         [this](const QString &t, vesk::InfoColour c) { info(t, c); });
        QObject::connect(&link, &DeviceLink::beep, [this] { beep(); });
        QObject::connect(&link, &DeviceLink::logLine, [this](const QString &l) { logLine(l); });
        QObject::connect(&link, &DeviceLink::buttonsEnabled,
                         [this](bool enabled) { buttonsEnabled(enabled); });
        QObject::connect(&link, &DeviceLink::imageReplaced, [this] { imageReplaced(); });
        QObject::connect(&link, &DeviceLink::readCompleted,
                         [this](const vesk::ConfigImage::Bytes &b) { readCompleted(b); });
        QObject::connect(&link, &DeviceLink::finished, [this](bool ok) { transferEnded(ok); });
    }

private:
    void report(const char *name)
    {
        ++events;
        lastReports.append(QLatin1StringView(name));
        if (lastReports.size() > 6)
            lastReports.removeFirst();
    }
};
