// The keyboard around a transfer, worked as a user works it: real key
// strokes through the X server (xdotool), on the xcb platform. A transfer
// disables the button that started it; the keys must still reach the window
// and its undo, and the focus must never go to the receive log that lies
// beyond the window's edge.
#include "link/engine/devicelink.h"
#include "model/configimage.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace vesk;

namespace {

constexpr int transferTimeoutMs = 30000; // the simulated device paces at 19200 baud

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TransferKeysTest : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        REQUIRE_XCB_AND_XDOTOOL();
        installClassicLook();
    }

    void init() { openWindow({.untilActive = true, .untilStarted = true}); }
    void cleanup() { closeWindow(); }

    void undoKeys_afterTheFirstTransfer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("undone"); // own address after Ctrl+Z
        QTest::addColumn<int>("redone"); // and after Ctrl+Shift+Z
        // The simulated device holds the defaults: own address 1.
        QTest::newRow("Auslesen") << "LeseButton"
                                  << "Daten erfolgreich gelesen (Simulator)" << 7 << 1;
        QTest::newRow("Programmieren") << "ProgButton"
                                       << "Daten erfolgreich programmiert (Simulator)" << 1 << 7;
    }

    // An edit, then the transfer by the Space key on its button in a fresh
    // window: afterwards the button has the focus again, and Ctrl+Z and
    // Ctrl+Shift+Z work the image as the menu items do.
    void undoKeys_afterTheFirstTransfer()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        QFETCH(int, undone);
        QFETCH(int, redone);
        QList<QWidget *> focused;
        const QObject watching;
        connect(qApp, &QApplication::focusChanged, &watching,
                [&focused](QWidget *, QWidget *now) { focused << now; });
        control<QAction>("Simulator1")->trigger();
        auto *own = control<QLineEdit>("Adr_self");
        QTest::mouseClick(own, Qt::LeftButton);
        QTest::keyClicks(own, QStringLiteral("7"));
        QTest::keyClick(own, Qt::Key_Return);
        QCOMPARE(form()->image().at(offset::OwnAddress), 7);
        QWidget *start = control(button.toLatin1().constData());
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);

        QVERIFY(xdotool({"key", "space"}));
        QTRY_COMPARE_WITH_TIMEOUT(info(), result, transferTimeoutMs);
        QVERIFY(xdotool({"key", "ctrl+z"}));
        QTRY_COMPARE(form()->image().at(offset::OwnAddress), undone);
        QVERIFY(xdotool({"key", "ctrl+shift+z"}));
        QTRY_COMPARE(form()->image().at(offset::OwnAddress), redone);
        QCOMPARE(QApplication::focusWidget(), start);

        QVERIFY(!focused.contains(control("MM")));
        QCOMPARE(control<QPlainTextEdit>("MM")->focusPolicy(), Qt::NoFocus);
    }

    // A control the user chose while the transfer ran keeps the focus.
    void focusChosenDuringTheTransfer_staysThere()
    {
        control<QAction>("Simulator1")->trigger();
        auto *own = control<QLineEdit>("Adr_self");
        const QObject watching;
        connect(control<DeviceLink>("DeviceLink"), &DeviceLink::started, &watching, [own] {
            QTimer::singleShot(0, own, [own] { QTest::mouseClick(own, Qt::LeftButton); });
        });
        QCOMPARE(QApplication::focusWidget(), control("LeseButton"));
        QVERIFY(xdotool({"key", "space"}));
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen (Simulator)"),
                                  transferTimeoutMs);
        QCOMPARE(QApplication::focusWidget(), own);
    }
};

QTEST_MAIN(TransferKeysTest)
#include "tst_transferkeys.moc"
