#include "replacefile.h"

#include <QFileInfo>

#include <QFile>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>

#include <qt_windows.h>
#endif

namespace vesk::rt1 {

namespace {

// The file a link points to, through any chain of links.
QString finalPath(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

// A short name of its own in the folder: QSaveFile appends six characters to the file's
// name, which a name at the file system's limit (255) cannot take.
QString temporaryName(const QString &folder)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = folder + QStringLiteral("/.vesk-");
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

#ifdef Q_OS_UNIX
bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // a short write is followed by this one's error
        done += n;
    }
    return true;
}

// Created by the kernel with 0666 less the umask, as a new file would be.
int createTemporary(const QString &folder, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(temporaryName(folder));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
#endif

} // namespace

NewFile createReadOnlyFile(const QString &path, QByteArrayView bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
#ifdef Q_OS_UNIX
    QByteArray temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0)
        return NewFile::Failed;
    bool ok = ::fchmod(fd, 0444) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // link() puts the complete file under its name, and fails when the name is taken.
    const NewFile result = !ok ? NewFile::Failed
                           : ::link(temporary.constData(), QFile::encodeName(path).constData()) == 0
                               ? NewFile::Written
                           : errno == EEXIST ? NewFile::Taken
                                             : NewFile::Failed;
    ::unlink(temporary.constData());
    return result;
#else
    QFile file;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        file.setFileName(temporaryName(folder));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
            !file.exists())
            return NewFile::Failed;
    }
    if (!file.isOpen())
        return NewFile::Failed;
    bool ok = file.write(bytes.data(), bytes.size()) == bytes.size();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    const bool moved =
        ok &&
        ::MoveFileExW(
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file.fileName()).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
            MOVEFILE_WRITE_THROUGH);
    const DWORD error = ::GetLastError();
    const bool taken =
        ok && !moved && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
    if (!moved)
        QFile::remove(file.fileName());
    // Read-only once it stands under its name: Wine moves no read-only file.
    else
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return moved ? NewFile::Written : taken ? NewFile::Taken : NewFile::Failed;
#endif
}

bool removeReadOnly(const QString &path)
{
#ifndef Q_OS_UNIX
    // Windows refuses to delete a read-only file.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                    QFileDevice::WriteUser);
#endif
    return QFile::remove(path);
}

bool replaceFile(const QString &path, QByteArrayView bytes, AtLink link)
{
    const QString target = link == AtLink::Follow ? finalPath(path) : path;
#ifdef Q_OS_UNIX
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray temporary;
    const int fd = createTemporary(QFileInfo(target).absolutePath(), temporary);
    if (fd < 0)
        return false;
    // Unbuffered, so every short write is seen; fsync() before the rename,
    // so a crash cannot leave an empty file where the old one was.
    // lstat: after finalPath() a link is left only where it is to be replaced,
    // and a link's own mode is no file's.
    struct stat existing;
    const bool keepMode =
        ::lstat(targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    bool ok = (!keepMode || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, bytes) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), targetName.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
#else
    QFile file;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        file.setFileName(temporaryName(QFileInfo(target).absolutePath()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
            !file.exists())
            return false;
    }
    // Every name taken: the last one is another's file, never to be removed.
    if (!file.isOpen())
        return false;
    // Unbuffered: when the disk fills up part-way, Qt 6.4's buffered flush drops the error of
    // the short write; unbuffered, write() reports the short count.
    bool ok = file.write(bytes.data(), bytes.size()) == bytes.size();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    // The old file stays until the new one is complete, and is then replaced in one step.
    ok = ok &&
         ::MoveFileExW(
             reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file.fileName()).utf16()),
             reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()),
             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok && file.exists())
        file.remove();
    return ok;
#endif
}

} // namespace vesk::rt1
