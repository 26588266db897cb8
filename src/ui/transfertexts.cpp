/*
 * Words the end of a transfer for the status label. Success gives a plain message; a fault on the
 * line gives a failure that names the byte it stopped at, and the remaining kinds show the detail
 * the result brings along.
 */
#include "transfertexts.h"

#include <QCoreApplication>

namespace vesk {

namespace {

// The number goes at the end, so the translated text must close with its own space.
QString atByte(const QString &text, int byte)
{
    return text + QString::number(byte);
}

} // namespace

StatusMessage transferMessage(const TransferResult &result, bool withAdvice)
{
    using Kind = TransferResult::Kind;
    switch (result.kind) {
    case Kind::Read:
        // The failure flag keeps its default of false, so success shows black and without a beep.
        return {QCoreApplication::translate("vesk::transfertext", "Daten erfolgreich gelesen")};
    case Kind::Programmed:
        return {
            QCoreApplication::translate("vesk::transfertext", "Daten erfolgreich programmiert")};
    // Byte 0 with advice gives "Übertragungsfehler bei Byte 0    ! Verbindung prüfen !"; from byte
    // 1 on something has answered, and the advice is left out.
    case Kind::NoAnswer: {
        QString text = atByte(
            QCoreApplication::translate("vesk::transfertext", "Übertragungsfehler bei Byte "),
            result.byte);
        // Not even the first request was answered: most likely no device at all.
        if (result.byte == 0 && withAdvice)
            text += QCoreApplication::translate("vesk::transfertext", "    ! Verbindung prüfen !");
        return {text, true};
    }
    case Kind::LineNoise:
        return {
            atByte(QCoreApplication::translate("vesk::transfertext", "Leitungsstörung bei Byte "),
                   result.byte),
            true};
    case Kind::Interrupted:
        return {atByte(QCoreApplication::translate("vesk::transfertext",
                                                   "Übertragung abgebrochen bei Byte "),
                       result.byte),
                true};
    // Neither kind has a byte to name, so both leave the switch for the return below, which passes
    // the detail on as a failure.
    case Kind::PortFailed:
    case Kind::SendFailed:
        break;
    }
    return {result.detail, true};
}

} // namespace vesk
