#include "history.h"

#include "buildfile.h"
#include "replacefile.h"
#include "rt1codec.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>

namespace vesk {
namespace {

// The event words of the file names; stable, since old files are read back.
struct EventName
{
    HistoryEvent event;
    QLatin1StringView word;
};
constexpr std::array<EventName, 5> eventNames{{
    {HistoryEvent::Read, QLatin1StringView("read")},
    {HistoryEvent::Programmed, QLatin1StringView("programmed")},
    {HistoryEvent::ProgramFailed, QLatin1StringView("failed")},
    {HistoryEvent::TakenOver, QLatin1StringView("takenover")},
    {HistoryEvent::UnsavedAtExit, QLatin1StringView("unsaved")},
}};

// Names tried for one event before the write gives up: a thousand events of
// one millisecond.
constexpr int maxAttempts = 1000;

const QString timeFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
constexpr QLatin1StringView suffix(".rt1");

QLatin1StringView eventWord(HistoryEvent event)
{
    for (const EventName &name : eventNames) {
        if (name.event == event)
            return name.word;
    }
    return eventNames.front().word;
}

// The time of a name, as timeFormat writes it. By hand: QDateTime's own
// parsing of a format would take most of the time of listing the history.
QDateTime parseTime(QStringView text)
{
    if (text.size() != 19 || text[8] != u'-' || text[15] != u'-')
        return {};
    const auto number = [text](qsizetype from, qsizetype digits) {
        int value = 0;
        for (const QChar c : text.mid(from, digits)) {
            if (!c.isDigit())
                return -1;
            value = value * 10 + c.digitValue();
        }
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(9, 2), number(11, 2), number(13, 2), number(16, 3));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace

// 20261216-134512-345_failed-17_B12_fw3.1_%2Fdev%2FttyUSB0.rt1: time (UTC),
// event (with the failing byte), own address B, firmware, the port name
// percent-encoded so that any name makes one file name and comes back whole.
QString historyFileName(const HistoryEntry &entry)
{
    QString event = eventWord(entry.event);
    if (entry.event == HistoryEvent::ProgramFailed)
        event += QStringLiteral("-%1").arg(entry.failedByte);
    const QString port =
        QString::fromLatin1(QUrl::toPercentEncoding(entry.port, QByteArray(), "_"));
    return QStringLiteral("%1_%2_B%3_fw%4_%5")
               .arg(entry.time.toUTC().toString(timeFormat), event)
               .arg(entry.ownAddress)
               .arg(entry.firmware, port) +
           suffix;
}

std::optional<HistoryEntry> parseHistoryFileName(const QString &name)
{
    if (!name.endsWith(suffix))
        return std::nullopt;
    const QStringList parts = name.chopped(suffix.size()).split(u'_');
    if (parts.size() != 5 || !parts[2].startsWith(u'B') ||
        !parts[3].startsWith(QLatin1String("fw")))
        return std::nullopt;
    HistoryEntry entry;
    entry.time = parseTime(parts[0]);
    const QStringList event = parts[1].split(u'-');
    const auto known = std::find_if(eventNames.begin(), eventNames.end(),
                                    [&](const EventName &n) { return n.word == event[0]; });
    bool addressOk = false;
    entry.ownAddress = parts[2].mid(1).toInt(&addressOk);
    if (!entry.time.isValid() || known == eventNames.end() || !addressOk || event.size() > 2)
        return std::nullopt;
    entry.event = known->event;
    if (entry.event == HistoryEvent::ProgramFailed) {
        bool byteOk = false;
        entry.failedByte = event.value(1).toInt(&byteOk);
        if (!byteOk)
            return std::nullopt;
    }
    entry.firmware = parts[3].mid(2);
    entry.port = QUrl::fromPercentEncoding(parts[4].toLatin1());
    return entry;
}

// Named here, not by the application: the window and vesk01-cli are two
// programs of one history.
QString History::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vesk01/history");
}

std::optional<QString> History::write(HistoryEvent event, const ConfigImage &image,
                                      const QString &port, int failedByte, const QDateTime &time,
                                      int limit, const QString &firmware, const QStringList &kept)
{
    if (!QDir().mkpath(m_folder))
        return std::nullopt;
    HistoryEntry entry{time.isValid() ? time : QDateTime::currentDateTimeUtc(),
                       event,
                       failedByte,
                       port,
                       image.at(offset::OwnAddress),
                       firmware.isEmpty() ? image.firmwareText() : firmware,
                       {}};
    const std::optional<QByteArray> bytes =
        rt1::encode(rt1::BuildFile(image, port, image.firmwareText()));
    if (!bytes)
        return std::nullopt;
    // Two events in one millisecond, in this program or another: the name is
    // taken by whoever comes first, the second event goes a millisecond later.
    // The time in the name stays the one sort key, as the list reads it.
    QDir folder(m_folder);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        entry.path = folder.filePath(historyFileName(entry));
        switch (rt1::createReadOnlyFile(entry.path, *bytes)) {
        case rt1::NewFile::Written:
            trim(limit, kept + QStringList{entry.path});
            return entry.path;
        case rt1::NewFile::Taken:
            entry.time = entry.time.addMSecs(1);
            break;
        case rt1::NewFile::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QList<HistoryEntry> History::entries() const
{
    QList<HistoryEntry> found;
    // The iterator takes the kind of each entry from the folder listing
    // itself; QDir::entryList would ask the file system once per file.
    QDirIterator files(m_folder, {QStringLiteral("*.rt1")}, QDir::Files);
    while (files.hasNext()) {
        files.next();
        if (std::optional<HistoryEntry> entry = parseHistoryFileName(files.fileName())) {
            entry->path = files.filePath();
            found.append(std::move(*entry));
        }
    }
    std::sort(found.begin(), found.end(), [](const HistoryEntry &a, const HistoryEntry &b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    return found;
}

void History::trim(int limit, const QStringList &kept) const
{
    const QList<HistoryEntry> all = entries();
    if (all.size() <= limit)
        return;
    QSet<int> addressesKept;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const bool newestOfItsAddress = !addressesKept.contains(all[i].ownAddress);
        addressesKept.insert(all[i].ownAddress);
        if (i >= limit && !newestOfItsAddress && !kept.contains(all[i].path))
            rt1::removeReadOnly(all[i].path);
    }
}

} // namespace vesk
