#include "productionlog.h"

#include "model/fingerprint.h"
#include "shownname.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::cli {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Records of two shapes in one file would be read under the wrong names: a
// file that exists must begin with this version's header.
std::optional<QByteArray> foreignHeader(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt; // opening it for appending says why
    const QByteArray first = file.readLine().trimmed();
    if (first == ProductionLog::header().trimmed())
        return std::nullopt;
    return first;
}

} // namespace

QByteArray ProductionLog::header()
{
    return QByteArrayLiteral(
        "time,port,result,firmware,differences,"
        "file,sha256,own_address,source_address,target_address,failing_byte\n");
}

bool ProductionLog::open(const QString &path)
{
    if (path.isEmpty())
        return true;
    if (const std::optional<QByteArray> first = foreignHeader(path)) {
        m_problem =
            QStringLiteral("it holds records with other columns (%1); this version "
                           "writes %2: give a new file")
                .arg(shownName(QString::fromUtf8(*first)), QString::fromUtf8(header().trimmed()));
        return false;
    }
#ifdef Q_OS_UNIX
    // Without waiting: opening a pipe for writing waits for a reader, before
    // the first device; non-blocking, it fails at once instead when nobody
    // reads. Once open, the writes may wait again, for a reader that is slow.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_problem = errno == ENXIO ? QStringLiteral("it is a pipe that no program reads")
                                   : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Appending is the descriptor's own (O_APPEND): QFile's Append would
    // seek to the end, which fails on a pipe.
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_problem = m_file.errorString();
        return false;
    }
#else
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        m_problem = m_file.errorString();
        return false;
    }
#endif
    return m_file.size() != 0 || write(header());
}

bool ProductionLog::append(const ProductionRecord &record)
{
    if (!m_file.isOpen())
        return true;
    const ConfigImage &image = record.image;
    const QStringList fields{
        record.time,
        csvField(record.port),
        record.result,
        record.firmware,
        QString::number(record.differences),
        csvField(record.file),
        fingerprint(image),
        QString::number(image.at(offset::OwnAddress)),
        QString::number(image.at(offset::SourceAddress)),
        QString::number(image.at(offset::TargetAddress)),
        record.failingByte ? QString::number(*record.failingByte) : QString(),
    };
    return write((fields.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
}

// Unbuffered, so a short write shows here (Qt's buffered flush can drop its
// error) and nothing waits in memory for a flush. The rest of a short write
// is tried again: that attempt says why.
bool ProductionLog::write(const QByteArray &line)
{
    for (qsizetype done = 0; done < line.size();) {
        const qint64 written = m_file.write(line.constData() + done, line.size() - done);
        if (written <= 0) {
            m_problem = m_file.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace vesk::cli
