/*
 * Loads and stores the job choices, the history limit and a few texts, all in the user's settings.
 * On Unix the settings file is read and rewritten here line by line, so that lines of other
 * programs or shapes survive; elsewhere QSettings does the work. Loading turns a missing value
 * into a default. Storing on Unix reads the file afresh, changes one line and replaces the whole
 * file, and refuses when the file is unusable. Both branches share the key tables and the reading
 * of truth values and limits, and offer the same functions.
 */
#include "jobchoices.h"

#include "history.h"

#include <QSettings>

#include <array>
#include <optional>

#ifdef Q_OS_UNIX
#include "replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vesk {
namespace {

// The keys as QSettings writes them: "Section/Name" in the registry,
// "[Section]" and "Name=value" in the file.
struct Key
{
    QLatin1StringView section;
    QLatin1StringView name;
    // For QSettings only, for example "Verlauf/Anzahl"; the file code compares section and name
    // apart.
    QString path() const { return section + u'/' + name; }
};
constexpr Key historyLimitKey{QLatin1StringView("Verlauf"), QLatin1StringView("Anzahl")};
// In the order of JobChoice and of StoredText.
constexpr std::array<Key, 3> choiceKeys{{
    {QLatin1StringView("Kommunikation"), QLatin1StringView("VorDemProgrammierenSichern")},
    {QLatin1StringView("Kommunikation"), QLatin1StringView("NachDemProgrammierenPruefen")},
    {QLatin1StringView("Kommunikation"), QLatin1StringView("AnschlussMerken")},
}};
// Stored under these names in users' settings: a renamed key no longer finds the value kept
// before.
constexpr std::array<Key, 3> textKeys{{
    {QLatin1StringView("Kommunikation"), QLatin1StringView("Anschluss")},
    {QLatin1StringView("Verlauf"), QLatin1StringView("GemeldetesBeenden")},
    {QLatin1StringView("Fenster"), QLatin1StringView("Sprache")},
}};

// The enum's value is the index, and the array does not check it. A new choice needs its row at
// the same position.
const Key &keyOf(JobChoice choice)
{
    return choiceKeys[static_cast<size_t>(choice)];
}

const Key &keyOf(StoredText text)
{
    return textKeys[static_cast<size_t>(text)];
}

// Writes the two words that isTrue() reads back.
QString truthText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// As QVariant reads a stored text as a truth value.
bool isTrue(const QString &text)
{
    // Anything but an empty text, "0" and "false" in any case is true, so "1", "yes" and even "no"
    // count as on. A missing key arrives as an empty text and is off.
    const QString word = text.toLower();
    return !word.isEmpty() && word != u"0" && word != u"false";
}

int limitOf(const QString &text)
{
    // "500" gives 500. An empty text, "abc", "0", "-5" and "3000000000", which overflows an int,
    // all give the default limit.
    bool ok = false;
    const int limit = text.toInt(&ok);
    return ok && limit > 0 ? limit : History::DefaultLimit;
}

#ifdef Q_OS_UNIX

// Returns a reference so that setSettingsFolder() can put another folder in its place; the
// standard location is asked for once, at the first call.
QString &settingsFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder;
}

// More than any settings file of this tool holds; a bigger one is not ours
// to rewrite.
constexpr qint64 largestFile = 1 << 20;

struct SettingsText
{
    // Absent and Unusable must stay apart: an absent file may be created, an unusable one must not
    // be overwritten.
    enum class State { Absent, Read, Unusable } state = State::Absent;
    QStringList lines;
};

// Only a regular file is ever opened, and without waiting: the check of the
// name comes first, so no FIFO or device is opened at all, and the check of
// what was opened catches a name that changed in between.
SettingsText readSettings(const QString &path)
{
    using State = SettingsText::State;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        // Taken before lstat() below, which may set errno anew. ENOTDIR means that a part of the
        // path is a file, so nothing can lie at this name either.
        const bool nothingThere = errno == ENOENT || errno == ENOTDIR;
        // A link to nothing may be a link to a device that is not there now.
        const bool danglingLink = ::lstat(name.constData(), &info) == 0;
        return {nothingThere && !danglingLink ? State::Absent : State::Unusable, {}};
    }
    if (!S_ISREG(info.st_mode))
        return {State::Unusable, {}};
    // O_NONBLOCK keeps the open from waiting should the name have become a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {State::Unusable, {}};
    QFile file;
    // Once file.open() succeeds, the file owns the descriptor and closes it; until then every way
    // out has to close it by hand.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {State::Unusable, {}};
    }
    // Asking for one byte more than allowed tells a file of exactly the largest size, which is
    // accepted, from a longer one.
    const QByteArray bytes = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > largestFile)
        return {State::Unusable, {}};
    // A final line break leaves an empty last piece, which is dropped: "a\nb\n" gives two lines,
    // and an empty file gives none. storeValue() adds the break again.
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return {State::Read, lines};
}

// The section a line opens, or nothing.
std::optional<QString> sectionOf(const QString &line)
{
    // "[ Verlauf ]" opens "Verlauf"; a lone "[" is too short to be a section.
    const QString text = line.trimmed();
    if (text.size() >= 2 && text.front() == u'[' && text.back() == u']')
        return text.mid(1, text.size() - 2).trimmed();
    return std::nullopt;
}

// Where the line "key=…" of the key lies, or -1; lines of other shapes are
// someone else's and stay as they are.
qsizetype lineOf(const QStringList &lines, const Key &key)
{
    // Empty until the first section line, so a key that stands above all sections does not match.
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> opened = sectionOf(lines[i])) {
            section = *opened;
            continue;
        }
        // The first equals sign divides key and value, so a value may hold more of them. At
        // position 0 there is no key, and the line is passed over.
        const qsizetype equals = lines[i].indexOf(u'=');
        if (equals > 0 && section == key.section && lines[i].left(equals).trimmed() == key.name)
            return i;
    }
    return -1;
}

QString valueOf(const QStringList &lines, const Key &key)
{
    // An empty text stands for both a missing line and an empty value; "Anzahl = 500" and the same
    // value in quotes both give 500.
    const qsizetype line = lineOf(lines, key);
    if (line < 0)
        return {};
    QString value = lines[line].mid(lines[line].indexOf(u'=') + 1).trimmed();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value;
}

void setValue(QStringList &lines, const Key &key, const QString &value)
{
    // The whole line is written anew, so spaces around the equals sign and quotes of the old line
    // go.
    const QString line = key.name + u'=' + value;
    if (const qsizetype at = lineOf(lines, key); at >= 0) {
        lines[at] = line;
        return;
    }
    // Behind the last line of its section, else in a section of its own.
    qsizetype end = -1;
    bool inSection = false;
    // Finds the last line with text in the section, counting its heading, so a section without
    // keys works too. With "[Verlauf]", "Anzahl=5", an empty line and "[Fenster]", end is 1 and
    // the new line goes in at 2, before the empty line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> opened = sectionOf(lines[i]))
            inSection = *opened == key.section;
        if (inSection && !lines[i].trimmed().isEmpty())
            end = i;
    }
    if (end >= 0) {
        lines.insert(end + 1, line);
        return;
    }
    // One empty line sets the new section apart, unless the file is empty or already ends in one.
    if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
        lines.append(QString());
    lines.append(u'[' + key.section + u']');
    lines.append(line);
}

#else

// A fresh object for each call, made in place at the caller, since QSettings cannot be copied.
QSettings userSettings()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("vesk01"),
                     QStringLiteral("vesk01"));
}

#endif

} // namespace

bool JobChoices::isOn(JobChoice choice) const
{
    switch (choice) {
    case JobChoice::BackupBeforeProgram:
        return backupBeforeProgram;
    case JobChoice::CheckAfterProgram:
        return checkAfterProgram;
    case JobChoice::RememberPort:
        return rememberPort;
    }
    // Reached only by a value outside the enum.
    return false;
}

#ifdef Q_OS_UNIX

JobChoices JobChoices::load()
{
    const SettingsText text = readSettings(settingsFilePath());
    JobChoices choices;
    // The user's limit is unknown here. The default could be smaller and cost events, whereas with
    // the largest int History::trim() finds nothing to delete.
    if (text.state == SettingsText::State::Unusable) {
        choices.historyLimit = std::numeric_limits<int>::max();
        choices.kept = false;
        return choices;
    }
    choices.backupBeforeProgram =
        isTrue(valueOf(text.lines, keyOf(JobChoice::BackupBeforeProgram)));
    choices.checkAfterProgram = isTrue(valueOf(text.lines, keyOf(JobChoice::CheckAfterProgram)));
    choices.rememberPort = isTrue(valueOf(text.lines, keyOf(JobChoice::RememberPort)));
    choices.historyLimit = limitOf(valueOf(text.lines, historyLimitKey));
    return choices;
}

namespace {

ChoiceStored storeValue(const Key &key, const QString &value)
{
    const QString path = settingsFilePath();
    // Read afresh for each store, so changes made to other lines since the last load are carried
    // over.
    SettingsText text = readSettings(path);
    if (text.state == SettingsText::State::Unusable)
        return ChoiceStored::NotKept;
    setValue(text.lines, key, value);
    const QByteArray bytes = text.lines.join(u'\n').toUtf8() + '\n';
    // The folder has to exist before the file can be put there; when it cannot be made, the
    // replacement is not tried and the result is Failed.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && rt1::replaceFile(path, bytes)
               ? ChoiceStored::Stored
               : ChoiceStored::Failed;
}

} // namespace

ChoiceStored storeJobChoice(JobChoice choice, bool on)
{
    return storeValue(keyOf(choice), truthText(on));
}

QString loadStoredText(StoredText which)
{
    const SettingsText text = readSettings(settingsFilePath());
    // An absent file, an unusable one and a missing key all give an empty text; the caller cannot
    // tell them apart.
    return text.state == SettingsText::State::Read ? valueOf(text.lines, keyOf(which)) : QString();
}

ChoiceStored storeText(StoredText text, const QString &value)
{
    return storeValue(keyOf(text), value);
}

QString settingsFilePath()
{
    return settingsFolder() + QStringLiteral("/vesk01/vesk01.conf");
}

void setSettingsFolder(const QString &folder)
{
    // Both are set so that code here and any QSettings made later look in the same folder. What
    // was loaded before stays as it is, so this belongs before the first load.
    settingsFolder() = folder;
    QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder);
}

#else

// The registry holds no FIFO and no link: QSettings does it all.
JobChoices JobChoices::load()
{
    // One object serves all the values of this load.
    const QSettings settings = userSettings();
    const auto on = [&settings](JobChoice choice) {
        return isTrue(settings.value(keyOf(choice).path()).toString());
    };
    JobChoices choices;
    choices.backupBeforeProgram = on(JobChoice::BackupBeforeProgram);
    choices.checkAfterProgram = on(JobChoice::CheckAfterProgram);
    choices.rememberPort = on(JobChoice::RememberPort);
    choices.historyLimit = limitOf(settings.value(historyLimitKey.path()).toString());
    return choices;
}

namespace {

ChoiceStored storeValue(const Key &key, const QString &value)
{
    QSettings settings = userSettings();
    settings.setValue(key.path(), value);
    // setValue() alone only changes the value in memory; status() can tell of a failed write only
    // after sync().
    settings.sync();
    return settings.status() == QSettings::NoError ? ChoiceStored::Stored : ChoiceStored::Failed;
}

} // namespace

ChoiceStored storeJobChoice(JobChoice choice, bool on)
{
    return storeValue(keyOf(choice), truthText(on));
}

QString loadStoredText(StoredText text)
{
    return userSettings().value(keyOf(text).path()).toString();
}

ChoiceStored storeText(StoredText text, const QString &value)
{
    return storeValue(keyOf(text), value);
}

QString settingsFilePath()
{
    return userSettings().fileName();
}

void setSettingsFolder(const QString &folder)
{
    // Qt applies the path only to objects made after this call. userSettings() makes a new one
    // each time, so no older object has to be renewed.
    QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder);
}

#endif

} // namespace vesk
