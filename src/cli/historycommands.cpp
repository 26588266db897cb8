// The history from the command line: its list, from the folder the window
// keeps it in.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "files/history.h"
#include "files/jobchoices.h"
#include "files/rt1io.h"
#include "model/fingerprint.h"
#include "shownname.h"

namespace vesk::cli {

namespace {

// Only a failed programming carries a detail, the byte it stopped at. The empty text at the end is
// for a value outside the enumeration.
QString eventWords(const HistoryEntry &entry)
{
    switch (entry.event) {
    case HistoryEvent::Read:
        return QStringLiteral("read");
    case HistoryEvent::Programmed:
        return QStringLiteral("programmed");
    case HistoryEvent::ProgramFailed:
        return QStringLiteral("program failed at byte %1").arg(entry.failedByte);
    case HistoryEvent::TakenOver:
        return QStringLiteral("taken over");
    case HistoryEvent::UnsavedAtExit:
        return QStringLiteral("unsaved at exit");
    }
    return {};
}

// The event's image by its fingerprint; "-" for a file that no longer loads.
QString fingerprintWords(const HistoryEntry &entry)
{
    const rt1::FileResult<rt1::FileContent> file = rt1::load(entry.path);
    return file ? shortFingerprint(file->image) : QStringLiteral("-");
}

} // namespace

int historyCommand(const Invocation &)
{
    Console &console = Console::instance();
    for (const HistoryEntry &entry : History(History::defaultFolder()).entries())
        console.out(
            QStringLiteral("%1\t%2\t%3\tB %4\tfw %5\t%6\t%7")
                .arg(entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                     eventWords(entry), shownName(entry.port))
                .arg(entry.ownAddress)
                .arg(shownName(entry.firmware), shownFile(entry.path), fingerprintWords(entry)));
    return Success;
}

} // namespace vesk::cli
