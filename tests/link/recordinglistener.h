#pragma once

#include "link/engine/devicelink.h"
#include "link/engine/transferlistener.h"

#include <QList>
#include <QStringList>
#include <QTest>

namespace vesk {
// A result in a failed comparison, as "NoAnswer at byte 57".
inline char *toString(const TransferResult &result)
{
    // Indexed by the number of the kind, so the names must stay in the order of the enumeration,
    // and a new kind needs its name here.
    const char *kinds[] = {"Read",        "Programmed", "NoAnswer",  "LineNoise",
                           "Interrupted", "PortFailed", "SendFailed"};
    QByteArray text =
        QByteArray(kinds[int(result.kind)]) + " at byte " + QByteArray::number(result.byte);
    if (!result.detail.isEmpty())
        text += " (" + result.detail.toUtf8() + ')';
    // Qt Test frees the text with delete[], which matches the allocation by qstrdup().
    return qstrdup(text.constData());
}
} // namespace vesk

using Kind = vesk::TransferResult::Kind;
using Results = QList<vesk::TransferResult>;

// Keeps what a transfer reported: the current gauge, buttons, the results
// of the transfers that ended; counts starts, beeps and redisplays.
class RecordingListener : public vesk::TransferListener
{
public:
    bool gaugeShown = false;
    QList<int> gauge; // every value set, in order
    int starts = 0;
    int beeps = 0;
    QStringList log;
    bool buttons = true;
    int imageReplacements = 0;
    QList<vesk::ConfigImage::Bytes> reads; // of every complete read
    QList<vesk::TransferResult> results;   // of every transfer that ran
    QList<vesk::TransferResult> probes;    // of every probe that ended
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
    void transferStarted() override
    {
        report(__func__);
        ++starts;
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
    void transferEnded(const vesk::TransferResult &result) override
    {
        report(__func__);
        results.append(result);
    }
    // Not a report on the screen: a probe shows nothing.
    void probeEnded(const vesk::TransferResult &result) override { probes.append(result); }

    // Records what a device link shows; a complete read replaces `into`, as
    // the link's caller takes it over.
    void listenTo(vesk::DeviceLink &link, vesk::ConfigImage *into = nullptr)
    {
        if (into)
            QObject::connect(&link, &vesk::DeviceLink::readCompleted,
                             [this, into](const vesk::ConfigImage::Bytes &b) {
                                 into->EDATA = b;
                                 imageReplaced();
                             });
        using vesk::DeviceLink;
        QObject::connect(&link, &DeviceLink::gaugeVisible, [this](bool v) { gaugeVisible(v); });
        QObject::connect(&link, &DeviceLink::gaugeProgress, [this](int p) { gaugeProgress(p); });
        QObject::connect(&link, &DeviceLink::started, [this] { transferStarted(); });
        QObject::connect(&link, &DeviceLink::beep, [this] { beep(); });
        QObject::connect(&link, &DeviceLink::logLine, [this](const QString &l) { logLine(l); });
        QObject::connect(&link, &DeviceLink::buttonsEnabled,
                         [this](bool enabled) { buttonsEnabled(enabled); });
        QObject::connect(&link, &DeviceLink::readCompleted,
                         [this](const vesk::ConfigImage::Bytes &b) { readCompleted(b); });
        QObject::connect(&link, &DeviceLink::finished,
                         [this](const vesk::TransferResult &r) { transferEnded(r); });
    }

private:
    void report(const char *name)
    {
        // Counts on without limit, while the list of names is cut. An unchanged number between two
        // points of a test shows that nothing was reported.
        ++events;
        lastReports.append(QLatin1StringView(name));
        // The seventh name pushes out the first, so the list holds the six latest, oldest first.
        if (lastReports.size() > 6)
            lastReports.removeFirst();
    }
};
