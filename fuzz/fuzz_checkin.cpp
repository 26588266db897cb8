// Number entry on any text, checked against a plain reference conversion:
// always a value between 0 and the bound, and a beep exactly when the text
// was no number within the bound.

#include "fuzzcheck.h"
#include "model/entry.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

using namespace vesk;

namespace {

// Blanks, a sign, then decimal digits or hexadecimal ones after "$", "x",
// "X", "0x" or "0X"; nothing else, and within 64 bits.
std::optional<qint64> reference(const QString &text)
{
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s += char(c.unicode());
    }
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    int base = 10;
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0)
        base = 16, i += 2;
    else if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X'))
        base = 16, i += 1;
    if (i >= s.size())
        return std::nullopt;
    quint64 magnitude = 0;
    const char *end = s.data() + s.size();
    const auto [stop, error] = std::from_chars(s.data() + i, end, magnitude, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    constexpr quint64 highest = std::numeric_limits<qint64>::max();
    if (magnitude > highest + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the bound and how the rest becomes text.
    const uint8_t mode = data[0];
    ++data, --size;
    qint64 max = (mode & 1) ? 65535 : 255;
    if ((mode & 6) == 6 && size >= 8) {
        std::memcpy(&max, data, 8);
        max &= std::numeric_limits<qint64>::max();
        data += 8, size -= 8;
    }
    const QString text =
        (mode & 8) ? QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))
                   : QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

    const Checked checked = checkin(max, text);
    FUZZ_CHECK(checked.value >= 0 && checked.value <= max);

    const std::optional<qint64> number = reference(text);
    if (!number)
        FUZZ_CHECK(checked.beep && checked.value == 0);
    else if (*number > max)
        FUZZ_CHECK(checked.beep && checked.value == max);
    else if (*number < 0)
        FUZZ_CHECK(checked.beep && checked.value == 0);
    else
        FUZZ_CHECK(!checked.beep && checked.value == *number);
    return 0;
}
