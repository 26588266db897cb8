// The commands that speak of settings: show, diff, set, and the compare
// lines of program and verify. All of them read the model's field table.
#include "commands.h"

#include "console.h"
#include "devicejob.h"
#include "exitcode.h"
#include "fieldforms.h"
#include "files/rt1io.h"
#include "jobrunner.h"
#include "model/configdocument.h"
#include "model/entry.h"
#include "model/fieldtable.h"
#include "model/fingerprint.h"
#include "model/imagecompare.h"
#include "report.h"
#include "shownname.h"
#include "windowfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace vesk::cli {

namespace {

QString differenceLine(const Difference &difference, const QString &leftLabel,
                       const QString &rightLabel)
{
    return QStringLiteral("%1 (%2): %3 %4, %5 %6")
        .arg(difference.field->name, difference.field->key, leftLabel, difference.left, rightLabel,
             difference.right);
}

// A source is a file when a regular file of that name exists or the name
// ends in .rt1; anything else, a device node included, is a port.
bool isFileSource(const QString &source)
{
    return QFileInfo(source).isFile() ||
           source.endsWith(QLatin1String(".rt1"), Qt::CaseInsensitive);
}

// The images of the sources, files loaded and ports read all at once; or
// the exit status of the first that failed.
std::variant<QList<ConfigImage>, int> loadSources(const QStringList &sources)
{
    QList<ConfigImage> images(sources.size());
    std::vector<std::unique_ptr<DeviceJob>> jobs;
    std::vector<int> jobIndex;
    for (int i = 0; i < sources.size(); ++i) {
        if (!isFileSource(sources[i])) {
            jobs.push_back(std::make_unique<DeviceJob>(sources[i], DeviceJob::Task::Read));
            jobIndex.push_back(i);
            continue;
        }
        const rt1::FileResult<rt1::FileContent> file = rt1::load(sources[i]);
        if (!file) {
            Console::instance().error(fileProblem(sources[i], file.error()));
            return FileFailed;
        }
        images[i] = file->image;
    }
    QList<DeviceJob *> running;
    for (const auto &job : jobs)
        running.append(job.get());
    runJobs(running);
    for (size_t j = 0; j < jobs.size(); ++j) {
        if (jobs[j]->outcome() != DeviceJob::Outcome::Done) {
            Console::instance().error(jobs[j]->failure());
            return TransferFailed;
        }
        images[jobIndex[j]] = *jobs[j]->device();
    }
    return images;
}

// The words show gives a setting; with `asProgrammed` the image is a file's
// as a program transfer sends it, and the settings it fixes say so.
QString shownWords(const Field &field, const ConfigImage &image, bool asProgrammed)
{
    const QString words = field.words(image);
    return asProgrammed && fixedByProgramming(field.offset)
               ? words + QStringLiteral(" (set by programming)")
               : words;
}

// The lines of show: name, words and key in columns within a terminal's 80
// columns; a setting whose name or words do not fit gives two lines, the
// name and key, then the words indented.
QStringList settingLines(const QList<const Field *> &fields, const ConfigImage &image,
                         bool asProgrammed)
{
    constexpr qsizetype Width = 80;
    constexpr qsizetype Gap = 2;
    constexpr qsizetype LeastWordsRoom = 20;
    qsizetype keyWidth = 0;
    for (const Field &field : fieldTable())
        keyWidth = std::max(keyWidth, field.key.size());
    const qsizetype nameRoom = Width - keyWidth - LeastWordsRoom - 2 * Gap;
    qsizetype nameWidth = 0;
    for (const Field *field : fields)
        if (field->name.size() <= nameRoom)
            nameWidth = std::max(nameWidth, field->name.size());
    const qsizetype wordsRoom = Width - nameWidth - keyWidth - 2 * Gap;
    qsizetype wordsWidth = 0;
    for (const Field *field : fields) {
        const qsizetype length = shownWords(*field, image, asProgrammed).size();
        if (field->name.size() <= nameWidth && length <= wordsRoom)
            wordsWidth = std::max(wordsWidth, length);
    }

    const QString gap(Gap, QLatin1Char(' '));
    QStringList lines;
    for (const Field *field : fields) {
        const QString words = shownWords(*field, image, asProgrammed);
        if (field->name.size() <= nameWidth && words.size() <= wordsWidth) {
            lines.append((field->name.leftJustified(nameWidth) + gap +
                          words.leftJustified(wordsWidth) + gap + field->key)
                             .trimmed());
        } else {
            lines.append(field->name + gap + field->key);
            lines.append(QString(2 * Gap, QLatin1Char(' ')) + words);
        }
    }
    return lines;
}

QJsonObject fieldJson(const Field &field, const ConfigImage &image, bool asProgrammed)
{
    return {
        {QStringLiteral("key"), field.key},
        {QStringLiteral("name"), field.name},
        {QStringLiteral("offset"), field.offset},
        {QStringLiteral("width"), field.width},
        {QStringLiteral("mask"), field.mask},
        {QStringLiteral("unit"), unitText(field.unit)},
        {QStringLiteral("value"), field.value(image)},
        {QStringLiteral("words"), field.words(image)},
        {QStringLiteral("set_by_programming"), asProgrammed && fixedByProgramming(field.offset)}};
}

// Two sources compare as they would meet on a device: a file against a port
// as the program transfer sends the file, two files or two ports as they are.
void asTheyMeet(QList<ConfigImage> &images, const QStringList &sources)
{
    const bool file0 = isFileSource(sources[0]);
    if (file0 == isFileSource(sources[1]))
        return;
    ConfigImage &file = images[file0 ? 0 : 1];
    file = asProgrammed(file);
}

// --- set: the window's entry operations, by the editor of a field. A value
// is written as show writes it, or as the raw count after "raw:"; the plain
// numbers and English words of earlier versions stay accepted.

// A count in any form the window's edits take, within 0 to max.
std::optional<int> rawCount(QStringView text, int max)
{
    const Checked checked = checkin(max, text);
    return checked.converted && !checked.beep ? std::optional<int>(int(checked.value))
                                              : std::nullopt;
}

// A choice by the words show prints for it, "raw:" and its number, or an
// alias of earlier versions.
std::optional<int> choice(const Field &field, const QString &text, const QStringList &aliases = {})
{
    const int count = choiceCount(field);
    if (text.startsWith(rawPrefix))
        return rawCount(QStringView(text).mid(rawPrefix.size()), count - 1);
    for (int value = 0; value < count; ++value) {
        if (folded(choiceWords(field, value)) == folded(text))
            return value;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number >= 0 && number < count ? std::optional<int>(number) : std::nullopt;
    const qsizetype alias = aliases.indexOf(text.toLower());
    return alias >= 0 ? std::optional<int>(int(alias % count)) : std::nullopt;
}

// Flags of earlier versions: "no", "false", "off" are 0; "yes", "true", "on" 1.
const QStringList flagAliases{"no", "yes", "false", "true", "off", "on"};

// The number text a number field's value stands for, for checkin: the
// count after "raw:", the amount in the field's unit as show writes it, or
// for a field without a unit the number itself.
std::optional<QString> numberText(const Field &field, const ConfigImage &image, const QString &text)
{
    if (text.startsWith(rawPrefix))
        return text.mid(rawPrefix.size());
    if (field.unit == Unit::None)
        return text;
    if (const std::optional<qint64> count = field.countOfAmount(image, text))
        return QString::number(*count);
    return std::nullopt;
}

// "Broadcastbetrieb, 5 Wiederholungen" (folded, the comma a point): the
// digits of the repetitions, empty when the text names the mode alone.
std::optional<QString> broadcastRepetitions(const QString &text)
{
    static const QRegularExpression words(
        QStringLiteral("^broadcastbetrieb(?:\\.([0-9]+)wiederholung(?:en)?)?$"));
    const QRegularExpressionMatch match = words.match(folded(text));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

struct Applied
{
    bool ok = true;
    QString problem; // a usage problem when not ok
    bool corrected = false;
};

// What a refused value should have looked like: the forms the field takes,
// as keys lists them.
Applied refused(const Field &field, const QString &text)
{
    const QString unitNote = field.unit == Unit::None
                                 ? QString()
                                 : QStringLiteral(" (the blank before the unit may go)");
    return {false,
            QStringLiteral("%1: \"%2\" is not taken; write one of: %3%4; see vesk01-cli "
                           "keys")
                .arg(field.key, text, acceptedForms(field).join(QLatin1String(" | ")), unitNote)};
}

// The window's operation for the field's control, on the window's document.
Applied apply(ConfigDocument &document, const Field &field, const QString &text)
{
    const ConfigImage &image = document.image();
    switch (field.editor) {
    case Editor::Number: {
        const std::optional<QString> number = numberText(field, image, text);
        if (!number)
            return refused(field, text);
        const Checked checked = document.commit(field, *number);
        if (!checked.converted)
            return refused(field, text);
        return {true, {}, checked.beep};
    }
    case Editor::LinkBit: {
        const std::optional<int> value = choice(field, text, flagAliases);
        if (!value)
            return refused(field, text);
        document.setLinkOption(field.mask, *value == 1);
        return {};
    }
    case Editor::RelayBehaviour: {
        const std::optional<int> item = choice(field, text);
        if (!item)
            return refused(field, text);
        document.setRelayBehaviour(field.offset, relayBehaviourItem(quint8(*item)));
        return {};
    }
    case Editor::RelayBit: {
        const std::optional<int> bit = choice(field, text);
        if (!bit)
            return refused(field, text);
        document.applyRelayButton(field, *bit == 1, true);
        return {};
    }
    case Editor::Mode: {
        const Field &repetitions = *findField(u"repetitions");
        // As the window's mode buttons: an operation runs only when its
        // button becomes checked, so a file in broadcast mode keeps its relay
        // bytes when it is set to broadcast mode again.
        const auto broadcast = [&document] {
            if (!document.modeShown().broadcast)
                document.modeBroadcast();
        };
        if (text.startsWith(rawPrefix)) {
            // The repetitions byte itself: 0 is normal mode.
            const Checked checked = document.commit(repetitions, text.mid(rawPrefix.size()));
            if (!checked.converted)
                return refused(field, text);
            return {true, {}, checked.beep};
        } else if (folded(text) == u"normalbetrieb" || folded(text) == u"normal") {
            document.modeNormal();
        } else if (const std::optional<QString> count = broadcastRepetitions(text)) {
            const Checked checked = checkin(repetitions.bound(), *count);
            if (!checked.converted && !count->isEmpty())
                return refused(field, text);
            broadcast();
            // No repetitions would be normal mode: broadcast keeps the count it starts with.
            if (count->isEmpty() || checked.value == 0)
                return {true, {}, !count->isEmpty()};
            (void)document.commit(repetitions, *count);
            return {true, {}, checked.beep};
        } else if (folded(text) == u"broadcast") {
            broadcast();
        } else {
            return refused(field, text);
        }
        return {};
    }
    case Editor::None:
        break;
    }
    return {false,
            QStringLiteral("%1 cannot be set: the window has no entry for it").arg(field.key)};
}

// A setting as an assignment of set left it.
struct Assigned
{
    const Field *field;
    QString assignment;
    QString stored; // its words then
};

bool sharesBits(const Field &a, const Field &b)
{
    return a.offset < b.offset + b.width && b.offset < a.offset + a.width && (a.mask & b.mask);
}

// The warnings for earlier assignments whose setting the one just applied
// changed (broadcast clears the relays, the report interval sets the repeat
// count, a timer unit changes what a timer's count means). An earlier
// assignment of the same bits is overwritten as the user asked, and
// dropped; each other is warned about once.
QStringList changedByLater(std::vector<Assigned> &assigned, const Field &field,
                           const QString &assignment, const ConfigImage &image)
{
    QStringList warnings;
    std::erase_if(assigned, [&](const Assigned &earlier) {
        if (sharesBits(*earlier.field, field))
            return true;
        const QString now = earlier.field->words(image);
        if (now == earlier.stored)
            return false;
        warnings.append(QStringLiteral("warning: %1 is changed by %2; stored: %3")
                            .arg(earlier.assignment, assignment, now));
        return true;
    });
    return warnings;
}

} // namespace

Taken takeValue(ConfigDocument &document, const Field &field, const QString &text)
{
    const Applied applied = apply(document, field, text);
    return !applied.ok ? Taken::Refused : applied.corrected ? Taken::Corrected : Taken::AsWritten;
}

QStringList deviceDifferences(const ConfigImage &image, const ConfigImage &device)
{
    QStringList lines;
    for (const Difference &difference : compareImages(asProgrammed(image), device))
        lines.append(differenceLine(difference, QStringLiteral("file"), QStringLiteral("device")));
    return lines;
}

// A file is shown as a device will hold it once programmed.
int showCommand(const Invocation &call)
{
    const auto loaded = loadSources(call.sources);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    const bool programmed = isFileSource(call.sources.front());
    const ConfigImage loadedImage = std::get<QList<ConfigImage>>(loaded).front();
    const ConfigImage image = programmed ? asProgrammed(loadedImage) : loadedImage;
    Console &console = Console::instance();
    if (call.json) {
        QJsonArray fields;
        for (const Field &field : fieldTable())
            fields.append(fieldJson(field, image, programmed));
        const QJsonObject root{{QStringLiteral("source"), call.sources.front()},
                               {QStringLiteral("fingerprint"), fingerprint(image)},
                               {QStringLiteral("fields"), fields}};
        console.outBytes(QJsonDocument(root).toJson(QJsonDocument::Indented));
        return Success;
    }
    QList<const Field *> shown;
    for (const Field &field : fieldTable())
        if (!field.carriesNoMeaning() ||
            field.value(image) != 0) // bytes without a meaning only when set
            shown.append(&field);
    for (const QString &line : settingLines(shown, image, programmed))
        console.out(line);
    console.out(QStringLiteral("fingerprint: ") + fingerprint(image));
    return Success;
}

int diffCommand(const Invocation &call)
{
    auto loaded = loadSources(call.sources);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    QList<ConfigImage> &images = std::get<QList<ConfigImage>>(loaded);
    asTheyMeet(images, call.sources);
    const QList<Difference> differences = compareImages(images[0], images[1]);
    for (const Difference &difference : differences)
        Console::instance().out(
            differenceLine(difference, shownFile(call.sources[0]), shownFile(call.sources[1])));
    return differences.isEmpty() ? Success : Differences;
}

int setCommand(const Invocation &call)
{
    Console &console = Console::instance();
    const rt1::FileResult<rt1::FileContent> file = rt1::load(call.file);
    if (!file) {
        console.error(fileProblem(call.file, file.error()));
        return FileFailed;
    }
    // As the window after loading the file: each setting then goes through
    // the operation of its control, and the document settles the mode shown
    // and the version stamp after each, as for the window.
    ConfigDocument document;
    document.replace(file->image);
    std::vector<Assigned> assigned;
    for (const QString &assignment : call.assignments) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        const QString key = assignment.left(equals);
        const QString text = assignment.mid(equals + 1);
        const Field *field = findField(key);
        if (!field) {
            console.error(QStringLiteral("vesk01-cli: no setting has the key \"%1\"").arg(key));
            return UsageError;
        }
        const Applied applied = apply(document, *field, text);
        if (!applied.ok) {
            console.error(QStringLiteral("vesk01-cli: %1").arg(applied.problem));
            return UsageError;
        }
        const QString stored = field->words(document.image());
        if (applied.corrected)
            console.error(
                QStringLiteral("warning: %1 is out of bounds; set to %2").arg(assignment, stored));
        for (const QString &line : changedByLater(assigned, *field, assignment, document.image()))
            console.error(line);
        assigned.push_back({field, assignment, stored});
    }
    if (!rt1::save(call.output, windowFile(document.image(), file->portName))) {
        console.error(notWritten(call.output));
        return FileFailed;
    }
    return Success;
}

} // namespace vesk::cli
