// The main window as a screen reader sees it, through Qt's accessibility.
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QTest>

// The tests look up a control by its object name and ask its accessible interface for role, name
// and relations, the way assistive software does, instead of reading the widget's own properties.
class AccessibilityTest : public WindowTest
{
    Q_OBJECT

private:
    // Qt keeps ownership of the interface, so callers must not delete it. It can be null, which is
    // why the tests verify it before use.
    QAccessibleInterface *accessible(const char *name) const
    {
        return QAccessible::queryAccessibleInterface(control<QObject>(name));
    }

private slots:
    void initTestCase() { vesk::installClassicLook(); }
    // Qt Test calls this before each data row as well, so a row starts with a fresh window and
    // cannot be affected by the one before.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void controls_areNamedAfterTheirLabels_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // The object name also serves as the row's tag, so a failure names the control. The role
        // travels as an int, and the name is decoded as UTF-8 because of umlauts as in "Nächster
        // Versuch".
        const auto row = [](const char *control, QAccessible::Role role, const char *name) {
            QTest::newRow(control) << QByteArray(control) << int(role) << QString::fromUtf8(name);
        };
        row("AdrRx", QAccessible::EditableText, "Empfang von Adresse A");
        row("Adr_self", QAccessible::EditableText, "Eigene Adresse B");
        row("Adr_fremd1", QAccessible::EditableText, "Zieladresse C");
        row("Testzyklus", QAccessible::EditableText, "Autom. Meldeintervall B in Sekunden");
        row("timeoutAB", QAccessible::EditableText,
            "Fehlerzustand nach Sekunden ohne Nachricht von A");
        row("timeoutBC", QAccessible::EditableText,
            "Fehlerzustand nach x 0.01 Sekunden ohne Antwort von C");
        row("burst", QAccessible::EditableText, "Wiederholungen");
        row("timeoutprot", QAccessible::EditableText, "HF-Timeout");
        row("repeattime", QAccessible::EditableText, "Nächster Versuch");
        row("repeatcnt", QAccessible::EditableText, "Anzahl Versuche");
        // The controls of the two relays carry the relay in their names. "Timer" alone would sound
        // the same for both when read without the layout around it.
        row("TimerR1", QAccessible::EditableText, "Relais 1: Timer");
        row("timerR2", QAccessible::EditableText, "Relais 2: Timer");
        row("VRelais1", QAccessible::ComboBox, "Relais 1: Betriebsart");
        row("VRelais2", QAccessible::ComboBox, "Relais 2: Betriebsart");
        row("CBtransmit", QAccessible::CheckBox, "selbst senden");
        row("CB_AB", QAccessible::CheckBox, "Zyklische Meldung erforderlich");
        row("CB_BC", QAccessible::CheckBox, "Rückmeldung erforderlich");
        row("RBnormal", QAccessible::RadioButton, "Normalbetrieb");
        row("RBbroadcast", QAccessible::RadioButton, "Broadcastbetrieb");
        row("RBF11", QAccessible::RadioButton, "Relais 1: Tast-Funktion");
        row("RBF12", QAccessible::RadioButton, "Relais 1: Timer-Funktion");
        row("RBT11", QAccessible::RadioButton, "Relais 1: Timer in 0.01 s");
        row("RBT12", QAccessible::RadioButton, "Relais 1: Timer in Sekunden");
        row("RBF21", QAccessible::RadioButton, "Relais 2: Tast-Funktion");
        row("RBF22", QAccessible::RadioButton, "Relais 2: Timer-Funktion");
        row("RBT21", QAccessible::RadioButton, "Relais 2: Timer in 0.01 s");
        row("RBT22", QAccessible::RadioButton, "Relais 2: Timer in Sekunden");
        row("ProgButton", QAccessible::Button, "Programmieren");
        row("LeseButton", QAccessible::Button, "Auslesen");
        row("Gauge", QAccessible::ProgressBar, "Fortschritt der Übertragung");
    }

    void controls_areNamedAfterTheirLabels()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface *iface = accessible(control.constData());
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        // For everything but a combo box the interface's name is the whole check, and the row ends
        // here.
        if (iface->role() != QAccessible::ComboBox) {
            QCOMPARE(iface->text(QAccessible::Name), name);
            return;
        }
        // On Linux a combo box's name is its text; readers take the label
        // related to it.
        QCOMPARE(qobject_cast<QWidget *>(iface->object())->accessibleName(), name);
        // relations() gives pairs of an interface and its relation, here those that label the box.
        // Their names are collected so that a failure can print what was found.
        QStringList labels;
        for (const auto &[label, relation] : iface->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        // Both combo boxes are expected to be tied to this same label; further labels would not
        // fail the check.
        QVERIFY2(labels.contains(QStringLiteral("Betriebsart mit überwachter Funkstrecke:")),
                 qPrintable(labels.join(u'|')));
    }

    // The status label reads as a status line whose name is the message.
    void statusLabel_isAStatusLineNamedByItsMessage()
    {
        QAccessibleInterface *iface = accessible("info");
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StatusBar);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Funksystem - Konfiguration"));
        // The blanks at both ends are part of the check: the name must be the message exactly as
        // passed. The interface fetched before the change is asked again, so the name has to
        // follow the label and not be a copy from the start.
        form()->showInfo(QStringLiteral(" Datei geladen "));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral(" Datei geladen "));
    }
};

// With Qt Widgets in the build this macro creates a QApplication, which must exist before a window
// can be opened.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
