/*
 * Plans a chain of devices and writes it out as one site file each. chainAddresses() numbers the
 * devices, chainFile() puts each triple into a copy of the template, and chainPaths() names the
 * results. takenPaths() and staleSites() only look at the disk, so a caller can ask about replaced
 * and leftover files before writeChain() changes anything. writeChain() pairs addresses and paths
 * by index and stops at the first failure.
 */
#include "chain.h"

#include "files/buildfile.h"
#include "files/rt1io.h"
#include "model/configdocument.h"
#include "model/fieldtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vesk::plan {

std::optional<QList<ChainAddresses>> chainAddresses(int count, int first)
{
    // For first 10 and count 3 the triples are 10/11/12, 11/12/13 and 12/13/14, with the top at 10
    // + 3 + 1 = 14. From address 0, 254 devices are the most that fit.
    if (count < 0 || first < 0 || chainTop(count, first) > 255)
        return std::nullopt;
    QList<ChainAddresses> chain;
    for (int k = 0; k < count; ++k)
        chain.append({first + k, first + k + 1, first + k + 2});
    return chain;
}

QStringList chainFile(const rt1::FileContent &templateFile, const ChainAddresses &addresses)
{
    ConfigDocument document;
    document.replace(templateFile.image);
    // In the order of the window's address fields.
    const std::pair<QStringView, int> typed[] = {{u"Adr_self", addresses.own},
                                                 {u"Adr_fremd1", addresses.target},
                                                 {u"AdrRx", addresses.source}};
    // Each control name must exist in the field table: fieldOfControl() gives nullptr for an
    // unknown one, and the result is dereferenced unchecked.
    for (const auto &[control, value] : typed)
        document.commit(*fieldOfControl(control), QString::number(value));
    const ConfigImage &image = document.image();
    return rt1::BuildFile(image, templateFile.portName, image.firmwareText());
}

QStringList chainPaths(const QString &folder, int count)
{
    const QDir dir(folder);
    // At least two digits: 5 devices give site-01 to site-05, 100 give site-001 to site-100.
    const int digits = std::max(2, int(QString::number(count).size()));
    QStringList paths;
    for (int k = 1; k <= count; ++k)
        paths.append(
            dir.filePath(QStringLiteral("site-%1.rt1").arg(k, digits, 10, QLatin1Char('0'))));
    return paths;
}

QStringList takenPaths(const QStringList &paths)
{
    QStringList taken;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // exists() follows a link and is false when its target is missing, so isSymLink() is
        // needed to catch a dangling one.
        if (info.exists() || info.isSymLink())
            taken.append(path);
    }
    return taken;
}

QStringList staleSites(const QString &folder, int count)
{
    // Names differ as the file system tells them apart.
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity NameCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity NameCase = Qt::CaseSensitive;
#endif
    static const QRegularExpression siteName(QStringLiteral("^site-[0-9]+\\.rt1$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto key = [](const QString &name) {
        return NameCase == Qt::CaseSensitive ? name : name.toLower();
    };
    QSet<QString> written;
    for (const QString &path : chainPaths(folder, count))
        written.insert(key(QFileInfo(path).fileName()));
    const QDir dir(folder);
    QStringList stale;
    // The filter of planFiles(), so that what a check would take is found.
    for (const QString &name :
         dir.entryList({QStringLiteral("site-*.rt1")}, QDir::Files, QDir::Name)) {
        // The wildcard also lets through names such as site-a.rt1, which the expression rejects.
        // Going from five devices to three leaves site-04 and site-05 stale; a different digit
        // count makes site-001 stale beside site-01.
        if (siteName.match(name).hasMatch() && !written.contains(key(name)))
            stale.append(dir.filePath(name));
    }
    return stale;
}

ChainWriteFailure writeChain(const rt1::FileContent &templateFile,
                             const QList<ChainAddresses> &chain, const QString &folder,
                             const QStringList &stale)
{
    using Kind = ChainWriteFailure::Kind;
    if (!QDir().mkpath(folder))
        return {Kind::Folder, folder};
    const QStringList paths = chainPaths(folder, int(chain.size()));
    // Files written before a failure stay in place.
    for (qsizetype k = 0; k < chain.size(); ++k)
        if (!rt1::save(paths[k], chainFile(templateFile, chain[k]), rt1::AtLink::Replace))
            return {Kind::File, paths[k]};
    // After the new plan is whole, so that a failed write leaves the old
    // sites for the user to see.
    for (const QString &path : stale) {
        // A link is removed itself; a file already gone is no failure.
        const auto there = [&path] {
            return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
        };
        if (!QFile::remove(path) && there())
            return {Kind::Removal, path};
    }
    return {};
}

} // namespace vesk::plan
