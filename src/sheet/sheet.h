#pragma once

#include "files/rt1format.h"
#include "model/configimage.h"
#include "model/fieldtable.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk::sheet {

// One device's page: the file it comes from and the image it holds.
struct DevicePage
{
    QString path; // as named; its file name is the site
    ConfigImage image;
    // The SHA-256 of the file's bytes on disk; none when the image is not
    // what the file holds (the window's unsaved image).
    std::optional<QByteArray> sha256;

    QString site() const;
};

// What a sheet shows: a page per device, after an overview page for a plan
// (more than one when the plan is long).
struct Sheet
{
    QDate date;
    QList<DevicePage> devices;
    bool overview = false; // a plan: its devices in order and its findings first
    QStringList findings;  // the plan's findings in words
};

// The SHA-256 of the whole file at path, or nothing when it cannot be read.
std::optional<QByteArray> fileSha256(const QString &path);

// A file's page, or why it did not load.
rt1::FileResult<DevicePage> loadPage(const QString &path);

// The page of the window's image. The file's hash is shown only when the
// file on disk holds exactly this image and port (saved or loaded and not
// changed since); otherwise the sheet says that the image is not saved.
DevicePage windowPage(const QString &path, const ConfigImage &image, const QString &port);

// A plan's sheet: the overview with the findings of its check, then its
// devices in the plan's order.
Sheet planSheet(const QList<DevicePage> &devices, const QDate &date);

// A setting's line on a device's page.
struct SettingLine
{
    QString name;
    QString words;
};

// The settings as the compare words them, in the order of the field table:
// every one that the window edits, and spare bits when they are set.
// Bytes without a meaning are left to carriedBytes().
QList<SettingLine> settingLines(const ConfigImage &image);

// The bytes without a meaning that hold something, by offset: "17 = 3".
QStringList carriedBytes(const ConfigImage &image);

// "16.12.2026"
QString dateText(const QDate &date);
// The hash in hexadecimal, or that the image is not saved.
QString hashText(const std::optional<QByteArray> &sha256);

} // namespace vesk::sheet
