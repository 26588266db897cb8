#include "windowtesting.h"

#include "files/jobchoices.h"
#include "link/port/comport.h"
#include "link/sim/simline.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// How often the answer looks for the modal window: it shows inside the
// command, in the modal window's own event loop.
constexpr std::chrono::milliseconds modalPoll{10};

// A window a test makes by hand, outside WindowTest, keeps its history in
// Qt's test folders rather than in the user's data folder. On Windows the
// choices go into a file too: the registry has no path that each test could
// set for its own, so they would pass from one test to the next.
[[maybe_unused]] const bool dataFoldersForTests = [] {
    QStandardPaths::setTestModeEnabled(true);
#ifdef Q_OS_WIN
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    return true;
}();

} // namespace

bool answerModal(const std::function<void()> &command, const std::function<void(QWidget *)> &answer)
{
    const QWidget *before = QApplication::activeModalWidget();
    bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before)
            return;
        watcher.stop();
        shown = true;
        answer(modal);
    });
    watcher.start(modalPoll);
    command();
    return shown;
}

void chooseFile(QFileDialog *dialog, const QString &path)
{
    // The dialog leaves its name field alone while that has the focus.
    if (QWidget *typing = dialog->focusWidget())
        typing->clearFocus();
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
}

void answerFileDialog(const std::function<void()> &command, const QString &path,
                      const std::function<void(QFileDialog *)> &look)
{
    answerModal(command, [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            QFAIL("the command opened no file dialog");
        }
        if (look)
            look(dialog);
        if (path.isEmpty())
            dialog->reject();
        else
            chooseFile(dialog, path);
    });
}

QString cutCellText(const QTableWidget *table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = table->item(row, column)->text();
            const QRect cell(0, 0, table->columnWidth(column) - 8, 1000);
            const QRect used = table->fontMetrics().boundingRect(cell, Qt::TextWordWrap, text);
            if (used.width() > cell.width() || used.height() > table->rowHeight(row))
                return text;
        }
    }
    return {};
}

QString closeMessageBox(const std::function<void()> &command)
{
    QString text;
    answerModal(command, [&text](QWidget *box) {
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            text = label->text();
        box->close();
    });
    return text;
}

void WindowTest::openWindow(const WindowStart &start)
{
    if (!start.keepSettings || !m_settings) {
        m_settings = std::make_unique<QTemporaryDir>();
        vesk::setSettingsFolder(m_settings->path());
    }
    vesk::setBuiltInSimPaced(start.pacedSimulator);
    // Every message is worded to fit the status label: one that does not
    // fails the test that shows it, whichever test that is.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("does not fit the status label")));
    m_form = std::make_unique<TForm1>(nullptr, start.startupDelay);
    m_form->setHistoryFolder(historyFolder());
    m_beeps = std::make_unique<QSignalSpy>(m_form.get(), &TForm1::beeped);
    m_form->show();
    if (start.untilActive) {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    if (start.untilStarted) {
        // Lets the start-up timer take the focus before a test moves it.
        auto *startup = m_form->findChild<QTimer *>(QStringLiteral("inittimer"));
        QVERIFY(startup);
        QTRY_VERIFY(!startup->isActive());
    }
}

void WindowTest::closeWindow()
{
    m_beeps.reset();
    m_form.reset();
#ifdef Q_OS_UNIX
    m_device.reset();
#endif
}

#ifdef Q_OS_UNIX
void WindowTest::connectDevice(const vesk::ConfigImage &image, const vesk::SimFaults &faults)
{
    m_device = std::make_unique<vesk::PtyDevice>(image, faults);
    QVERIFY(m_device->isValid());
    control<vesk::ComPort>("RS232")->setPort(m_device->port());
}
#endif

QString WindowTest::info() const
{
    return control<QLabel>("info")->text();
}

QString WindowTest::infoDetail() const
{
    return control<QLabel>("info")->toolTip();
}

QColor WindowTest::infoColour() const
{
    return control<QLabel>("info")->palette().color(QPalette::WindowText);
}
