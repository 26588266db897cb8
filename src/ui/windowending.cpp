#include "windowending.h"

#include "URxTx01.h"
#include "exitquestion.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk {

namespace {

TForm1 *endingWindow = nullptr;

void keepEditsAtExit()
{
    if (endingWindow && !endingWindow->keepUnsavedEdits())
        std::fprintf(stderr, "%s\n", qPrintable(editsNotKeptText(endingWindow->historyFolder())));
}

#ifdef Q_OS_UNIX
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
int signalPipe[2] = {-1, -1};

// Only notes the signal: the close runs in the event loop, where it may.
void noteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool openSignalPipe()
{
    if (::pipe(signalPipe) != 0)
        return false;
    for (const int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

// A signal that the program was started ignoring stays ignored: "nohup"
// keeps a window open after its terminal has closed.
struct sigaction before[std::size(endingSignals)];

void handleEndingSignals()
{
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        ::sigaction(endingSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN)
            ::sigaction(endingSignals[i], &action, nullptr);
    }
}

void restoreEndingSignals()
{
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        ::sigaction(endingSignals[i], &before[i], nullptr);
}
#endif

} // namespace

WindowEnding::WindowEnding(TForm1 &window) : m_window(window)
{
    // Once per process; it finds the window of the moment. (atexit fails
    // only when memory runs out at start-up, before any edit exists.)
    [[maybe_unused]] static const bool hooked = std::atexit(keepEditsAtExit) == 0;
    endingWindow = &window;
#ifdef Q_OS_UNIX
    if (!openSignalPipe()) {
        std::perror("pipe: SIGTERM, SIGHUP and SIGINT end the window without keeping its edits");
        return;
    }
    m_signals = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_signals.get(), &QSocketNotifier::activated, m_signals.get(), [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        closeWindow();
    });
    handleEndingSignals();
#endif
}

WindowEnding::~WindowEnding()
{
    endingWindow = nullptr;
#ifdef Q_OS_UNIX
    if (!m_signals)
        return;
    restoreEndingSignals();
    m_signals.reset();
    for (int &fd : signalPipe)
        ::close(std::exchange(fd, -1));
#endif
}

// A close asks when the edits cannot be kept; a signal while it asks ends
// every event loop, the question's too, and so the process.
void WindowEnding::closeWindow()
{
    if (endQuestionOpen() || m_window.close())
        QCoreApplication::exit(0); // a modal window of the tool may be open
}

} // namespace vesk
