/*
 * Fits messages to the width of the status label, by shortening the name inside them or by falling
 * back to a shorter text.
 */
#include "statusfit.h"

#include "classicwidgets.h"

#include <QFontMetrics>

namespace vesk {

QString fitName(const StatusLine &label, const std::function<QString(const QString &)> &message,
                const QString &name, Qt::TextElideMode shortened)
{
    const QFontMetrics metrics = label.fontMetrics();
    // The message is worded with an empty name to measure the sentence alone: in a label 360 wide,
    // a sentence of 200 leaves 160 for the name. A name that fits stays whole.
    const int room = label.contentsRect().width() - metrics.horizontalAdvance(message({}));
    return message(metrics.elidedText(name, shortened, room));
}

QString fitOr(const StatusLine &label, const QString &text, const QString &shorter)
{
    return label.holds(text) ? text : shorter;
}

} // namespace vesk
