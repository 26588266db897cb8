#include "rt1io.h"

#include "rt1codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vesk::rt1 {

FileResult<QStringList> readLines(const QString &path)
{
    // Opening a pipe would wait for a writer; a device may never end.
    if (!QFileInfo(path).isFile())
        return FileError{FileError::Kind::Unreadable};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError{FileError::Kind::Unreadable};
    // One byte beyond the cap tells whether the file goes on.
    QByteArray bytes = file.read(ReadCap + 1);
    if (file.error() != QFileDevice::NoError)
        return FileError{FileError::Kind::Unreadable};
    if (bytes.size() <= ReadCap)
        return decode(bytes, Extent::WholeFile);
    bytes.truncate(ReadCap);
    return decode(bytes, Extent::StartOfFile);
}

bool writeBytes(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered: when the disk fills up part-way, Qt 6.4's buffered flush
    // drops the error of the short write, and commit() would then put a cut
    // file in place of the old one. Unbuffered, write() reports the short count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

FileResult<FileContent> load(const QString &path)
{
    const FileResult<QStringList> lines = readLines(path);
    if (!lines)
        return lines.error();
    return parse(*lines);
}

bool save(const QString &path, const QStringList &lines)
{
    const std::optional<QByteArray> bytes = encode(lines);
    return bytes && writeBytes(path, *bytes);
}

} // namespace vesk::rt1
