#pragma once

// What the window tests share: the components of a window by name, a main
// window made and shown for each test, and answers to the modal windows a
// command opens. A simulated device behind the serial line needs a
// pseudo-terminal, which Windows does not have.
#include "ui/URxTx01.h"
#ifdef Q_OS_UNIX
#include "ptydevice.h"
#endif

#include <QColor>
#include <QGuiApplication>
#include <QObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

class QFileDialog;
class QTableWidget;
class QWidget;

// For the tests of focus and keys, which a real X server and xdotool drive:
// skipped elsewhere, failed when xdotool is missing.
#define REQUIRE_XCB_AND_XDOTOOL()                                                                  \
    do {                                                                                           \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                               \
            QSKIP("needs the xcb platform on an X server");                                        \
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())                   \
            QFAIL("xdotool is missing: scripts/install-deps.sh installs it");                      \
    } while (false)

// The component of a window by its name; a test cannot go on without it.
template <class Control = QObject> Control *findComponent(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no component %s of the expected kind", name);
    return found;
}

// Runs `command`, which opens a modal window, and hands that window to
// `answer` once it shows; `answer` must close it. Returns whether one showed.
bool answerModal(const std::function<void()> &command,
                 const std::function<void(QWidget *)> &answer);

// Chooses `path` in an open file dialog as a user does.
void chooseFile(QFileDialog *dialog, const QString &path);

// Works the file dialog that `command` opens: chooses `path`, or cancels
// when `path` is empty. `look` sees the dialog before it is answered.
void answerFileDialog(const std::function<void()> &command, const QString &path,
                      const std::function<void(QFileDialog *)> &look = {});

// The first text of the table that its cell does not show whole, wrapped at
// the cell's width; empty when every text fits.
QString cutCellText(const QTableWidget *table);

// Closes the message box that `command` shows and returns the box's text.
QString closeMessageBox(const std::function<void()> &command);

// Stands in for the desktop's browser: collects the addresses it is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// How a test wants the main window before it begins.
struct WindowStart
{
    std::chrono::milliseconds startupDelay = TForm1::defaultStartupDelay;
    bool untilActive = false;  // with the keyboard focus, not only on the screen
    bool untilStarted = false; // the start-up timer has completed the window
    // The choices the last window stored, as after a restart; otherwise the
    // window starts as on a machine where the tool never ran.
    bool keepSettings = false;
    // The built-in simulator answers at the pace of a 19200-baud line; a
    // test of what the window does with the answers may have them at once.
    bool pacedSimulator = true;
};

// The base of a test of the main window: init() opens it, cleanup() closes
// it, and the test reads it through its components.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    void openWindow(const WindowStart &start = {});
    void closeWindow();

    TForm1 *form() const { return m_form.get(); }
    template <class Control = QWidget> Control *control(const char *name) const
    {
        return findComponent<Control>(m_form.get(), name);
    }
    // The status label: its text, what the text leaves out (its tooltip), its colour.
    QString info() const;
    QString infoDetail() const;
    QColor infoColour() const;
    // The beeps since the window opened.
    int beeps() const { return int(m_beeps->count()); }

    // The window's history: below its configuration folder, so that it
    // lasts as long as the settings do.
    QString historyFolder() const { return m_settings->filePath(QStringLiteral("history")); }

#ifdef Q_OS_UNIX
    // A simulated device on a pseudo-terminal behind the window's serial
    // line; it goes when the window closes.
    void connectDevice(const vesk::ConfigImage &image, const vesk::SimFaults &faults = {});
    vesk::PtyDevice &device() const
    {
        return *m_device;
    }
#endif

private:
    std::unique_ptr<QTemporaryDir> m_settings; // the user's configuration folder
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QSignalSpy> m_beeps;
#ifdef Q_OS_UNIX
    std::unique_ptr<vesk::PtyDevice> m_device;
#endif
};
