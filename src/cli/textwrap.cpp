/*
 * Fills lines greedily: each word joins the current line while it fits, otherwise that line is
 * closed and the word starts an indented one.
 */
#include "textwrap.h"

#include <QStringList>

namespace vesk::cli {

QString wrapped(const QString &lead, const QString &text, qsizetype indent)
{
    constexpr qsizetype LineWidth = 80;
    QString out;
    QString line = lead;
    // Two spaces must follow the lead: with indent 10, 8 characters share the line, 9 do not.
    if (!lead.isEmpty() && lead.size() + 2 > indent) {
        out += line + QLatin1Char('\n');
        line.clear();
    }
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line without words is never closed, so an overlong word stands whole.
        if (line.size() > indent && line.size() + 1 + word.size() > LineWidth) {
            out += line + QLatin1Char('\n');
            line.clear();
        }
        if (line.size() < indent || line.isEmpty())
            line = line.leftJustified(indent) + word;
        else
            line += QLatin1Char(' ') + word;
    }
    return out + line + QLatin1Char('\n');
}

} // namespace vesk::cli
