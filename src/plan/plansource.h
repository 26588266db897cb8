#pragma once

#include "files/rt1format.h"
#include "model/configimage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk::plan {

// One device of a plan: the file it comes from and its image.
struct Device
{
    QString path;
    ConfigImage image;
};

// The devices of one radio link.
using System = QList<Device>;

// A file of the plan that did not load.
struct SourceProblem
{
    QString path;
    rt1::FileError error;
};

struct LoadedSystem
{
    System devices;
    QList<SourceProblem> problems;
    QStringList emptyFolders; // folders named that hold no .rt1 file
};

// The .rt1 files that the paths name: a file as it is, a folder by the .rt1
// files directly in it, in the order of their names; a file named again
// (also through a folder) only once.
QStringList planFiles(const QStringList &paths, QStringList *emptyFolders = nullptr);

// Loads every file of planFiles(paths).
LoadedSystem loadSystem(const QStringList &paths);

} // namespace vesk::plan
