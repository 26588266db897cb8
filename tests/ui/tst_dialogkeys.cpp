// The keyboard after a file dialog, worked as a user works it: real key
// strokes through the X server (xdotool), on the xcb platform, where a window
// can lose the keyboard focus. Runs on its own X server, without a window
// manager, as on a bare X session.
#include "files/buildfile.h"
#include "files/rt1codec.h"
#include "ui/URxTx01.h"
#include "ui/comparedialog.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int stepTimeoutMs = 30000; // a first file dialog under the sanitizers is slow

// Sends key strokes through the X server's test extension.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Runs one action after the other, each once its condition holds. The steps
// go on inside the file dialog's own event loop, while the command that
// opened the dialog waits for it.
class Script : public QObject
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> action;
    };

    explicit Script(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (m_next < m_steps.size() && m_steps[m_next].ready())
                m_steps[m_next++].action();
        });
        m_poll.start(10);
    }
    bool done() const { return m_next == m_steps.size(); }
    qsizetype stepsDone() const { return m_next; }

private:
    QList<Step> m_steps;
    qsizetype m_next = 0;
    QTimer m_poll;
};

} // namespace

class DialogKeysTest : public WindowTest
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase()
    {
        REQUIRE_XCB_AND_XDOTOOL();
        vesk::installClassicLook();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        openWindow({.untilActive = true});
    }

    void cleanup()
    {
        closeWindow();
        m_dir.reset();
    }

    void keysReachTheWindow_afterAFileDialog_data()
    {
        QTest::addColumn<QString>("accessKey"); // of the command in "&Datei"
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QStringList>("answer"); // the keys after the typed name
        QTest::addColumn<QString>("status");
        const QStringList enter{QStringLiteral("Return")};
        QTest::newRow("load") << "l"
                              << "OpenDialog1" << enter << " Datei geladen ";
        QTest::newRow("save") << "s"
                              << "SaveDialog1" << enter << " file gespeichert ";
        // The first Escape closes the completion list, the second the dialog.
        QTest::newRow("load cancelled")
            << "l"
            << "OpenDialog1" << QStringList{QStringLiteral("Escape"), QStringLiteral("Escape")}
            << "\"Datei Laden\" abgebrochen";
    }

    // Alt+D, the command's key, a typed name, Enter: then Alt+K must open the
    // menu "&Kommunikation", with no key lost to the hidden dialog.
    void keysReachTheWindow_afterAFileDialog()
    {
        QFETCH(QString, accessKey);
        QFETCH(QString, dialogName);
        QFETCH(QStringList, answer);
        QFETCH(QString, status);

        const QString path = m_dir->filePath(QStringLiteral("geraet.rt1"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(vesk::rt1::encode(vesk::rt1::BuildFile(form()->image(), QStringLiteral("COM1"),
                                                          QStringLiteral("0.0")))
                       .value());
        file.close();
        if (dialogName == QLatin1String("SaveDialog1"))
            QVERIFY(QFile::remove(path));

        auto *menu = control<QMenu>("MKommunikation");
        const auto dialog = [this, dialogName] {
            return form()->findChild<QFileDialog *>(dialogName);
        };
        Script script({
            {[] { return true; },
             [&] {
                 QVERIFY(xdotool({"key", "alt+d", accessKey}));
             }},
            {[&] { return dialog() && dialog()->isActiveWindow(); },
             [&] {
                 QVERIFY(xdotool({"key", "ctrl+a"}));
                 QVERIFY(xdotool({"type", "--delay", "20", path}));
                 QVERIFY(xdotool(QStringList{"key"} + answer));
             }},
            {[&] { return !dialog()->isVisible(); },
             [&] {
                 QVERIFY(xdotool({"key", "alt+k"}));
             }},
            {[&] { return menu->isVisible(); }, [&] { menu->close(); }},
        });
        QTRY_VERIFY2_WITH_TIMEOUT(
            script.done(),
            qPrintable(QStringLiteral("stuck after step %1").arg(script.stepsDone())),
            stepTimeoutMs);

        QCOMPARE(info(), status);
        QVERIFY(!findComponent<QLineEdit>(dialog(), "fileNameEdit")->text().endsWith(u'k'));
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QTRY_VERIFY(form()->isActiveWindow());
    }

    void compareDialog_returnKeepsTheWindowsImage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("ownAddress"); // afterwards in the window
        QTest::newRow("Return closes") << "Return" << 77;
        QTest::newRow("Alt+G takes the device's over") << "alt+g" << 1;
    }

    // "Vergleich mit dem Gerät" after an entry: one key must not throw the
    // entry away.
    void compareDialog_returnKeepsTheWindowsImage()
    {
        QFETCH(QString, key);
        QFETCH(int, ownAddress);
        control<QAction>("Simulator1")->trigger(); // holds the defaults: address 1
        auto *own = control<QLineEdit>("Adr_self");
        QTest::mouseClick(own, Qt::LeftButton);
        QTest::keyClicks(own, QStringLiteral("77"));
        QTest::keyClick(own, Qt::Key_Return);
        QCOMPARE(form()->image().at(vesk::offset::OwnAddress), 77);

        const auto dialog = [this] { return form()->findChild<vesk::CompareDialog *>(); };
        Script script({
            {[] { return true; }, [this] { control<QAction>("MitGeraetvergleichen1")->trigger(); }},
            {[&] { return dialog() && dialog()->isActiveWindow(); },
             [&] {
                 QVERIFY(xdotool({"key", key}));
             }},
            {[&] { return !dialog(); }, [] {}},
        });
        QTRY_VERIFY2_WITH_TIMEOUT(
            script.done(),
            qPrintable(QStringLiteral("stuck after step %1").arg(script.stepsDone())),
            stepTimeoutMs);
        QCOMPARE(info(), QStringLiteral("1 Unterschied zum Gerät (Simulator)"));
        QCOMPARE(form()->image().at(vesk::offset::OwnAddress), ownAddress);
    }
};

QTEST_MAIN(DialogKeysTest)
#include "tst_dialogkeys.moc"
