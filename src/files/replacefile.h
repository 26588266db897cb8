#pragma once

#include <QByteArrayView>
#include <QString>

namespace vesk::rt1 {

// What a write does with a symbolic link at its path: a file the user saves
// is written where the link points, as an editor does; files the tool makes
// for a folder of its own stay in that folder, and the link itself is
// replaced by the new file, the file it pointed to left as it was.
enum class AtLink { Follow, Replace };

// Puts bytes in place of the regular file at path (or creates it) all at
// once: they go into a new file in the same folder that is renamed over the
// old one only when it is complete and on the disk. On any failure the old
// file stays as it was and no temporary file is left behind. A replaced
// regular file's permissions are kept.
bool replaceFile(const QString &path, QByteArrayView bytes, AtLink link = AtLink::Follow);

enum class NewFile { Written, Taken, Failed };

// Puts bytes into a new, read-only file at path, all at once, and only when
// no file of that name exists: two writers of one name never overwrite each
// other (Taken for the second). On failure no file is left behind.
NewFile createReadOnlyFile(const QString &path, QByteArrayView bytes);

// Deletes a file, read-only or not.
bool removeReadOnly(const QString &path);

} // namespace vesk::rt1
