#include "accessibility.h"

#include "classicwidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <array>

namespace vesk {
namespace {

// Each control with the words of the labels around it; controls that carry
// their own caption ("selbst senden", the buttons) need no entry.
struct AccessibleName
{
    const char *control;
    const char *name;
};
constexpr std::array accessibleNames{
    AccessibleName{"AdrRx", "Empfang von Adresse A"},
    AccessibleName{"Adr_self", "Eigene Adresse B"},
    AccessibleName{"Adr_fremd1", "Zieladresse C"},
    AccessibleName{"Testzyklus", "Autom. Meldeintervall B in Sekunden"},
    AccessibleName{"timeoutAB", "Fehlerzustand nach Sekunden ohne Nachricht von A"},
    AccessibleName{"timeoutBC", "Fehlerzustand nach x 0.01 Sekunden ohne Antwort von C"},
    AccessibleName{"burst", "Wiederholungen"},
    AccessibleName{"timeoutprot", "HF-Timeout"},
    AccessibleName{"repeattime", "Nächster Versuch"},
    AccessibleName{"repeatcnt", "Anzahl Versuche"},
    AccessibleName{"CB_AB", "Zyklische Meldung erforderlich"},
    AccessibleName{"CB_BC", "Rückmeldung erforderlich"},
    AccessibleName{"VRelais1", "Relais 1: Betriebsart"},
    AccessibleName{"RBF11", "Relais 1: Tast-Funktion"},
    AccessibleName{"RBF12", "Relais 1: Timer-Funktion"},
    AccessibleName{"TimerR1", "Relais 1: Timer"},
    AccessibleName{"RBT11", "Relais 1: Timer in 0.01 s"},
    AccessibleName{"RBT12", "Relais 1: Timer in Sekunden"},
    AccessibleName{"VRelais2", "Relais 2: Betriebsart"},
    AccessibleName{"RBF21", "Relais 2: Tast-Funktion"},
    AccessibleName{"RBF22", "Relais 2: Timer-Funktion"},
    AccessibleName{"timerR2", "Relais 2: Timer"},
    AccessibleName{"RBT21", "Relais 2: Timer in 0.01 s"},
    AccessibleName{"RBT22", "Relais 2: Timer in Sekunden"},
    AccessibleName{"Gauge", "Fortschritt der Übertragung"},
    AccessibleName{"MM", "Empfangsprotokoll"},
};

// The status label as a status line: its text is its name.
class StatusLineInterface : public QAccessibleWidget
{
public:
    explicit StatusLineInterface(QLabel *label) : QAccessibleWidget(label, QAccessible::StatusBar)
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *statusLineFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(StatusLine::staticMetaObject.className()))
        return nullptr;
    return new StatusLineInterface(static_cast<StatusLine *>(object));
}

// A combo box's name on Linux is its text; its label is reported as the
// label it is related to.
struct ComboLabel
{
    const char *label;
    const char *combo;
};
constexpr std::array comboLabels{
    ComboLabel{"Label10", "VRelais1"},
    ComboLabel{"Label5", "VRelais2"},
};

} // namespace

void nameForScreenReaders(QWidget *window)
{
    for (const AccessibleName &entry : accessibleNames) {
        if (auto *control = window->findChild<QWidget *>(QLatin1StringView(entry.control)))
            control->setAccessibleName(QString::fromUtf8(entry.name));
    }
    for (const ComboLabel &entry : comboLabels) {
        auto *label = window->findChild<QLabel *>(QLatin1StringView(entry.label));
        auto *combo = window->findChild<QWidget *>(QLatin1StringView(entry.combo));
        if (label && combo)
            label->setBuddy(combo);
    }
    static const bool installed = [] {
        QAccessible::installFactory(statusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vesk
