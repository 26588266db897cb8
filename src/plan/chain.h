#pragma once

#include "files/rt1parser.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vesk::plan {

// The three addresses of one device of a chain.
struct ChainAddresses
{
    int source; // A
    int own;    // B
    int target; // C

    friend bool operator==(const ChainAddresses &, const ChainAddresses &) = default;
};

// The addresses of a chain of count devices: device k (from 0) receives from
// first + k, is reached at first + k + 1 and sends to first + k + 2, so each
// device's target is the next one's own address and its own address the
// next one's source. Nothing when an address would pass 255.
std::optional<QList<ChainAddresses>> chainAddresses(int count, int first);

// The highest address such a chain uses.
constexpr int chainTop(int count, int first)
{
    return first + count + 1;
}

// The file the window saves after loading the template and typing the
// device's three addresses: every other setting and the port line from the
// template.
QStringList chainFile(const rt1::FileContent &templateFile, const ChainAddresses &addresses);

// Where the files of a chain of count devices go in folder: site-01.rt1 and
// on, with as many digits as the count needs, so that they list in order.
QStringList chainPaths(const QString &folder, int count);

// The paths that name something already, a dangling link included: writing
// there would replace it.
QStringList takenPaths(const QStringList &paths);

// The site files in folder (site-, digits, .rt1, as a plan check of the
// folder takes them) that chainPaths(folder, count) does not name: sites of
// an earlier plan, which a check and programming of the folder would take
// as devices of this one.
QStringList staleSites(const QString &folder, int count);

// What stopped writing a chain's files: the folder that could not be made,
// the file that could not be written, or the earlier site that could not be
// removed; empty when all were done.
struct ChainWriteFailure
{
    enum class Kind { None, Folder, File, Removal };
    Kind kind = Kind::None;
    QString path;
};

// Makes folder when it is missing, writes chainFile() of each device of
// chain to its chainPaths() name, in order, replacing what is there, and
// then removes the files of stale (staleSites() as the user confirmed
// them). Writes nothing outside folder: a symbolic link at a site's name is
// itself replaced or removed, never what it points to.
ChainWriteFailure writeChain(const rt1::FileContent &templateFile,
                             const QList<ChainAddresses> &chain, const QString &folder,
                             const QStringList &stale = {});

} // namespace vesk::plan
