/*
 * Gathers what a sheet shows: device pages with their file's hash, the settings in words and a
 * plan's findings. loadPage() serves files on disk, windowPage() the image being edited, and
 * planSheet() runs the check over finished pages. settingLines() and carriedBytes() both walk the
 * field table and divide it by withoutMeaning(), so no field turns up in both.
 */
#include "sheet.h"

#include "files/rt1io.h"
#include "findingtexts.h"
#include "model/configdocument.h"
#include "plan/planrules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vesk::sheet {

namespace {

// A byte that only the field table's completion names.
bool withoutMeaning(const Field &field)
{
    // A field with a narrower mask fails this test, so spare bits stay with settingLines().
    return field.editor == Editor::None && field.compared && field.mask == 0xFF && field.width == 1;
}

} // namespace

// Of the whole file, not only of the part a load reads.
std::optional<QByteArray> fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file's error state is asked as well, since a failed read can otherwise pass for the end
    // of the file.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return hash.result();
}

QString DevicePage::site() const
{
    return QFileInfo(path).fileName();
}

rt1::FileResult<DevicePage> loadPage(const QString &path)
{
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file)
        return file.error();
    // This opens the file a second time after the load, so it can fail even though the load
    // succeeded.
    std::optional<QByteArray> sha256 = fileSha256(path);
    if (!sha256)
        return rt1::FileError{rt1::FileError::Kind::Unreadable};
    return DevicePage{path, file->image, std::move(sha256)};
}

DevicePage windowPage(const QString &path, const ConfigImage &image, const QString &port)
{
    DevicePage page{path, image, std::nullopt};
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    // A file that is missing or does not load leaves the hash unset, as does a different port.
    if (!file || file->portName != port)
        return page;
    // The window stamps its version into what it loads.
    ConfigDocument loaded;
    loaded.replace(file->image);
    // Comparing file->image directly would make an unchanged file count as unsaved whenever its
    // stamp differs from this program's.
    if (loaded.image() == image)
        page.sha256 = fileSha256(path);
    return page;
}

Sheet planSheet(const QList<DevicePage> &devices, const QDate &date)
{
    plan::System system;
    // Entries go in page order, under the file name in place of the path, so the findings' indexes
    // fit and their lines stay short. As only one system is checked, AddressInTwoSystems cannot
    // occur here.
    for (const DevicePage &device : devices)
        system.append({device.site(), device.image});
    return {date, devices, true, findingTexts(plan::checkSystems({system}), system)};
}

QList<SettingLine> settingLines(const ConfigImage &image)
{
    QList<SettingLine> lines;
    for (const Field &field : fieldTable()) {
        // The repetitions are in the mode's words, the versions on a line of their own.
        if (!field.compared || withoutMeaning(field))
            continue;
        if (field.editor != Editor::None || field.value(image) != 0)
            lines.append({field.name, field.words(image)});
    }
    return lines;
}

QStringList carriedBytes(const ConfigImage &image)
{
    QStringList bytes;
    for (const Field &field : fieldTable()) {
        if (withoutMeaning(field) && field.value(image) != 0)
            bytes.append(QStringLiteral("%1 = %2").arg(field.offset).arg(field.words(image)));
    }
    return bytes;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString hashText(const std::optional<QByteArray> &sha256)
{
    // The raw 32 bytes become 64 hexadecimal digits.
    return sha256 ? QString::fromLatin1(sha256->toHex()) : QStringLiteral("nicht gespeichert");
}

} // namespace vesk::sheet
