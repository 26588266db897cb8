/*
 * Drives the configuration window with simulated clicks and keys and checks what arrives in the
 * image, the controls, the status text and the beeps. init() opens a window at its defaults for
 * every test and every data row, and cleanup() closes it, so no test depends on another. The usual
 * path is a click or typeInto(), then a key that commits, then byte() for the stored value and the
 * control's text or shown() for the display. Beeps add up within a test, so a later check of the
 * count also proves that nothing beeped in between.
 */
#include "imagetesting.h"
#include "link/port/comport.h"
#include "model/fieldtable.h"
#include "ui/URxTx01.h"
#include "ui/Uhelp.h"
#include "ui/classicwidgets.h"
#include "ui/contact.h"
#include "ui/display.h"
#include "ui/look.h"
#include "ui/weblink.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace vesk;

class MainWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // Asks whether the control would be visible with the form shown, so the answer depends on the
    // hiding of the control and its parents, not on the state of the window itself.
    bool shown(const char *name) const { return control(name)->isVisibleTo(form()); }
    int byte(int n) const { return form()->image().at(n); }

    // A click in the edit takes the focus and selects its text, so typing replaces it.
    QLineEdit *typeInto(const char *name, const QString &text)
    {
        // Nothing is committed here: the image keeps its old byte until the caller sends Tab or
        // Return or moves the focus. The edit is returned for that.
        auto *edit = control<QLineEdit>(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
        return edit;
    }

private slots:
    void initTestCase() { installClassicLook(); }

    void init()
    {
        // Only the test of the start-up timer waits for it.
        openWindow({.startupDelay = std::chrono::milliseconds(0),
                    .untilActive = true,
                    .untilStarted = true});
    }

    void cleanup() { closeWindow(); }

    void startup_rendersTheDefaults()
    {
        QCOMPARE(form()->windowTitle(), QStringLiteral("VESK-01"));
        // Numbers are padded with blanks on the left to the width of their field: 1 becomes "  1"
        // in three places, 1200 becomes " 1200" in five.
        QCOMPARE(control<QLineEdit>("Adr_self")->text(), QStringLiteral("  1"));
        QCOMPARE(control<QLineEdit>("timeoutBC")->text(), QStringLiteral(" 1200"));
        QCOMPARE(control<QLineEdit>("repeatcnt")->text(), QStringLiteral(" 10"));
        QCOMPARE(control<QLabel>("Version")->text(), QStringLiteral("1.24"));
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("0.0"));
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), QStringLiteral("COM1"));
        QCOMPARE(control<QLabel>("SB1Panel1")->text(), QStringLiteral("neue datei.rt1"));
        QCOMPARE(control<QLabel>("info")->text(), QStringLiteral("Funksystem - Konfiguration"));
        QVERIFY(control<QRadioButton>("RBnormal")->isChecked());
        QVERIFY(control<QAction>("COM11")->isChecked());
        QVERIFY(!control<QAction>("COM21")->isChecked());

        // What the default options show. The panel of the cyclic report, PfehlerAB, is in the
        // second list, because its option is off at the start.
        for (const char *name :
             {"Pfrom", "Pself", "Pziel", "P01", "P02", "P03", "P04", "Prueck", "PfehlerBC",
              "Pautointervall", "P_CB_AB", "same1", "same2", "CBtransmit", "Panel1", "LeseButton"})
            QVERIFY2(shown(name), name);
        for (const char *name : {"PfehlerAB", "Pwdh", "Psys", "WerkPanel", "Timer1Box", "Timer2Box",
                                 "Gauge", "Memo1", "Label34", "Label4"})
            QVERIFY2(!shown(name), name);

        // The window's image is the defaults with its own version in two bytes: 1 and 24, the
        // "1.24" that the label shows.
        ConfigImage expected;
        expected.setdefaults();
        expected.set(offset::SoftwareMajor, 1);
        expected.set(offset::SoftwareMinor, 24);
        COMPARE_IMAGES(form()->image(), expected);
        QCOMPARE(beeps(), 0);
    }

    void startupTimer_completesTheWindowsOnce()
    {
        // A second window beside the one of init(), which was opened without the start-up delay
        // and is through with its start. This one is watched before and after its timer runs.
        TForm1 form;
        // A child of the form but declared after it, so it is destroyed first and leaves the
        // form's list of children; the form does not delete it a second time.
        Thelpform help(&form);
        form.setHelpWindow(&help);
        auto *startup = form.findChild<QTimer *>(QStringLiteral("inittimer"));
        auto *urladd = form.findChild<CaptionPanel *>(QStringLiteral("urladd"));
        QVERIFY(startup && urladd);
        QCOMPARE(startup->interval(), 300);
        // The timer runs from construction on, before the window is shown. Until it fires, the
        // panel carries only its first caption.
        QVERIFY(startup->isActive());
        QCOMPARE(urladd->caption(), QStringLiteral("homepage:"));

        form.show();
        // The focus widget checked below belongs to the whole application and exists only in an
        // active window, so the test has to wait for the activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(urladd->caption(), QStringLiteral("www.example.com"));
        // Stopped after the first run, so the completion does not repeat every 300 ms.
        QVERIFY(!startup->isActive());
        QCOMPARE(QApplication::focusWidget(),
                 form.findChild<QWidget *>(QStringLiteral("LeseButton")));
        QCOMPARE(help.findChild<QLabel *>(QStringLiteral("url"))->text(),
                 QStringLiteral("www.example.com"));
        QCOMPARE(help.findChild<QLabel *>(QStringLiteral("tel"))->text(),
                 QStringLiteral("Tel. ") + makerContact.phone.toString());
    }

    void window_isFixedInSizeAndPlace()
    {
        // The height of the menu bar depends on style and font, so it is measured. The layout
        // itself has the fixed 577 pixels below it.
        const int menuHeight = control<QMenuBar>("MainMenu1")->height();
        QCOMPARE(form()->size(), QSize(938, 577 + menuHeight));
        // Equal minimum and maximum sizes are what stops the user from resizing the window.
        QCOMPARE(form()->minimumSize(), form()->maximumSize());
        QCOMPARE(form()->centralWidget()->size(), QSize(938, 577));
        QCOMPARE(form()->pos(), QPoint(191, 120));
        QVERIFY(!(form()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form()->windowFlags() & Qt::WindowMinimizeButtonHint);
        // The receive log is there for the transfers but lies beyond the right edge.
        QVERIFY(control("MM")->geometry().left() >= form()->centralWidget()->width());
    }

    void fonts_followTheLayout_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("family");
        // The layout gives points at 96 dpi, pixels being points times 96 / 72. So 10 points are
        // 13.3 and become 13, 14 are 18.7 and become 19, 20 are 26.7 and become 27, and 28 are
        // 37.3 and become 37.
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const QString sans = QStringLiteral("Liberation Sans");
        const QString mono = QStringLiteral("Liberation Mono");
        QTest::newRow("window font") << QByteArray("Label25") << sans << 11 << false;
        QTest::newRow("MS Sans Serif 10") << QByteArray("VLabel") << sans << 13 << false;
        QTest::newRow("Arial 10 bold") << QByteArray("RBnormal") << sans << 13 << true;
        QTest::newRow("Arial 28 bold") << QByteArray("Label31") << sans << 37 << true;
        QTest::newRow("Courier New 14 bold") << QByteArray("Adr_self") << mono << 19 << true;
        QTest::newRow("Courier New 20 bold") << QByteArray("P01") << mono << 27 << true;
    }

    void fonts_followTheLayout()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        // QFontInfo describes the font really used after matching, while QFont only holds the
        // request. The test therefore fails too where a Liberation family is not available.
        const QFontInfo font(control(name.constData())->font());
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
    }

    // Windows still has MS Sans Serif, as a bitmap font that does not scale to
    // the layout's pixel heights, so no control may ask for it by name: a
    // substitute is taken only where a family is missing.
    void fonts_noneAsksForTheBitmapFont()
    {
        // Here the request counts, not the match, so the families are taken from the QFont itself.
        for (const QWidget *widget : form()->findChildren<QWidget *>())
            QVERIFY2(!widget->font().families().contains(QStringLiteral("MS Sans Serif")),
                     qPrintable(widget->objectName()));
    }

    void colours_followTheLayout_data()
    {
        QTest::addColumn<QByteArray>("name");
        // The palette role travels as an int and is cast back in the test.
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("window") << QByteArray("centralwidget") << int(QPalette::Window)
                                << QColor(223, 223, 223);
        QTest::newRow("grey panel")
            << QByteArray("Panel2") << int(QPalette::Window) << QColor(128, 128, 128);
        QTest::newRow("address panel")
            << QByteArray("Pfrom") << int(QPalette::Window) << QColor(187, 187, 187);
        QTest::newRow("group title")
            << QByteArray("GroupBox1") << int(QPalette::Text) << QColor(0, 0, 255);
        QTest::newRow("address edit")
            << QByteArray("AdrRx") << int(QPalette::Text) << QColor(0, 128, 0);
        QTest::newRow("A timeout")
            << QByteArray("timeoutAB") << int(QPalette::Text) << QColor(128, 0, 128);
        QTest::newRow("C arrow") << QByteArray("P04") << int(QPalette::WindowText)
                                 << QColor(255, 0, 0);
        // CB_BC has two rows because its parts use different roles: the caption is WindowText in
        // red, the mark is Text in black.
        QTest::newRow("check box caption")
            << QByteArray("CB_BC") << int(QPalette::WindowText) << QColor(255, 0, 0);
        QTest::newRow("check mark")
            << QByteArray("CB_BC") << int(QPalette::Text) << QColor(0, 0, 0);
        QTest::newRow("button caption")
            << QByteArray("LeseButton") << int(QPalette::ButtonText) << QColor(0, 128, 0);
        QTest::newRow("timer hint")
            << QByteArray("Label13") << int(QPalette::WindowText) << QColor(128, 128, 128);
    }

    void colours_followTheLayout()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, role);
        QFETCH(QColor, colour);
        // Reads the colour from the control's palette; nothing is drawn or compared on the screen.
        QCOMPARE(control(name.constData())->palette().color(QPalette::ColorRole(role)), colour);
    }

    // Every control a redisplay writes exists with the kind the pass needs.
    void redisplay_findsEveryControlItWrites()
    {
        for (const ViewBinding &binding : viewBindings()) {
            const QString &name = binding.control;
            switch (binding.property) {
            case ViewBinding::Checked:
                // findChild() gives null both for a missing name and for a control of another
                // class, so this one check covers existence and kind. Visibility and the enabled
                // state exist in every widget, so there the name is enough.
                QVERIFY2(form()->findChild<QAbstractButton *>(name), qPrintable(name));
                break;
            case ViewBinding::ComboIndex:
                QVERIFY2(form()->findChild<QComboBox *>(name), qPrintable(name));
                break;
            case ViewBinding::Visible:
            case ViewBinding::Enabled:
                QVERIFY2(form()->findChild<QWidget *>(name), qPrintable(name));
                break;
            }
        }
        // The edit must not take more characters than the field has digits.
        for (const Field *field : numericFields())
            QCOMPARE(control<QLineEdit>(qPrintable(field->control.name))->maxLength(),
                     field->digits());
    }

    void hints_onlyOnEditsRadioButtonsAndCombos()
    {
        QStringList withHint;
        for (const QWidget *widget : form()->findChildren<QWidget *>()) {
            // Gathers every widget that has a tool tip, so a hint on a control that should have
            // none fails the test as well as a missing one.
            if (!widget->toolTip().isEmpty())
                withHint << widget->objectName();
        }
        // The port panel names its whole port, which it may show shortened.
        QStringList expected{"RBnormal", "RBbroadcast", "VRelais1", "VRelais2", "SB1Panel0"};
        // The rest is derived from the field table: a new number field or relay bit is expected to
        // have a hint without a change here. A relay bit is edited by a pair of radio buttons, so
        // its partner is added too.
        for (const Field &field : fieldTable()) {
            if (field.editor == Editor::Number || field.editor == Editor::RelayBit)
                expected << field.control.name;
            if (field.editor == Editor::RelayBit)
                expected << field.partner.name;
        }
        // The widgets come in the order of the object tree and the names in that of the table;
        // sorting makes the two lists comparable.
        withHint.sort();
        expected.sort();
        QCOMPARE(withHint, expected);
    }

    void tabOrder_followsTheLayout()
    {
        // The order is that of the layout and not of the names: for relay 2, RBF22 comes before
        // RBF21, while for relay 1 RBF11 comes before RBF12.
        const QStringList expected{
            "RBnormal",    "RBbroadcast", "CBtransmit", "Adr_self", "Adr_fremd1", "AdrRx",
            "Testzyklus",  "CB_BC",       "timeoutBC",  "burst",    "timeoutAB",  "CB_AB",
            "timeoutprot", "repeattime",  "repeatcnt",  "VRelais1", "RBT11",      "RBT12",
            "TimerR1",     "RBF11",       "RBF12",      "RBT21",    "RBT22",      "timerR2",
            "VRelais2",    "RBF22",       "RBF21",      "Memo1",    "ProgButton", "LeseButton",
            "MM"};
        QStringList chain;
        QWidget *widget = control("RBnormal");
        // The focus chain is a ring, so the walk ends when it is back at RBnormal. The test of the
        // condition comes last because the start is also the end. Widgets that are not in the
        // list, such as labels, are passed over.
        do {
            if (expected.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != control("RBnormal"));
        QCOMPARE(chain, expected);
    }

    void numericEntry_commitsWhenTheFocusMoves_data()
    {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("shown");
        // A value out of range is brought to the nearest bound with one beep, 300 to 255 and -1 to
        // 0. A "$" introduces a hexadecimal number. Blanks in front are accepted, but "7 " with a
        // blank behind it is no number and becomes 0 with a beep.
        QTest::newRow("above the bound") << QByteArray("Adr_self") << "300" << 255 << 1 << "255";
        QTest::newRow("negative") << QByteArray("AdrRx") << "-1" << 0 << 1 << "  0";
        QTest::newRow("hexadecimal") << QByteArray("Adr_fremd1") << "$FF" << 255 << 0 << "255";
        QTest::newRow("trailing blank") << QByteArray("Testzyklus") << "7 " << 0 << 1 << "    0";
        QTest::newRow("leading blanks") << QByteArray("TimerR1") << "  12" << 12 << 0 << "   12";
        QTest::newRow("16 bits above the bound")
            << QByteArray("timeoutBC") << "99999" << 65535 << 1 << "65535";
    }

    void numericEntry_commitsWhenTheFocusMoves()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(int, beeps);
        QFETCH(QString, shown);
        // Leads from the control's name to its field, through which the value is read from the
        // image whether it takes one byte or two. Null for a name that no field has.
        const Field *field = fieldOfControl(QString::fromLatin1(edit));
        QVERIFY(field);
        if (edit == "TimerR1")
            QTest::mouseClick(control("RBF12"), Qt::LeftButton); // shows its timer box

        QLineEdit *line = typeInto(edit.constData(), typed);
        // The text stands as typed until the entry is committed; only then is it checked and
        // corrected.
        QCOMPARE(line->text(), typed);
        QTest::keyClick(line, Qt::Key_Tab);

        QVERIFY(!line->hasFocus());
        const ConfigImage &image = form()->image();
        QCOMPARE(field->value(image), value);
        // this-> is needed because the local column value has the same name as the function. In
        // the same way `shown` is the expected text here and not the member function.
        QCOMPARE(this->beeps(), beeps);
        QCOMPARE(line->text(), shown);
    }

    void enterKey_commitsSelectsAllAndKeepsTheFocus()
    {
        QLineEdit *edit = typeInto("Adr_self", QStringLiteral("300"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(byte(offset::OwnAddress), 255);
        QCOMPARE(beeps(), 1);
        QCOMPARE(edit->text(), QStringLiteral("255"));
        // With the whole text selected, the next number typed replaces this one.
        QCOMPARE(edit->selectedText(), QStringLiteral("255"));
        QVERIFY(edit->hasFocus());

        // Leaving it commits the same value again, with nothing to correct.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(byte(offset::OwnAddress), 255);
        QCOMPARE(beeps(), 1);
    }

    void clickAndFocus_selectTheWholeText()
    {
        auto *edit = control<QLineEdit>("timeoutBC");
        // A click three pixels from the left edge would normally just set the cursor there.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
        QCOMPARE(edit->selectedText(), QStringLiteral(" 1200"));
        // Drops the selection first, so that the double click has to make it anew. A usual double
        // click selects one word, "1200"; the expected text includes the blank in front.
        QTest::keyClick(edit, Qt::Key_End);
        QVERIFY(!edit->hasSelectedText());
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
        QCOMPARE(edit->selectedText(), QStringLiteral(" 1200"));

        auto *address = control<QLineEdit>("AdrRx");
        // Focus given by code selects the text as well, without any click.
        address->setFocus();
        QCOMPARE(address->selectedText(), QStringLiteral("  1"));
    }

    void menuOpening_commitsNothing_transferCommandCommits()
    {
        QLineEdit *edit = typeInto("Adr_self", QStringLiteral("20"));

        QTest::keyClick(edit, Qt::Key_D, Qt::AltModifier); // opens "&Datei"
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Still the default 1: the menu took over the keyboard, but the entry of 20 is not
        // finished by that.
        QCOMPARE(byte(offset::OwnAddress), 1);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // A click on a control takes the focus first, which commits the entry.
        QTest::mouseClick(control("RBnormal"), Qt::LeftButton);
        QCOMPARE(byte(offset::OwnAddress), 20);
        QCOMPARE(edit->text(), QStringLiteral(" 20"));
        QCOMPARE(beeps(), 0);

        // A transfer command commits the entry with the focus first, even on
        // a port that cannot exist.
        edit = typeInto("Adr_self", QStringLiteral("30"));
        // The transfer must fail at once for want of a port. The 30 in the image then shows that
        // the commit comes before the port is looked at.
        control<ComPort>("RS232")->setPort(QStringLiteral("/dev/vesk-no-such-port"));
        control<QAction>("Datensenden1")->trigger();
        QCOMPARE(byte(offset::OwnAddress), 30);
        QCOMPARE(edit->text(), QStringLiteral(" 30"));
        QCOMPARE(info(), QStringLiteral("Anschluss /dev/vesk-no-such-port nicht vorhanden"));
        // The one beep belongs to the missing port, since the entries 20 and 30 were both valid.
        QCOMPARE(beeps(), 1);
    }

    void modeButtons_switchModeAndRelayCombos()
    {
        auto *vrelais1 = control("VRelais1");
        auto *vrelais2 = control("VRelais2");
        QTest::mouseClick(control("RBF12"), Qt::LeftButton);
        QTest::mouseClick(control("RBT12"), Qt::LeftButton);
        // RBF12 sets 0x04 and RBT12 sets 0x08, together 0x0C. The relay needs a value other than 0
        // here so that its clearing by the next click can be seen.
        QCOMPARE(byte(offset::Relay1), 0x0C);

        QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton);
        // The mode byte holds the number of repetitions, 10 to begin with; 0 means normal mode.
        // Typing 7 into "burst" therefore changes this same byte.
        QCOMPARE(byte(offset::Mode), 10);
        QCOMPARE(byte(offset::Relay1), 0);
        QVERIFY(!vrelais1->isEnabled() && !vrelais2->isEnabled());
        QVERIFY(shown("Pwdh") && !shown("Pfrom") && !shown("Timer1Box"));

        QLineEdit *burst = typeInto("burst", QStringLiteral("7"));
        QTest::keyClick(burst, Qt::Key_Tab);
        QCOMPARE(byte(offset::Mode), 7);
        QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton); // already checked: nothing
        // If the second click ran the switch again, the count would be back at 10.
        QCOMPARE(byte(offset::Mode), 7);

        QTest::mouseClick(control("RBnormal"), Qt::LeftButton);
        QCOMPARE(byte(offset::Mode), 0);
        QVERIFY(vrelais1->isEnabled() && vrelais2->isEnabled());
        QVERIFY(!shown("Pwdh") && shown("Pfrom"));

        QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton);
        // The 7 was lost with the change to normal mode, and broadcast begins with 10 again.
        QCOMPARE(byte(offset::Mode), 10);
        QCOMPARE(beeps(), 0);
    }

    void zeroRepetitions_returnToNormalMode()
    {
        QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton);
        // As 0 repetitions and normal mode are the same byte, the entry alone must move the radio
        // button and enable the relay combos again.
        QLineEdit *burst = typeInto("burst", QStringLiteral("0"));
        QTest::keyClick(burst, Qt::Key_Return);
        QCOMPARE(byte(offset::Mode), 0);
        QVERIFY(control<QRadioButton>("RBnormal")->isChecked());
        QVERIFY(control("VRelais1")->isEnabled() && control("VRelais2")->isEnabled());
        QVERIFY(!shown("Pwdh"));
    }

    void relayCombo_thirdItemHoldsTheRelay_data()
    {
        QTest::addColumn<QByteArray>("combo");
        QTest::addColumn<int>("relayOffset");
        QTest::addColumn<QByteArray>("push");
        QTest::addColumn<QByteArray>("timer");
        QTest::addColumn<QByteArray>("timerBox");
        QTest::newRow("relay 1") << QByteArray("VRelais1") << offset::Relay1 << QByteArray("RBF11")
                                 << QByteArray("RBF12") << QByteArray("Timer1Box");
        QTest::newRow("relay 2") << QByteArray("VRelais2") << offset::Relay2 << QByteArray("RBF21")
                                 << QByteArray("RBF22") << QByteArray("Timer2Box");
    }

    void relayCombo_thirdItemHoldsTheRelay()
    {
        QFETCH(QByteArray, combo);
        QFETCH(int, relayOffset);
        QFETCH(QByteArray, push);
        QFETCH(QByteArray, timer);
        QFETCH(QByteArray, timerBox);
        auto *box = control<QComboBox>(combo.constData());
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(2),
                 QStringLiteral("Fehler -> abgefallen  ;  Empfang o.k. -> angezogen"));
        // Sets the timer bit 0x04 first, so that the steps below can show whether the combo leaves
        // it alone.
        QTest::mouseClick(control(timer.constData()), Qt::LeftButton);
        QVERIFY(shown(timerBox.constData()));

        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Down);
        // The second item puts 1 into bits 0-1: 0x04 + 0x01 = 0x05.
        QCOMPARE(byte(relayOffset), 0x05);
        QTest::keyClick(box, Qt::Key_Down);

        QCOMPARE(byte(relayOffset), 0x07); // bits 0-1 = 3, the timer function kept
        QCOMPARE(box->currentIndex(), 2);
        // While the relay is held, neither function can be chosen, but the timer button stays
        // checked and its bit stays stored; only its box is hidden.
        QVERIFY(!control(push.constData())->isEnabled());
        QVERIFY(!control(timer.constData())->isEnabled());
        QVERIFY(control<QRadioButton>(timer.constData())->isChecked());
        QVERIFY(!shown(timerBox.constData()));

        // Typed text stores the item the box reports and shows that item again.
        QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
        QCOMPARE(byte(relayOffset), 0x07);
        QCOMPARE(box->currentText(), box->itemText(2));

        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        // Back at the first item bits 0-1 are 0. The 0x04 has survived the whole way, so the timer
        // button and its box return as they were.
        QCOMPARE(byte(relayOffset), 0x04);
        QVERIFY(control(timer.constData())->isEnabled());
        QVERIFY(shown(timerBox.constData()));
    }

    void relayButtons_setFunctionAndUnit()
    {
        // The byte goes step by step: RBF22 gives 0x04, RBT22 adds 0x08 for 0x0C, RBT21 takes that
        // away again for 0x04, and RBF21 clears the rest.
        QTest::mouseClick(control("RBF22"), Qt::LeftButton);
        QVERIFY(shown("Timer2Box"));
        QTest::mouseClick(control("RBT22"), Qt::LeftButton);
        QCOMPARE(byte(offset::Relay2), 0x0C);
        QTest::mouseClick(control("RBT21"), Qt::LeftButton);
        QCOMPARE(byte(offset::Relay2), 0x04);
        QTest::mouseClick(control("RBF21"), Qt::LeftButton);
        QCOMPARE(byte(offset::Relay2), 0x00);
        QVERIFY(!shown("Timer2Box"));
        // The buttons of relay 2 must not touch the byte of relay 1.
        QCOMPARE(byte(offset::Relay1), 0);
    }

    void checkBoxes_setTheirLinkBit_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QByteArray>("panel");
        QTest::newRow("selbst senden")
            << QByteArray("CBtransmit") << int(linkbit::TransmitSelf) << QByteArray("Pziel");
        QTest::newRow("Rückmeldung")
            << QByteArray("CB_BC") << int(linkbit::AckRequired) << QByteArray("PfehlerBC");
        QTest::newRow("zykl. Meldung")
            << QByteArray("CB_AB") << int(linkbit::CyclicReport) << QByteArray("PfehlerAB");
    }

    void checkBoxes_setTheirLinkBit()
    {
        QFETCH(QByteArray, box);
        QFETCH(int, bit);
        QFETCH(QByteArray, panel);
        // The state is read and not assumed, because the rows start differently: the panels of the
        // first two boxes are visible with the defaults, that of the cyclic report is not.
        const int before = byte(offset::LinkOptions);
        const bool wasSet = before & bit;
        QCOMPARE(shown(panel.constData()), wasSet);

        QTest::mouseClick(control(box.constData()), Qt::LeftButton);
        // The exclusive or expects just this one bit to flip; a change to any other bit of the
        // byte fails the comparison.
        QCOMPARE(byte(offset::LinkOptions), before ^ bit);
        QCOMPARE(shown(panel.constData()), !wasSet);
        QTest::mouseClick(control(box.constData()), Qt::LeftButton);
        QCOMPARE(byte(offset::LinkOptions), before);
    }

    void statusLabel_colourFollowsTheMessage()
    {
        auto *info = control<QLabel>("info");
        form()->showFailure(QStringLiteral("Übertragungsfehler bei Byte 3"));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        // The start of a transfer empties the text and keeps the colour.
        control<QAction>("Simulator1")->trigger();
        control<QAction>("Datenempfangen1")->trigger();
        // Checked right after the command, with no event processed in between, so it sees the
        // start of the transfer and not its result.
        QVERIFY(info->text().isEmpty());
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(Qt::red));
        form()->showInfo(QStringLiteral("Daten erfolgreich programmiert"));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Still the one beep of the failure; an ordinary message makes no sound.
        QCOMPARE(beeps(), 1);
    }

    void homepagePanel_opensTheMakersAddress()
    {
        UrlCatcher browser;
        // Addresses with the scheme "http" now go to the slot "open" of this object, and no
        // browser starts.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QTest::mouseClick(control("urladd"), Qt::LeftButton);
        // A single click must open nothing; only the double click does.
        QCOMPARE(browser.opened.size(), 0);
        QTest::mouseDClick(control("urladd"), Qt::LeftButton);
        // Unset before the checks. A failed check leaves the function at once, and the handler
        // would then refer to a local object that no longer exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
        QCOMPARE(beeps(), 1);
        QCOMPARE(webLinkUrl(makerContact.web.toString()).toString(),
                 QStringLiteral("http://www.example.com"));
    }

    void helpMenu_showsTheHelpWindowModally()
    {
        Thelpform help(form());
        form()->setHelpWindow(&help);
        // Two rounds also show that the help window can be opened again after it was closed.
        for (int showing = 0; showing < 2; ++showing) {
            bool wasModal = false;
            bool closedByButton = false;
            // Must be queued before the help is opened: the command does not return until the
            // modal window closes, and this callback runs in the event loop of that window. It
            // notes its findings in variables, which are checked after the return.
            QTimer::singleShot(0, &help, [&] {
                wasModal = help.isVisible() && QApplication::activeModalWidget() == &help;
                QTest::mouseClick(help.findChild<QWidget *>(QStringLiteral("closebutton")),
                                  Qt::LeftButton);
                closedByButton = !help.isVisible();
                help.close(); // in case the button failed, so that the test ends
            });
            // From the menu, then with F1.
            if (showing == 0)
                control<QAction>("MMorvel")->trigger();
            else
                QTest::keyClick(form(), Qt::Key_F1);
            QVERIFY(wasModal);
            QVERIFY(closedByButton);
        }
        // Closing the help twice has left the main window open.
        QVERIFY(form()->isVisible());
    }

    void exit_closesTheWindow()
    {
        control<QAction>("Exit1")->trigger();
        // Nothing was edited, so the command closes the window at once, without a question to
        // answer.
        QVERIFY(!form()->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
