/*
 * Makes text printable on one terminal line by replacing each steering character with a visible
 * escape and copying the rest unchanged. Paths go through shownPath() first and then through the
 * same escaping.
 */
#include "shownname.h"

#include "files/shownpath.h"

namespace vesk::cli {

namespace {

// Characters that move the cursor, end a line, or turn the direction of
// what follows on the screen.
bool steers(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString shownName(const QString &name)
{
    QString shown;
    // A lower bound only: an escape is longer than the character it replaces.
    shown.reserve(name.size());
    for (const QChar character : name) {
        const char16_t c = character.unicode();
        if (!steers(c))
            shown += character;
        else if (c == u'\t')
            shown += QLatin1String("\\t");
        else if (c == u'\n')
            shown += QLatin1String("\\n");
        else if (c == u'\r')
            shown += QLatin1String("\\r");
        else if (c <= 0xFF)
            shown += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

QString shownFile(const QString &path)
{
    // Escaping comes last, so it also covers whatever shownPath() returns.
    return shownName(shownPath(path));
}

} // namespace vesk::cli
