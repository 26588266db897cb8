#include "accessibility.h"

#include "classicwidgets.h"
#include "model/fieldtable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <array>

namespace vesk {
namespace {

// The controls that edit no setting, with the words of the labels around
// them; the settings' controls are named in the field table.
struct AccessibleName
{
    const char *control;
    const char *name;
};
constexpr std::array otherAccessibleNames{
    AccessibleName{"Gauge",
                   QT_TRANSLATE_NOOP("vesk::accessibility", "Fortschritt der Übertragung")},
    AccessibleName{"MM", QT_TRANSLATE_NOOP("vesk::accessibility", "Empfangsprotokoll")},
};

void setAccessibleName(QWidget *window, const QString &control, const QString &name)
{
    if (name.isEmpty())
        return; // the control's caption says it
    if (auto *widget = window->findChild<QWidget *>(control))
        widget->setAccessibleName(name);
}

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
    for (const Field &field : fieldTable()) {
        for (const Control &control : {field.control, field.partner})
            setAccessibleName(window, control.name, shownText(control.accessibleName));
    }
    for (const AccessibleName &entry : otherAccessibleNames)
        setAccessibleName(window, QLatin1StringView(entry.control),
                          QCoreApplication::translate("vesk::accessibility", entry.name));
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
