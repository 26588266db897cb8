/*
 * Turns the paths named for a plan into device images: folders are expanded and repeats dropped
 * first, then each remaining file is loaded and lands among either the devices or the problems.
 */
#include "plansource.h"

#include "files/rt1io.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vesk::plan {

QStringList planFiles(const QStringList &paths, QStringList *emptyFolders)
{
    QStringList files;
    QSet<QString> seen; // a device named twice (by a folder and by name) is one device
    const auto add = [&files, &seen](const QString &path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // A path that does not exist has an empty canonical form; it is kept, so that loading
        // reports it and two missing files never pass for one.
        if (canonical.isEmpty() || !seen.contains(canonical)) {
            files.append(path);
            seen.insert(canonical);
        }
    };
    for (const QString &path : paths) {
        if (!QFileInfo(path).isDir()) {
            add(path);
            continue;
        }
        const QDir folder(path);
        const QStringList names =
            folder.entryList({QStringLiteral("*.rt1")}, QDir::Files, QDir::Name);
        if (names.isEmpty() && emptyFolders)
            emptyFolders->append(path);
        for (const QString &name : names)
            add(folder.filePath(name));
    }
    return files;
}

LoadedSystem loadSystem(const QStringList &paths)
{
    LoadedSystem loaded;
    for (const QString &path : planFiles(paths, &loaded.emptyFolders)) {
        const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
        // A failed file leaves no gap: if the second of three fails, the third becomes device
        // index 1.
        if (file)
            loaded.devices.append({path, file->image});
        else
            loaded.problems.append({path, file.error()});
    }
    return loaded;
}

} // namespace vesk::plan
