#include "portcheck.h"

namespace vesk {

namespace {

// A USB adapter's latency timer; "träge" when the driver kept it instead of
// passing bytes on at once, which slows a transfer tenfold.
QString adapterLatency(const PortProbe &probe)
{
    if (probe.latencyTimerMs < 0)
        return {};
    QString text = QStringLiteral(", Latenz %1 ms").arg(probe.latencyTimerMs);
    if (!probe.lowLatency && probe.latencyTimerMs > 1)
        text += QStringLiteral(", träge");
    return text;
}

} // namespace

StatusMessage portCheckMessage(const PortProbe &probe)
{
    if (probe.simulator)
        return {QStringLiteral("Verbindung: Simulator (ohne Gerät) bereit"), false};
    if (probe.name.isEmpty())
        return {QStringLiteral("Kein Anschluss eingestellt"), true};
    // The status label is 360 pixels wide: texts stay short.
    const QString port = portLabel(probe);
    switch (probe.failure) {
    case OpenFailure::None:
        return {QStringLiteral("Verbindung: %1 geöffnet").arg(port) + adapterLatency(probe), false};
    case OpenFailure::NoSuchPort:
        return {QStringLiteral("Anschluss %1 nicht vorhanden").arg(port), true};
    case OpenFailure::NotSerial:
        return {QStringLiteral("%1: kein serieller Anschluss").arg(port), true};
    case OpenFailure::AccessRefused:
        if (!probe.group.isEmpty())
            return {QStringLiteral("Kein Zugriff: Gruppe \"%1\" beitreten, neu anmelden")
                        .arg(probe.group),
                    true};
        return {QStringLiteral("Kein Zugriff auf %1").arg(port), true};
    case OpenFailure::InUse:
        return {QStringLiteral("%1 von anderem Programm belegt").arg(port), true};
    case OpenFailure::Other:
        break;
    }
    return {QStringLiteral("%1 lässt sich nicht öffnen").arg(port), true};
}

StatusMessage deviceCheckMessage(const DeviceProbeResult &result)
{
    switch (result.kind) {
    case DeviceProbeResult::Kind::Answered:
        // The simulator answers as a device does, but is none.
        if (result.port.simulator)
            break;
        return {QStringLiteral("Gerät antwortet, Firmware ") + result.firmwareText() +
                    adapterLatency(result.port),
                false};
    case DeviceProbeResult::Kind::Silent:
        return {QStringLiteral("Anschluss geöffnet, aber kein Gerät antwortet"), true};
    case DeviceProbeResult::Kind::Talks:
        return {lineTalksText(), true};
    case DeviceProbeResult::Kind::NotAsked:
        break;
    }
    return portCheckMessage(result.port);
}

QString lineTalksText()
{
    return QStringLiteral("Leitung sendet ungefragt Daten – kein Gerät");
}

QString openFailureText(const PortProbe &probe)
{
    if (const StatusMessage message = portCheckMessage(probe); message.failure)
        return message.text;
    PortProbe failed = probe;
    failed.simulator = false;
    failed.failure = OpenFailure::Other;
    return portCheckMessage(failed).text;
}

QString programCheckFailureText(PortProbe probe)
{
    probe.device.clear();
    probe.group.clear();
    return QStringLiteral("Ungeprüft: ") + openFailureText(probe);
}

} // namespace vesk
