#include "console.h"

#include "shownname.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::cli {

namespace {

constexpr int BarWidth = 20;

bool outputWasClosed = false;

// The bar redraws its line with "\r\033[K"; a Windows console understands that only once
// asked to, and older ones refuse.
bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    return ::GetConsoleMode(console, &mode) &&
           ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#elif defined(Q_OS_UNIX)
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

// Standard output as it stands for outBytes(): an .rt1 file already ends its lines in CR LF,
// which Windows' text mode would turn into CR CR LF.
class RawOutput
{
public:
    RawOutput()
    {
#ifdef Q_OS_WIN
        std::fflush(stdout);
        m_mode = ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    }
    ~RawOutput()
    {
#ifdef Q_OS_WIN
        std::fflush(stdout);
        if (m_mode != -1)
            ::_setmode(::_fileno(stdout), m_mode);
#endif
    }

private:
    [[maybe_unused]] int m_mode = -1;
};

#ifdef Q_OS_WIN
UINT consoleCodePage = 0;

// The console keeps its code page after the program ends.
void restoreCodePage()
{
    ::SetConsoleOutputCP(consoleCodePage);
}
#endif

void write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void Console::prepareStandardStreams()
{
#ifdef Q_OS_UNIX
    // In order: each open takes the lowest free number.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (::open("/dev/null", O_RDWR) < 0)
            continue;
        if (fd == STDOUT_FILENO)
            outputWasClosed = true;
    }
    ::signal(SIGPIPE, SIG_IGN);
#elif defined(Q_OS_WIN)
    // The texts are UTF-8 ("Verzögerung", "→").
    consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreCodePage);
#endif
}

Console &Console::instance()
{
    static Console console;
    return console;
}

Console::Console() : m_progress(stderrIsTerminal()) {}

void Console::out(const QString &line)
{
    writeOut((line + QLatin1Char('\n')).toUtf8());
}

void Console::error(const QString &line)
{
    clearBar();
    write(stderr, (line + QLatin1Char('\n')).toUtf8());
    drawBar();
}

void Console::outBytes(const QByteArray &bytes)
{
    const RawOutput raw;
    writeOut(bytes);
}

void Console::writeOut(const QByteArray &bytes)
{
    if (m_outputError)
        return;
    if (outputWasClosed) {
        m_outputError = EBADF;
        return;
    }
    clearBar();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        m_outputError = errno ? errno : EIO;
    drawBar();
}

bool Console::closeOutput()
{
    if (!m_outputError && std::fflush(stdout) != 0)
        m_outputError = errno ? errno : EIO;
#ifdef Q_OS_UNIX
    // The close may report what the writes did not, on a network file system.
    if (::close(STDOUT_FILENO) != 0 && !m_outputError && !outputWasClosed)
        m_outputError = errno;
#endif
    if (!m_outputError)
        return true;
#ifdef Q_OS_UNIX
    // The reader left the pipe (head, a closed pager): the program ends as a
    // listing's program does then, by the signal and without a word. Only
    // now, so the command's transfers and saves ran to their end.
    if (m_outputError == EPIPE) {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::signal(SIGPIPE, SIG_DFL);
        ::sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
        ::raise(SIGPIPE);
    }
#endif
    error(QStringLiteral("vesk01-cli: standard output: %1")
              .arg(QString::fromLocal8Bit(std::strerror(m_outputError))));
    return false;
}

void Console::progress(const QString &port, const QString &phase, int percent)
{
    if (!m_progress)
        return;
    const Part part{phase, qBound(0, percent, 100)};
    const auto drawn = m_parts.constFind(port);
    if (drawn != m_parts.cend() && drawn->phase == part.phase && drawn->percent == part.percent)
        return;
    m_parts[port] = part;
    clearBar();
    drawBar();
}

void Console::progressDone(const QString &port)
{
    if (!m_progress)
        return;
    clearBar();
    m_parts.remove(port);
    drawBar();
}

void Console::clearBar()
{
    if (!m_barDrawn)
        return;
    write(stderr, "\r\033[K");
    m_barDrawn = false;
}

void Console::drawBar()
{
    if (!m_progress || m_parts.isEmpty())
        return;
    // One port gets a bar; several share the line, each with its figure.
    QStringList parts;
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part) {
        const QString port = shownName(part.key());
        QString text = QStringLiteral("%1 %2 %3%").arg(port, part->phase).arg(part->percent);
        if (m_parts.size() == 1) {
            const int filled = BarWidth * part->percent / 100;
            text = QStringLiteral("%1 %2 [%3%4] %5%")
                       .arg(port, part->phase, QString(filled, QLatin1Char('#')),
                            QString(BarWidth - filled, QLatin1Char(' ')))
                       .arg(part->percent, 3);
        }
        parts.append(text);
    }
    write(stderr, parts.join(QStringLiteral("  ")).toUtf8());
    m_barDrawn = true;
}

} // namespace vesk::cli
