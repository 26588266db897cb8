// The window's end by a signal and by the loss of its display, in a real
// child process: this test program started once more as the window alone,
// with an edit that nobody saved.
#include "files/history.h"
#include "files/rt1io.h"
#include "model/configimage.h"
#include "ui/URxTx01.h"
#include "ui/windowending.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

constexpr int childTimeoutMs = 30000; // a start under the sanitizers is slow

// The child tells the test on its standard output what it has done.
void tell(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Says "question" when a modal window of the tool opens.
class QuestionWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched))
            tell("question");
        return false;
    }
};

// The child: the window, one edit entered (own address 77) and one still
// being typed (source address 5), then the event loop.
int runWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    TForm1 form(nullptr, 0ms);
    form.setHistoryFolder(QString::fromLocal8Bit(argv[2]));
    const WindowEnding ending(form);
    QuestionWatch watch;
    app.installEventFilter(&watch);
    form.show();
    // Once the start-up timer has put the focus on "Auslesen".
    QObject::connect(
        form.findChild<QTimer *>(QStringLiteral("inittimer")), &QTimer::timeout, &form,
        [&form] {
            auto *own = form.findChild<QLineEdit *>(QStringLiteral("Adr_self"));
            own->setFocus();
            own->selectAll();
            QTest::keyClicks(own, QStringLiteral("77"));
            QTest::keyClick(own, Qt::Key_Return);
            auto *source = form.findChild<QLineEdit *>(QStringLiteral("AdrRx"));
            source->setFocus();
            source->selectAll();
            QTest::keyClicks(source, QStringLiteral("5"));
            tell("ready");
        },
        Qt::QueuedConnection);
    return app.exec();
}

// The child process and what it has said.
class Child
{
public:
    Child(const QString &historyFolder, const QProcessEnvironment &environment,
          bool ignoringHangUp = false)
    {
        m_process.setProcessEnvironment(environment);
        // As a desktop starts it, whatever this test inherited (a background
        // job ignores SIGINT); or as "nohup" starts it.
        m_process.setChildProcessModifier([ignoringHangUp] {
            for (const int signal : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signal, SIG_DFL);
            if (ignoringHangUp)
                ::signal(SIGHUP, SIG_IGN);
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_said += m_process.readAllStandardOutput(); });
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--window"), historyFolder});
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool hasSaid(const char *line) const { return m_said.split('\n').contains(line); }
    void signal(int number) const { ::kill(pid_t(m_process.processId()), number); }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_said;
};

} // namespace

class WindowEndingTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString historyFolder() const { return m_dir.filePath(QStringLiteral("history")); }
    // The child's own configuration and data folders.
    QProcessEnvironment childEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("c")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("d")));
        return environment;
    }
    // The history holds the one copy of the child's edits.
    void verifyEditsKept()
    {
        const QList<HistoryEntry> entries = History(historyFolder()).entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].event, HistoryEvent::UnsavedAtExit);
        const auto kept = rt1::load(entries[0].path);
        QVERIFY(kept);
        QCOMPARE(kept->image.at(offset::OwnAddress), 77);
        QCOMPARE(kept->image.at(offset::SourceAddress), 5);
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup() { QVERIFY(m_dir.remove() && QDir().mkpath(m_dir.path())); }

    void signal_endsTheWindowAsACloseDoes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM: a logout") << int(SIGTERM);
        QTest::newRow("SIGHUP: the terminal closed") << int(SIGHUP);
        QTest::newRow("SIGINT: Ctrl+C") << int(SIGINT);
    }
    void signal_endsTheWindowAsACloseDoes()
    {
        QFETCH(int, signal);
        Child child(historyFolder(), childEnvironment());
        QTRY_VERIFY_WITH_TIMEOUT(child.hasSaid("ready"), childTimeoutMs);
        child.signal(signal);
        QVERIFY(child.process().waitForFinished(childTimeoutMs));
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        verifyEditsKept();
    }

    // Started by "nohup", the window outlives its terminal: SIGHUP stays
    // ignored, as the kernel shows it (Linux).
    void hangUp_ignoredFromTheStart_staysIgnored()
    {
        Child child(historyFolder(), childEnvironment(), true);
        QTRY_VERIFY_WITH_TIMEOUT(child.hasSaid("ready"), childTimeoutMs);
        QFile status(QStringLiteral("/proc/%1/status").arg(child.process().processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const auto mask = [&status](const char *name) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith(name))
                    return line.mid(qstrlen(name)).trimmed().toULongLong(nullptr, 16);
            }
            return 0ULL;
        };
        const quint64 ignored = mask("SigIgn:");
        QVERIFY(ignored & (1ULL << (SIGHUP - 1)));
        QVERIFY(!(ignored & (1ULL << (SIGTERM - 1))));
        child.signal(SIGTERM);
        QVERIFY(child.process().waitForFinished(childTimeoutMs));
        QCOMPARE(child.process().exitCode(), 0);
        verifyEditsKept();
    }

    // Without a history the signal's close asks, as any close does, and the
    // window stays; a second signal ends it.
    void signal_editsCannotBeKept_asksThenEndsOnTheNext()
    {
        QFile plain(m_dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        Child child(plain.fileName() + QStringLiteral("/history"), childEnvironment());
        QTRY_VERIFY_WITH_TIMEOUT(child.hasSaid("ready"), childTimeoutMs);
        child.signal(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(child.hasSaid("question"), childTimeoutMs);
        QCOMPARE(child.process().state(), QProcess::Running);
        child.signal(SIGTERM);
        QVERIFY(child.process().waitForFinished(childTimeoutMs));
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
    }

    // Qt's xcb plugin ends the process with exit(1) when the X server goes;
    // the edits are kept all the same.
    void displayGone_keepsTheEdits()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QFAIL("Xvfb is missing: scripts/install-deps.sh installs it");
        QProcess server;
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray display;
        QTRY_VERIFY_WITH_TIMEOUT((display += server.readAllStandardOutput()).endsWith('\n'),
                                 childTimeoutMs);
        QProcessEnvironment environment = childEnvironment();
        environment.insert(QStringLiteral("DISPLAY"),
                           u':' + QString::fromLatin1(display.trimmed()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Child child(historyFolder(), environment);
        QTRY_VERIFY_WITH_TIMEOUT(child.hasSaid("ready"), childTimeoutMs);
        server.kill();
        QVERIFY(server.waitForFinished(childTimeoutMs));
        QVERIFY(child.process().waitForFinished(childTimeoutMs));
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        verifyEditsKept();
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--window") == 0)
        return runWindow(argc, argv);
    QApplication app(argc, argv);
    WindowEndingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowending.moc"
