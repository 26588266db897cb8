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
    // False when the image is not what the file holds (the window's unsaved image).
    bool saved = true;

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

// A file's page, or why it did not load.
rt1::FileResult<DevicePage> loadPage(const QString &path);

// The page of the window's image; it is saved when the file on disk holds
// exactly this image and port (saved or loaded and not changed since).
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
// every one that the window edits, and spare bits when they are set. The
// system parameters are those a program transfer writes, marked so.
// Bytes without a meaning are left to carriedBytes().
QList<SettingLine> settingLines(const ConfigImage &image);

// The bytes without a meaning that hold something, by offset: "17 = 3".
QStringList carriedBytes(const ConfigImage &image);

// "16.12.2026"
QString dateText(const QDate &date);

} // namespace vesk::sheet
