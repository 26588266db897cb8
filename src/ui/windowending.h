#pragma once

#include <memory>

class QSocketNotifier;
class TForm1;

namespace vesk {

// Ends the main window as its close does when the process is told to end
// otherwise, and keeps its edits when the display goes away.
// - SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) close
//   the window from the event loop: the edits go into the history, or the
//   user is asked when they cannot. One more of these signals while the
//   question is open ends the process without them. Windows has none of
//   these signals.
// - When the connection to the display breaks, Qt's platform plugin ends
//   the process with exit() at once: no close, no lastWindowClosed, no
//   aboutToQuit. Only the functions registered with atexit() still run, and
//   one of them writes the edits into the history then.
// One object at a time, for the process's main window.
class WindowEnding
{
public:
    explicit WindowEnding(TForm1 &window);
    ~WindowEnding();
    WindowEnding(const WindowEnding &) = delete;
    WindowEnding &operator=(const WindowEnding &) = delete;

private:
    void closeWindow();

    TForm1 &m_window;
    std::unique_ptr<QSocketNotifier> m_signals;
};

} // namespace vesk
