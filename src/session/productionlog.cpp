#include "productionlog.h"

#include "model/fingerprint.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk {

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

QString logWord(ProductionOutcome outcome)
{
    switch (outcome) {
    case ProductionOutcome::Ok:
        return QStringLiteral("ok");
    case ProductionOutcome::Differences:
        return QStringLiteral("differences");
    case ProductionOutcome::Interrupted:
        return QStringLiteral("interrupted");
    case ProductionOutcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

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
    using Kind = ProductionLogProblem::Kind;
    if (const std::optional<QByteArray> first = foreignHeader(path))
        return fail(Kind::OtherColumns, QString::fromUtf8(*first));
#ifdef Q_OS_UNIX
    // Without waiting: opening a pipe for writing waits for a reader, before
    // the first device; non-blocking, it fails at once instead when nobody
    // reads. Once open, the writes may wait again, for a reader that is slow.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ENXIO ? fail(Kind::NoReader)
                              : fail(Kind::System, QString::fromLocal8Bit(std::strerror(errno)));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Appending is the descriptor's own (O_APPEND): QFile's Append would
    // seek to the end, which fails on a pipe.
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Kind::System, m_file.errorString());
    }
#else
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(Kind::System, m_file.errorString());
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
        logWord(record.outcome),
        record.firmware.value_or(QStringLiteral("-")),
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
        if (written <= 0)
            return fail(ProductionLogProblem::Kind::System, m_file.errorString());
        done += written;
    }
    return true;
}

bool ProductionLog::fail(ProductionLogProblem::Kind kind, const QString &detail)
{
    m_problem = {kind, detail};
    return false;
}

} // namespace vesk
