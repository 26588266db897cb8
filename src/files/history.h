#pragma once

#include "model/configimage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// What brought an image into the history.
enum class HistoryEvent {
    Read,          // read from a device
    Programmed,    // programmed into a device
    ProgramFailed, // a program transfer that stopped part-way, at failedByte
    TakenOver,     // taken into the window from a compare
    UnsavedAtExit, // the window's edits, neither saved nor programmed, when it closed
};

// One event of the history: what the list shows and where its file lies.
struct HistoryEntry
{
    QDateTime time; // UTC, to the millisecond
    HistoryEvent event = HistoryEvent::Read;
    int failedByte = -1; // ProgramFailed only
    QString port;
    int ownAddress = 0; // B
    QString firmware;   // "3.1"
    QString path;
};

// Every image that met a device, kept as an ordinary .rt1 file (as "Speichern"
// writes it) in one folder, one file per event. Everything a list shows is
// in the file's name, so listing reads no file: ten thousand events list in
// a few milliseconds.
class History
{
public:
    explicit History(QString folder) : m_folder(std::move(folder)) {}

    // The user's history: "vesk01/history" in the user's data folder, for
    // the window and the command-line tool alike.
    static QString defaultFolder();
    // How many events the history keeps at most; the newest copy of each own
    // address stays beyond that.
    static constexpr int DefaultLimit = 10000;

    const QString &folder() const { return m_folder; }

    // Writes one event's file, read-only and under a name of its own, and
    // then trims the history to `limit`, the event just written and the files
    // `kept` (a job's earlier events) kept; the
    // path written, or nothing when the folder or file could not be written.
    // The event names `firmware` (the device's, where a read told it), or
    // the image's own stamp when none is given; the file is as "Speichern"
    // writes the image.
    std::optional<QString> write(HistoryEvent event, const ConfigImage &image, const QString &port,
                                 int failedByte = -1, const QDateTime &time = {},
                                 int limit = DefaultLimit, const QString &firmware = {},
                                 const QStringList &kept = {});

    // Newest first. Files of other names in the folder are left out.
    QList<HistoryEntry> entries() const;

    // Deletes the oldest events beyond `limit`, except the newest event of
    // each own address and the files `kept`.
    void trim(int limit, const QStringList &kept = {}) const;

private:
    QString m_folder;
};

// The file name of an event, and back; exposed for the tests.
QString historyFileName(const HistoryEntry &entry);
std::optional<HistoryEntry> parseHistoryFileName(const QString &name);

} // namespace vesk
