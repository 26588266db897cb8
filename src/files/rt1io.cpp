#include "rt1io.h"

#include "replacefile.h"
#include "rt1codec.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vesk::rt1 {

namespace {

// At most max bytes of a regular file; nothing when it cannot be read.
std::optional<QByteArray> readAtMost(const QString &path, qsizetype max)
{
#ifdef Q_OS_UNIX
    // Without blocking: a regular file that waits for data, such as
    // /proc/kmsg, would freeze the window; bytes that are not there at once
    // make it unreadable. The descriptor's own type is checked again, in case
    // the name was swapped since it was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        QByteArray bytes(max, Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        while (got < max) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(max - got));
            if (n < 0 && errno == EINTR)
                continue;
            failed = n < 0; // EAGAIN included
            if (n <= 0)
                break;
            got += n;
        }
        if (!failed) {
            bytes.truncate(got);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(max);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
#endif
}

} // namespace

FileResult<QStringList> readLines(const QString &path)
{
    // Opening a pipe would wait for a writer; opening a terminal may raise
    // its modem lines; a device may never end.
    if (!QFileInfo(path).isFile())
        return FileError{FileError::Kind::Unreadable};
    // One byte beyond the cap tells whether the file goes on.
    std::optional<QByteArray> read = readAtMost(path, ReadCap + 1);
    if (!read)
        return FileError{FileError::Kind::Unreadable};
    QByteArray &bytes = *read;
    if (bytes.size() <= ReadCap)
        return decode(bytes, Extent::WholeFile);
    bytes.truncate(ReadCap);
    return decode(bytes, Extent::StartOfFile);
}

std::optional<WriteProblem> writeProblem(const QString &path, AtLink link)
{
    const QFileInfo target(path);
    if (target.isSymLink()) {
        // A link that is itself replaced leaves what it points to alone; a followed link's own
        // folder need not be the one its file is in, and the save tells.
        if (link == AtLink::Follow && target.exists() && !target.isFile())
            return WriteProblem::NotAFile;
        return std::nullopt;
    }
    // The save would put a regular file in place of a pipe or device node.
    if (target.exists() && !target.isFile())
        return WriteProblem::NotAFile;
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteProblem::NoFolder;
#ifdef Q_OS_UNIX
    // Windows ignores a folder's read-only attribute, which is all Qt sees there.
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0)
        return WriteProblem::FolderRefuses;
#endif
    return std::nullopt;
}

bool writeBytes(const QString &path, QByteArrayView bytes, AtLink link)
{
    return !writeProblem(path, link) && replaceFile(path, bytes, link);
}

FileResult<FileContent> load(const QString &path)
{
    const FileResult<QStringList> lines = readLines(path);
    if (!lines)
        return lines.error();
    return parse(*lines);
}

bool save(const QString &path, const QStringList &lines, AtLink link)
{
    const std::optional<QByteArray> bytes = encode(lines);
    return bytes && writeBytes(path, *bytes, link);
}

} // namespace vesk::rt1
