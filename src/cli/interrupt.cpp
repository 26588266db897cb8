#include "interrupt.h"

#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <QMetaObject>

#include <functional>

#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::cli {

namespace {

#ifdef Q_OS_WIN
// Set once the handler is in place; safe to call from the console's own thread.
std::function<void()> postInterrupt;

// Windows calls this on a thread of its own. A closed console window ends the process once
// the handler returns, so it waits here and lets the event loop end the work first (Windows
// gives it a few seconds).
BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        postInterrupt();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        postInterrupt();
        ::Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}
#elif defined(Q_OS_UNIX)
int signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write to the pipe.
void onUnixSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}
#endif

} // namespace

Interrupt &Interrupt::instance()
{
    static Interrupt *interrupt = new Interrupt;
    return *interrupt;
}

Interrupt::Interrupt()
{
#ifdef Q_OS_WIN
    postInterrupt = [this] {
        QMetaObject::invokeMethod(
            this, [this] { onSignal(); }, Qt::QueuedConnection);
    };
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#elif defined(Q_OS_UNIX)
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Interrupt::onSignal);
    struct sigaction action
    {
    };
    action.sa_handler = onUnixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A hang-up (the terminal or the SSH session went away) ends the work
    // as SIGTERM does, so the interrupted device still gets its record.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
#endif
}

void Interrupt::onSignal()
{
#ifdef Q_OS_UNIX
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    m_happened = true;
    emit interrupted();
}

} // namespace vesk::cli
