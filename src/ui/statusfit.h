#pragma once

#include <QString>

#include <functional>

namespace vesk {

class StatusLine;

// The status label holds one line of 360 pixels: a message that names a
// file, a folder or a port shortens the name in its middle, where paths
// differ least, so that the sentence and the name's ends show.
QString fitName(const StatusLine &label, const std::function<QString(const QString &)> &message,
                const QString &name, Qt::TextElideMode shortened = Qt::ElideMiddle);

// fitName on `label`, for the texts that take a way to shorten a name.
inline auto nameFitter(const StatusLine &label)
{
    return [&label](const std::function<QString(const QString &)> &message, const QString &name) {
        return fitName(label, message, name);
    };
}

// The whole text for the tooltip when the label shows less of it.
inline QString leftOut(const QString &shown, const QString &whole)
{
    return shown == whole ? QString() : whole;
}

// `text` when the label holds it, `shorter` otherwise.
QString fitOr(const StatusLine &label, const QString &text, const QString &shorter);

} // namespace vesk
