#include "portcheck.h"

#include <QCoreApplication>

namespace vesk {

namespace {

// A USB adapter's latency timer; "träge" when the driver kept it instead of
// passing bytes on at once, which slows a transfer tenfold.
QString adapterLatency(const PortProbe &probe)
{
    if (probe.latencyTimerMs < 0)
        return {};
    QString text =
        QCoreApplication::translate("vesk::portcheck", ", Latenz %1 ms").arg(probe.latencyTimerMs);
    if (!probe.lowLatency && probe.latencyTimerMs > 1)
        text += QCoreApplication::translate("vesk::portcheck", ", träge");
    return text;
}

// `message` naming the probe's port, shortened by `fit` if there is one.
StatusMessage naming(const PortProbe &probe, const PortFit &fit, bool failure,
                     const std::function<QString(const QString &)> &message)
{
    const QString port = portLabel(probe);
    return {fit ? fit(message, port) : message(port), failure};
}

// The message's template: "%1" stands for the port.
std::function<QString(const QString &)> filled(const QString &pattern, const QString &suffix = {})
{
    return [pattern, suffix](const QString &port) { return pattern.arg(port) + suffix; };
}

} // namespace

StatusMessage portCheckMessage(const PortProbe &probe, const PortFit &fit)
{
    if (probe.simulator)
        return {QCoreApplication::translate("vesk::portcheck",
                                            "Verbindung: Simulator (ohne Gerät) bereit"),
                false};
    if (probe.name.isEmpty())
        return {QCoreApplication::translate("vesk::portcheck", "Kein Anschluss eingestellt"), true};
    const auto named = [&probe, &fit](bool failure, const QString &pattern,
                                      const QString &suffix = {}) {
        return naming(probe, fit, failure, filled(pattern, suffix));
    };
    switch (probe.failure) {
    case OpenFailure::None:
        return named(false,
                     QCoreApplication::translate("vesk::portcheck", "Verbindung: %1 geöffnet"),
                     adapterLatency(probe));
    case OpenFailure::NoSuchPort:
        return named(
            true, QCoreApplication::translate("vesk::portcheck", "Anschluss %1 nicht vorhanden"));
    case OpenFailure::NotSerial:
        return named(
            true, QCoreApplication::translate("vesk::portcheck", "%1: kein serieller Anschluss"));
    case OpenFailure::AccessRefused:
        if (!probe.group.isEmpty())
            return {QCoreApplication::translate(
                        "vesk::portcheck", "Kein Zugriff: Gruppe \"%1\" beitreten, neu anmelden")
                        .arg(probe.group),
                    true};
        return named(true, QCoreApplication::translate("vesk::portcheck", "Kein Zugriff auf %1"));
    case OpenFailure::InUse:
        return named(
            true, QCoreApplication::translate("vesk::portcheck", "%1 von anderem Programm belegt"));
    case OpenFailure::Other:
        break;
    }
    return named(true,
                 QCoreApplication::translate("vesk::portcheck", "%1 lässt sich nicht öffnen"));
}

QString deviceCheckRunningText()
{
    return QCoreApplication::translate("vesk::portcheck", "Gerät wird gefragt …");
}

StatusMessage deviceCheckMessage(const DeviceProbeResult &result, const PortFit &fit)
{
    switch (result.kind) {
    case DeviceProbeResult::Kind::Answered:
        // The simulator answers as a device does, but is none.
        if (result.port.simulator)
            break;
        return {QCoreApplication::translate("vesk::portcheck", "Gerät antwortet, Firmware ") +
                    result.firmwareText() + adapterLatency(result.port),
                false};
    case DeviceProbeResult::Kind::Silent:
        return {QCoreApplication::translate("vesk::portcheck",
                                            "Anschluss geöffnet, aber kein Gerät antwortet"),
                true};
    case DeviceProbeResult::Kind::Talks:
        return {lineTalksText(), true};
    case DeviceProbeResult::Kind::NotAsked:
        break;
    }
    return portCheckMessage(result.port, fit);
}

QString lineTalksText()
{
    return QCoreApplication::translate("vesk::portcheck",
                                       "Leitung sendet ungefragt Daten – kein Gerät");
}

QString openFailureText(const PortProbe &probe, const PortFit &fit)
{
    if (const StatusMessage message = portCheckMessage(probe, fit); message.failure)
        return message.text;
    PortProbe failed = probe;
    failed.simulator = false;
    failed.failure = OpenFailure::Other;
    return portCheckMessage(failed, fit).text;
}

QString programCheckFailureText(const PortProbe &probe, const PortFit &fit)
{
    PortProbe named = probe;
    named.device.clear();
    named.group.clear();
    // The port is shortened to leave room for the prefix too.
    const PortFit prefixed = [&fit](const std::function<QString(const QString &)> &message,
                                    const QString &port) {
        const auto unchecked = [&message](const QString &name) {
            return QCoreApplication::translate("vesk::portcheck", "Ungeprüft: ") + message(name);
        };
        return fit ? fit(unchecked, port) : unchecked(port);
    };
    return openFailureText(named, prefixed);
}

} // namespace vesk
