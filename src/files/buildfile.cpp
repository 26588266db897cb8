#include "buildfile.h"

#include "rt1format.h"

#include <array>

namespace vesk::rt1 {
namespace {

constexpr int FreeLines = 10;

// The 256 byte values as text, made once and shared by every file built.
const QString &byteText(quint8 byte)
{
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (int i = 0; i < 256; ++i)
            made[i] = QString::number(i);
        return made;
    }();
    return texts[byte];
}

} // namespace

QStringList BuildFile(const ConfigImage &image, const QString &portName,
                      const QString &firmwareText)
{
    QStringList lines;
    lines.reserve(LinesWritten);
    for (const quint8 byte : image.EDATA)
        lines.append(byteText(byte));
    lines.append(portName);
    for (int i = 0; i < FreeLines; ++i)
        lines.append(QStringLiteral("freier String"));
    lines.append(QStringLiteral("Firmware: ") + firmwareText);
    // The version of the tool that wrote the file, not the stamp in the image.
    lines.append(QString::number(SoftwareVersionMajor));
    lines.append(QString::number(SoftwareVersionMinor));
    lines.append(QStringLiteral("--*--"));
    lines.append(QStringLiteral("comments: -reserved-"));
    Q_ASSERT(lines.size() == LinesWritten);
    return lines;
}

} // namespace vesk::rt1
