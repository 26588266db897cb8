#include "statusfit.h"

#include "classicwidgets.h"

#include <QFontMetrics>

namespace vesk {

QString fitName(const StatusLine &label, const std::function<QString(const QString &)> &message,
                const QString &name)
{
    const QFontMetrics metrics = label.fontMetrics();
    const int room = label.contentsRect().width() - metrics.horizontalAdvance(message({}));
    return message(metrics.elidedText(name, Qt::ElideMiddle, room));
}

QString fitOr(const StatusLine &label, const QString &text, const QString &shorter)
{
    return label.holds(text) ? text : shorter;
}

} // namespace vesk
