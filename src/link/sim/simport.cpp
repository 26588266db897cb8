/*
 * Recognises simulator port names and parses the option behind the question mark.
 * simulatorPortProblem() relies on simulatorOptions() for its verdict, so a name is explained
 * exactly when the parser refuses it.
 */
#include "simport.h"

#include <QRegularExpression>

namespace vesk {

namespace {

QString optionsPrefix()
{
    return simulatorPortName() + QLatin1Char('?');
}

// Long enough for any demonstration; a longer pause is a typing error.
constexpr std::chrono::seconds LongestUnplug = std::chrono::hours(1);

} // namespace

bool isSimulatorPort(const QString &name)
{
    return name.compare(simulatorPortName(), Qt::CaseInsensitive) == 0 ||
           name.startsWith(optionsPrefix(), Qt::CaseInsensitive);
}

std::optional<SimPortOptions> simulatorOptions(const QString &name)
{
    if (!isSimulatorPort(name))
        return std::nullopt;
    if (!name.startsWith(optionsPrefix(), Qt::CaseInsensitive))
        return SimPortOptions{};
    // At most seven digits keep the conversion and the multiplication by 1000 well within 64 bits.
    // An empty option, as in "SIM?", does not match and is refused.
    static const QRegularExpression unplug(QStringLiteral("^unplug=([0-9]{1,7})(ms|s)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = unplug.match(name.mid(optionsPrefix().size()));
    if (!match.hasMatch())
        return std::nullopt;
    const bool seconds = match.captured(2).compare(QLatin1String("s"), Qt::CaseInsensitive) == 0;
    const std::chrono::milliseconds time(match.captured(1).toLongLong() * (seconds ? 1000 : 1));
    // Zero is refused because it stands for no unplugging at all; 3600s still passes, 3601s does
    // not.
    if (time <= std::chrono::milliseconds::zero() || time > LongestUnplug)
        return std::nullopt;
    return SimPortOptions{time};
}

QString simulatorPortProblem(const QString &name)
{
    if (!isSimulatorPort(name) || simulatorOptions(name))
        return {};
    // Both arguments are filled in one pass, so a "%2" typed in the name stays as it is.
    return QStringLiteral("%1: the simulator takes SIM or SIM?unplug=TIME, TIME from 1ms to %2s "
                          "(such as 2s or 500ms)")
        .arg(name, QString::number(LongestUnplug.count()));
}

} // namespace vesk
