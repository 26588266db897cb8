// The main window worked by keyboard: where Tab and Shift+Tab take the focus,
// and which edits keep their selection visible while the window is inactive.
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace vesk;

class WindowKeyboardTest : public WindowTest
{
    Q_OBJECT

private:
    // The focus from one control on, key by key, until it comes back there.
    QStringList walk(const char *from, Qt::KeyboardModifiers modifiers)
    {
        QWidget *start = control(from);
        start->setFocus(Qt::OtherFocusReason);
        QStringList visited{QString::fromLatin1(from)};
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget *focused = QApplication::focusWidget();
            if (focused == start)
                return visited;
            // A combo box's text field stands for the combo box.
            if (focused->objectName().isEmpty() && focused->parentWidget())
                focused = focused->parentWidget();
            visited << focused->objectName();
        }
        return visited; // never came back
    }

private slots:
    void initTestCase() { installClassicLook(); }

    void init() { openWindow({.untilActive = true, .untilStarted = true}); }
    void cleanup() { closeWindow(); }

    // The receive log lies beyond the window's edge and never takes the
    // focus: Tab from "Auslesen" goes round to the first control.
    void tabFromAuslesen_skipsTheReceiveLog()
    {
        QCOMPARE(QApplication::focusWidget(), control("LeseButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control("RBnormal"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control("LeseButton"));
    }

    // Hidden controls are skipped, and of each radio pair only the checked
    // button is visited.
    void tabWalk_visitsTheWindowInItsOrder_data()
    {
        QTest::addColumn<QByteArrayList>("clicks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("normal mode")
            << QByteArrayList{}
            << QStringList{"RBnormal",   "CBtransmit", "Adr_self",  "Adr_fremd1", "AdrRx",
                           "Testzyklus", "CB_BC",      "timeoutBC", "CB_AB",      "VRelais1",
                           "RBF11",      "VRelais2",   "RBF21",     "ProgButton", "LeseButton"};
        QTest::newRow("both timers shown, units in seconds")
            << QByteArrayList{"RBF12", "RBF22", "RBT12", "RBT22"}
            << QStringList{"RBnormal",   "CBtransmit", "Adr_self",   "Adr_fremd1", "AdrRx",
                           "Testzyklus", "CB_BC",      "timeoutBC",  "CB_AB",      "VRelais1",
                           "RBT12",      "TimerR1",    "RBF12",      "RBT22",      "timerR2",
                           "VRelais2",   "RBF22",      "ProgButton", "LeseButton"};
        QTest::newRow("broadcast mode, both timers shown")
            << QByteArrayList{"RBbroadcast", "RBF12", "RBF22"}
            << QStringList{"RBbroadcast", "Adr_self",   "Adr_fremd1", "Testzyklus", "burst",
                           "RBT11",       "TimerR1",    "RBF12",      "RBT21",      "timerR2",
                           "RBF22",       "ProgButton", "LeseButton"};
    }

    void tabWalk_visitsTheWindowInItsOrder()
    {
        QFETCH(QByteArrayList, clicks);
        QFETCH(QStringList, expected);
        for (const QByteArray &name : clicks)
            QTest::mouseClick(control(name.constData()), Qt::LeftButton);

        QCOMPARE(walk(expected.first().toLatin1().constData(), Qt::NoModifier), expected);
        QStringList backwards(expected.crbegin(), expected.crend());
        backwards.prepend(backwards.takeLast());
        QCOMPARE(walk(expected.first().toLatin1().constData(), Qt::ShiftModifier), backwards);
    }

    // The arrow keys move the check within a pair, and the tab stop with it;
    // the unit buttons keep theirs.
    void arrowKey_movesTheCheckWithinItsPair()
    {
        QTest::mouseClick(control("RBF12"), Qt::LeftButton);
        control("RBF12")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control("RBF12"), Qt::Key_Left);
        QVERIFY(control<QRadioButton>("RBF11")->isChecked());
        QVERIFY(control<QRadioButton>("RBT11")->isChecked());
        QTest::mouseClick(control("RBF12"), Qt::LeftButton);
        QVERIFY(control<QRadioButton>("RBT11")->isChecked());
        QVERIFY(control("RBT11")->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(control("RBT12")->focusPolicy() & Qt::TabFocus));
        QVERIFY(control("RBF12")->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(control("RBF11")->focusPolicy() & Qt::TabFocus));
    }

    // While the window is inactive, only timerR2 shows its selection.
    void selection_showsWhileInactiveOnlyInTimerR2()
    {
        for (QLineEdit *edit : form()->findChildren<QLineEdit *>()) {
            if (edit->maxLength() > 5)
                continue; // the combo boxes' text fields
            const QPalette &palette = edit->palette();
            const bool shown = palette.color(QPalette::Inactive, QPalette::Highlight) !=
                               palette.color(QPalette::Inactive, QPalette::Base);
            QCOMPARE(shown, edit->objectName() == QLatin1String("timerR2"));
            QVERIFY(palette.color(QPalette::Active, QPalette::Highlight) !=
                    palette.color(QPalette::Active, QPalette::Base));
        }
    }
};

QTEST_MAIN(WindowKeyboardTest)
#include "tst_windowkeyboard.moc"
