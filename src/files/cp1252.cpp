/*
 * Converts between bytes and UTF-16 one for one, so both directions know the size of their result
 * beforehand. Only 0x80 to 0x9F go through the table, which is indexed for decoding and searched
 * for encoding.
 */
#include "cp1252.h"

#include <array>

namespace vesk::cp1252 {
namespace {

// Bytes 0x80 to 0x9F; all other bytes are their own code point.
constexpr std::array<char16_t, 32> upperControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

constexpr char16_t toUnicode(quint8 byte)
{
    // Byte 0x80 takes entry 0, U+20AC; byte 0xE4 stays U+00E4.
    return byte >= 0x80 && byte < 0xA0 ? upperControlRange[byte - 0x80] : char16_t(byte);
}

std::optional<quint8> toByte(char16_t unit)
{
    // U+0080 to U+009F are left to the search: U+0081 is in the table and gives 0x81, U+0085 is
    // not and gives nothing.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return quint8(unit);
    for (std::size_t i = 0; i < upperControlRange.size(); ++i) {
        if (upperControlRange[i] == unit)
            return quint8(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = toUnicode(quint8(byte));
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray bytes;
    if (!encodeInto(text, bytes))
        return std::nullopt;
    return bytes;
}

bool encodeInto(QStringView text, QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    // May move the buffer, so the pointer is taken afterwards.
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar c : text) {
        // Half of a surrogate pair has no byte either, so characters beyond U+FFFF fail here.
        const std::optional<quint8> byte = toByte(c.unicode());
        if (!byte)
            return false;
        *out++ = char(*byte);
    }
    return true;
}

} // namespace vesk::cp1252
