#pragma once

#include <QObject>

class QSocketNotifier;

namespace vesk::cli {

// Ctrl+C (SIGINT), SIGTERM and a hang-up (SIGHUP), on Windows Ctrl+C, Ctrl+Break and a closed
// console, delivered as a Qt signal on the event loop, so a transfer ends between two events
// and never inside one.
class Interrupt final : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers once; the object lives until the process ends.
    static Interrupt &instance();

    bool happened() const { return m_happened; }

signals:
    void interrupted();

private:
    Interrupt();
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
    bool m_happened = false;
};

} // namespace vesk::cli
