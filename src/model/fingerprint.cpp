/*
 * Reduces an image to a digest of what a programmed device would hold, by normalising a copy
 * before hashing its raw bytes.
 */
#include "fingerprint.h"

#include "imagecompare.h"

#include <QCryptographicHash>

namespace vesk {

QString fingerprint(const ConfigImage &image)
{
    ConfigImage programmed = asProgrammed(image);
    programmed.stampSoftwareVersion();
    programmed.set(offset::FirmwareMajor, 0);
    programmed.set(offset::FirmwareMinor, 0);
    const ConfigImage::Bytes &bytes = programmed.EDATA;
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                 QCryptographicHash::Sha256)
            .toHex());
}

QString shortFingerprint(const ConfigImage &image)
{
    // The digest has 64 hex digits, so the two ends of eight cannot overlap.
    constexpr qsizetype Digits = 8;
    const QString full = fingerprint(image);
    return full.left(Digits) + QChar(0x2026) + full.right(Digits);
}

} // namespace vesk
