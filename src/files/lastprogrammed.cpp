#include "lastprogrammed.h"

#include "model/fingerprint.h"
#include "rt1io.h"

#include <QHash>

namespace vesk {

QList<std::optional<QDateTime>> lastProgrammed(const History &history,
                                               const QList<ConfigImage> &images)
{
    QList<std::optional<QDateTime>> found(images.size());
    // The images still looked for, by their own address: a history file's
    // name tells its address, so the others are never read.
    QMultiHash<int, qsizetype> wanted;
    QList<QString> prints;
    for (qsizetype i = 0; i < images.size(); ++i) {
        wanted.insert(images[i].at(offset::OwnAddress), i);
        prints.append(fingerprint(images[i]));
    }
    for (const HistoryEntry &entry : history.entries()) {
        if (wanted.isEmpty())
            break;
        if (entry.event != HistoryEvent::Programmed || !wanted.contains(entry.ownAddress))
            continue;
        const rt1::FileResult<rt1::FileContent> file = rt1::load(entry.path);
        if (!file)
            continue;
        const QString print = fingerprint(file->image);
        for (qsizetype i : wanted.values(entry.ownAddress)) {
            if (prints[i] == print) {
                found[i] = entry.time;
                wanted.remove(entry.ownAddress, i);
            }
        }
    }
    return found;
}

} // namespace vesk
