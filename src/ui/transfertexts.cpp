#include "transfertexts.h"

namespace vesk {

namespace {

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
        return {QStringLiteral("Daten erfolgreich gelesen")};
    case Kind::Programmed:
        return {QStringLiteral("Daten erfolgreich programmiert")};
    case Kind::NoAnswer: {
        QString text = atByte(QStringLiteral("Übertragungsfehler bei Byte "), result.byte);
        // Not even the first request was answered: most likely no device at all.
        if (result.byte == 0 && withAdvice)
            text += QStringLiteral("    ! Verbindung prüfen !");
        return {text, true};
    }
    case Kind::LineNoise:
        return {atByte(QStringLiteral("Leitungsstörung bei Byte "), result.byte), true};
    case Kind::Interrupted:
        return {atByte(QStringLiteral("Übertragung abgebrochen bei Byte "), result.byte), true};
    case Kind::PortFailed:
    case Kind::SendFailed:
        break;
    }
    return {result.detail, true};
}

} // namespace vesk
