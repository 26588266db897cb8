/*
 * Tests the help window by itself, without the main window: fixed size, help text, the maker's
 * contact data, both ways of closing it, the Tab key and the double click that opens the homepage.
 * Each case starts with a new window from init(), already filled from makerContact, and cleanup()
 * destroys it. Controls are looked up by object name, so renaming one breaks the cases that use
 * it. Cases that need the window shown modally run their steps inside execWith(), leave their
 * results in captured locals and compare these once the window has closed.
 */
#include "ui/Uhelp.h"
#include "ui/contact.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vesk;

class HelpWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Thelpform> m_help;

    // The default type suits callers that need only what QWidget offers, such as a click target or
    // a tooltip. Name the real class to reach anything more.
    template <class Control = QWidget> Control *control(const char *name) const
    {
        return findComponent<Control>(m_help.get(), name);
    }
    // toPlainText() separates paragraphs, not wrapped screen lines, with '\n'. One entry is
    // therefore one paragraph, and its neighbours do not change with the font or the window's
    // width.
    QStringList helpLines() const
    {
        return control<QPlainTextEdit>("Memo1")->toPlainText().split(u'\n');
    }

    // Shows the window modally as the menu item does; `whileShown` runs
    // inside and is expected to close it. Should it fail first, the window is
    // closed anyway so that the test ends.
    void execWith(const std::function<void()> &whileShown)
    {
        // The zero timer fires only when exec() runs its event loop, so the steps can be queued
        // ahead of the call that blocks. The function is copied into the lambda, and m_help as
        // context drops the call if the window is gone by then.
        QTimer::singleShot(0, m_help.get(), [this, whileShown] {
            // A failing QVERIFY or QCOMPARE leaves only the function it stands in, here
            // whileShown. Control comes back to this lambda, and without the guard exec() would go
            // on waiting. The test function also continues after execWith(), so it has to check
            // what the steps recorded.
            const auto closeAnyway = qScopeGuard([this] { m_help->close(); });
            whileShown();
        });
        m_help->exec();
    }

private slots:
    void initTestCase() { installClassicLook(); }
    void init()
    {
        m_help = std::make_unique<Thelpform>();
        m_help->showContact(makerContact);
    }
    void cleanup() { m_help.reset(); }

    void window_hasItsFixedLayout()
    {
        QCOMPARE(m_help->objectName(), QStringLiteral("helpform"));
        QCOMPARE(m_help->windowTitle(), QStringLiteral("Hilfe zu Funksystem-Konfiguration"));
        QCOMPARE(m_help->size(), QSize(721, 531));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(m_help->minimumSize(), m_help->maximumSize());
        QVERIFY(control<QPlainTextEdit>("Memo1")->isReadOnly());
        QCOMPARE(control<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(control("homepage")->toolTip(),
                 QStringLiteral("ein Doppelklick öffnet die Homepage"));
        QCOMPARE(control<QLabel>("Label8")->text(),
                 QStringLiteral("HerstellerKontakt / SoftwareUpdates:"));
    }

    void helpText_followsItsStructure()
    {
        const QStringList lines = helpLines();
        // contains(), count() and indexOf() on the list compare whole lines, so a separator of 79
        // or 81 stars would not be found.
        const QString stars(80, u'*');
        QCOMPARE(lines.first(), QStringLiteral("Kurzhilfe:"));
        QVERIFY(lines.contains(QStringLiteral("(bitte benutzen Sie unbedingt das aktuellste "
                                              "Datenblatt für eine ausführliche Beschreibung der "
                                              "Funktionen!)")));
        QCOMPARE(lines.last(), stars);
        // Four of these stand before the main headings below and one ends the text, which leaves
        // one more elsewhere.
        QCOMPARE(lines.count(stars), 6);

        // Main headings stand right after a separator and are underlined.
        for (const QString &heading :
             {QStringLiteral("1. Geräte-Grundeinstellung:"),
              QStringLiteral("2. \"Funktion Relais 1\" und \"Funktion Relais 2\""),
              QStringLiteral("3. \"Auslesen / Programmieren\":"),
              QStringLiteral("4. \"Speichern / Laden\" der Konfiguration zu "
                             "Archivierungszwecken:")}) {
            const qsizetype at = lines.indexOf(heading);
            // Greater than 0 instead of not -1, because the line before the heading is read next
            // and index 0 has none.
            QVERIFY2(at > 0, qPrintable(heading));
            QCOMPARE(lines.at(at - 1), stars);
            // The underline has one dash per character: 27 for "1. Geräte-Grundeinstellung:".
            // Rewording a heading means adjusting its underline too.
            QCOMPARE(lines.at(at + 1), QString(heading.size(), u'-'));
        }
        for (const QString &heading :
             {QStringLiteral("1.a \"eigene Adresse (B)\""),
              QStringLiteral("1.b \"Zieladresse (C)\""),
              QStringLiteral("1.c \"Empfang von Adresse (A)\""),
              QStringLiteral("1.d \"automatisches Meldeintervall B\"; \"selbst senden\""),
              QStringLiteral("1.e \"Fehlerzustand nach ... ohne Antwort von C\"; \"Rückmeldung "
                             "erforderlich\""),
              QStringLiteral("1.f \"Fehlerzustand nach ... ohne Nachricht von A\"; \"zykl. "
                             "Meldung erforderlich\""),
              QStringLiteral("1.g \"Normalbetrieb\" und \"Broadcastbetrieb\""),
              QStringLiteral("Gerät 1: 1,2,3  Gerät 2: 2,3,4  Gerät 3: 3,4,5 usw.")}) {
            QVERIFY2(lines.contains(heading), qPrintable(heading));
        }
        QCOMPARE(lines.count(QStringLiteral("[Einheit 1s]")), 2);
        QCOMPARE(lines.count(QStringLiteral("[Einheit 10ms]")), 1);
    }

    void contactBlock_showsTheMakersData()
    {
        QCOMPARE(control<QLabel>("Firma")->text(), makerContact.company.toString());
        QCOMPARE(control<QLabel>("strasse")->text(), makerContact.street.toString());
        QCOMPARE(control<QLabel>("ort")->text(), makerContact.town.toString());
        QCOMPARE(control<QLabel>("tel")->text(), "Tel. " + makerContact.phone.toString());
        QCOMPARE(control<QLabel>("fax")->text(), "Fax. " + makerContact.fax.toString());
        // The mail and web addresses are compared with literal texts, not with makerContact. A
        // change of either has to be made here as well, while the labels above follow the
        // constant.
        QCOMPARE(control<QLabel>("email")->text(), QStringLiteral("info@example.com"));
        QCOMPARE(control<QLabel>("url")->text(), QStringLiteral("www.example.com"));
        // Longer texts than the layout's widen their labels instead of being cut.
        for (const char *name : {"Firma", "strasse", "ort", "tel", "fax", "email"}) {
            auto *label = control<QLabel>(name);
            QVERIFY2(label->width() >= label->sizeHint().width(), name);
        }
    }

    void okButton_closesIt_andTheScrollPositionStays()
    {
        QScrollBar *scroll = control<QPlainTextEdit>("Memo1")->verticalScrollBar();
        int scrolledTo = -1;
        bool closedByButton = false;
        execWith([&] {
            QVERIFY(m_help->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), m_help.get());
            // focusWidget() gives nothing useful before the window is active, so this wait has to
            // come before the focus check.
            QVERIFY(QTest::qWaitForWindowActive(m_help.get()));
            QCOMPARE(QApplication::focusWidget(), control("closebutton"));
            // Enough travel for the middle to differ from both ends: a maximum of 11 gives 11 / 2
            // = 5. With nothing to scroll, the position would be 0 both times and prove nothing.
            QVERIFY(scroll->maximum() > 10);
            scroll->setValue(scroll->maximum() / 2);
            scrolledTo = scroll->value();
            QTest::mouseClick(control("closebutton"), Qt::LeftButton);
            closedByButton = !m_help->isVisible(); // before execWith closes it anyway
        });
        // Still false if a check inside stopped the steps early, so the test ends here before it
        // compares a position that was never recorded.
        QVERIFY(closedByButton);

        int scrolledAgain = -1;
        bool closedByTitleBar = false;
        execWith([&] {
            scrolledAgain = scroll->value();
            m_help->close(); // as the title bar's close button
            closedByTitleBar = !m_help->isVisible();
        });
        QVERIFY(closedByTitleBar);
        QCOMPARE(scrolledAgain, scrolledTo);
    }

    // The help text passes Tab on, so the keyboard can leave it.
    void tab_walksPastTheHelpText()
    {
        const QString text = control<QPlainTextEdit>("Memo1")->toPlainText();
        QStringList walk;
        execWith([&] {
            QVERIFY(QTest::qWaitForWindowActive(m_help.get()));
            // The walk starts on closebutton, which has the focus when the window opens. The first
            // Tab reaches Memo1, the second shows that Memo1 lets it go again, and the third shows
            // that these two are the whole ring.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                walk << QApplication::focusWidget()->objectName();
            }
            m_help->close();
        });
        QCOMPARE(walk, QStringList({"Memo1", "closebutton", "Memo1"}));
        QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), text);
    }

    void doubleClick_opensTheHomepage_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("panel") << QByteArray("homepage");
        QTest::newRow("caption") << QByteArray("Label6");
        QTest::newRow("address") << QByteArray("url");
    }

    void doubleClick_opensTheHomepage()
    {
        QFETCH(QByteArray, target);
        UrlCatcher browser;
        // The handler takes over http links for the whole process, so no real browser starts. It
        // refers to a local object and is therefore unset before the results are compared.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QSignalSpy beeps(m_help.get(), &Thelpform::beeped);
        m_help->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_help.get()));

        QTest::mouseClick(control(target.constData()), Qt::LeftButton);
        // A single click has to stay silent; the one beep counted below belongs to the double
        // click.
        QCOMPARE(beeps.count(), 0);
        QTest::mouseDClick(control(target.constData()), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        QCOMPARE(beeps.count(), 1);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
    }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
