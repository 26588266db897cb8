// The commands that speak of settings: show, diff, set, and the compare
// lines of program and verify. All of them read the model's field table.
#include "commands.h"

#include "console.h"
#include "devicejob.h"
#include "exitcode.h"
#include "files/rt1io.h"
#include "jobrunner.h"
#include "model/configdocument.h"
#include "model/entry.h"
#include "model/fieldtable.h"
#include "model/imagecompare.h"
#include "report.h"
#include "windowfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace vesk::cli {

namespace {

bool unnamed(const Field &field)
{
    return field.editor == Editor::None && field.compared && field.mask == 0xFF && field.width == 1;
}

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
std::variant<QList<ConfigImage>, int> loadSources(const QStringList &specs)
{
    QList<ConfigImage> images(specs.size());
    std::vector<std::unique_ptr<DeviceJob>> jobs;
    std::vector<int> jobIndex;
    for (int i = 0; i < specs.size(); ++i) {
        if (!isFileSource(specs[i])) {
            jobs.push_back(std::make_unique<DeviceJob>(specs[i], DeviceJob::Task::Read));
            jobIndex.push_back(i);
            continue;
        }
        const rt1::FileResult<rt1::FileContent> file = rt1::load(specs[i]);
        if (!file) {
            Console::instance().error(fileProblem(specs[i], file.error()));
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

QJsonObject fieldJson(const Field &field, const ConfigImage &image)
{
    return {{QStringLiteral("key"), field.key},
            {QStringLiteral("name"), field.name},
            {QStringLiteral("offset"), field.offset},
            {QStringLiteral("width"), field.width},
            {QStringLiteral("mask"), field.mask},
            {QStringLiteral("unit"), unitText(field.unit)},
            {QStringLiteral("value"), field.value(image)},
            {QStringLiteral("words"), field.words(image)}};
}

// --- set: the window's entry operations, by the editor of a field.

bool isFlag(const QString &text, bool &value)
{
    static const QStringList yes{"1", "ja", "yes", "true", "on"};
    static const QStringList no{"0", "nein", "no", "false", "off"};
    if (yes.contains(text, Qt::CaseInsensitive))
        value = true;
    else if (no.contains(text, Qt::CaseInsensitive))
        value = false;
    else
        return false;
    return true;
}

// A choice given by its number or by the words show prints for it.
std::optional<int> choice(const Field &field, const QString &text, int count)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number >= 0 && number < count ? std::optional<int>(number) : std::nullopt;
    ConfigImage scratch;
    const int shift = std::countr_zero(field.mask);
    for (int value = 0; value < count; ++value) {
        scratch.set(field.offset, value << shift);
        if (field.words(scratch).compare(text, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

struct Applied
{
    bool ok = true;
    QString problem; // a usage problem when not ok
    bool corrected = false;
};

// The window's operation for the field's control, on the window's document.
Applied apply(ConfigDocument &document, const Field &field, const QString &text)
{
    switch (field.editor) {
    case Editor::Number: {
        const Checked checked = document.commit(field, text);
        if (!checked.converted)
            return {false, QStringLiteral("%1: \"%2\" is no number").arg(field.key, text)};
        return {true, {}, checked.beep};
    }
    case Editor::LinkBit: {
        bool value = false;
        if (!isFlag(text, value))
            return {false, QStringLiteral("%1: \"%2\" is neither 1 nor 0").arg(field.key, text)};
        document.setLinkOption(field.mask, value);
        return {};
    }
    case Editor::RelayBehaviour: {
        const std::optional<int> item = choice(field, text, 4);
        if (!item)
            return {false,
                    QStringLiteral("%1: \"%2\" is no behaviour from 0 to 3").arg(field.key, text)};
        document.setRelayBehaviour(field.offset, relayBehaviourItem(quint8(*item)));
        return {};
    }
    case Editor::RelayBit: {
        const std::optional<int> bit = choice(field, text, 2);
        if (!bit)
            return {false, QStringLiteral("%1: \"%2\" is neither 1 nor 0").arg(field.key, text)};
        document.applyRelayButton(field, *bit == 1, true);
        return {};
    }
    case Editor::Mode:
        if (text.compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("Normalbetrieb"), Qt::CaseInsensitive) == 0)
            document.modeNormal();
        else if (text.compare(QLatin1String("broadcast"), Qt::CaseInsensitive) == 0 ||
                 text.compare(QLatin1String("Broadcastbetrieb"), Qt::CaseInsensitive) == 0)
            document.modeBroadcast();
        else
            return {
                false,
                QStringLiteral("%1: \"%2\" is neither normal nor broadcast").arg(field.key, text)};
        return {};
    case Editor::None:
        break;
    }
    return {false,
            QStringLiteral("%1 cannot be set: the window has no entry for it").arg(field.key)};
}

} // namespace

QStringList deviceDifferences(const ConfigImage &image, const ConfigImage &device)
{
    QStringList lines;
    for (const Difference &difference : compareImages(asProgrammed(image), device))
        lines.append(differenceLine(difference, QStringLiteral("file"), QStringLiteral("device")));
    return lines;
}

int showCommand(const Invocation &call)
{
    const auto loaded = loadSources(call.sources);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    const ConfigImage &image = std::get<QList<ConfigImage>>(loaded).front();
    Console &console = Console::instance();
    if (call.json) {
        QJsonArray fields;
        for (const Field &field : fieldTable())
            fields.append(fieldJson(field, image));
        const QJsonObject root{{QStringLiteral("source"), call.sources.front()},
                               {QStringLiteral("fields"), fields}};
        console.outBytes(QJsonDocument(root).toJson(QJsonDocument::Indented));
        return Success;
    }
    // Bytes without a meaning only when they hold something.
    QList<const Field *> shown;
    qsizetype nameWidth = 0;
    qsizetype wordsWidth = 0;
    for (const Field &field : fieldTable()) {
        if (unnamed(field) && field.value(image) == 0)
            continue;
        shown.append(&field);
        nameWidth = std::max(nameWidth, field.name.size());
        wordsWidth = std::max(wordsWidth, field.words(image).size());
    }
    for (const Field *field : shown)
        console.out(QStringLiteral("%1  %2  %3")
                        .arg(field->name.leftJustified(nameWidth),
                             field->words(image).leftJustified(wordsWidth), field->key)
                        .trimmed());
    return Success;
}

int diffCommand(const Invocation &call)
{
    const auto loaded = loadSources(call.sources);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    const QList<ConfigImage> &images = std::get<QList<ConfigImage>>(loaded);
    const QList<Difference> differences = compareImages(images[0], images[1]);
    for (const Difference &difference : differences)
        Console::instance().out(differenceLine(difference, call.sources[0], call.sources[1]));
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
        if (applied.corrected)
            console.error(QStringLiteral("warning: %1=%2 is out of bounds; set to %3")
                              .arg(key, text)
                              .arg(field->value(document.image())));
    }
    if (!rt1::save(call.output, windowFile(document.image(), file->portName))) {
        console.error(QStringLiteral("%1: cannot be written").arg(call.output));
        return FileFailed;
    }
    return Success;
}

} // namespace vesk::cli
