/*
 * Asks for the port and the log file of a workshop loop before it starts. The constructor fills
 * the port list and preselects the proposed port; the buttons close the dialog without testing the
 * entries. port() and logPath() then work out their values from the widgets at each call, so the
 * caller reads them after exec() has returned Accepted.
 */
#include "planprogramdialog.h"

#include "link/sim/simport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vesk {

namespace {

// Long enough for the operator to see the site's device go, short enough
// not to wait for it.
const QString workshopSimulator = QStringLiteral("SIM?unplug=1s");

} // namespace

PlanProgramDialog::PlanProgramDialog(QWidget *parent, const QList<FoundPort> &found,
                                     const QString &proposed)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PlanProgramDialog"));
    setWindowTitle(tr("Funkstrecke programmieren"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("PlanPort"));
    m_port->setEditable(true);
    // A name typed in is used as it is, not added to the list.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    for (const FoundPort &port : found)
        m_port->addItem(port.description.isEmpty()
                            ? port.name
                            : QStringLiteral("%1 – %2").arg(port.name, port.description),
                        port.name);
    m_port->addItem(tr("Simulator (ohne Gerät)"), simulatorPortName());
    // Three cases: the proposed port is listed; it is a simulator name with options, which is not
    // listed as such and selects the simulator entry, last because it was added last; or it is
    // unknown and stands in the field as typed text.
    const int known = m_port->findData(proposed);
    if (known >= 0)
        m_port->setCurrentIndex(known);
    else if (isSimulatorPort(proposed))
        m_port->setCurrentIndex(m_port->count() - 1);
    else
        m_port->setEditText(proposed);
    form->addRow(tr("&Anschluss:"), m_port);

    auto *logRow = new QHBoxLayout;
    m_log = new QLineEdit(this);
    m_log->setObjectName(QStringLiteral("PlanLog"));
    m_log->setPlaceholderText(tr("kein Protokoll"));
    m_log->setMinimumWidth(320);
    logRow->addWidget(m_log);
    auto *choose = new QPushButton(tr("&Wählen…"), this);
    choose->setObjectName(QStringLiteral("PlanLogChoose"));
    connect(choose, &QPushButton::clicked, this, &PlanProgramDialog::chooseLog);
    logRow->addWidget(choose);
    // The row's field is a layout, for which addRow() sets no buddy, so the label is made by hand
    // to let its shortcut reach the line edit.
    auto *logLabel = new QLabel(tr("&Protokoll (CSV):"), this);
    logLabel->setBuddy(m_log);
    form->addRow(logLabel, logRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(tr("&Starten"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("PlanStart"));
    start->setDefault(true);
    buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString PlanProgramDialog::port() const
{
    // An item's text is its description; a name typed in is its own.
    const int item = m_port->findText(m_port->currentText());
    // The lookup goes by text, since the current index can stay on an old entry while the operator
    // types. "COM3 – USB" in the list gives its data "COM3".
    const QString name = item >= 0 ? m_port->itemData(item).toString() : m_port->currentText();
    // A simulator without an unplug time would stay connected between two sites, so
    // workshopSimulator takes its place. A name with an unplug time of its own is kept.
    if (isSimulatorPort(name) && simulatorOptions(name).value_or(SimPortOptions{}).unplug ==
                                     std::chrono::milliseconds::zero())
        return workshopSimulator;
    return name.trimmed();
}

QString PlanProgramDialog::logPath() const
{
    return m_log->text().trimmed();
}

void PlanProgramDialog::chooseLog()
{
    // No overwrite question, as only a name is chosen here and nothing is written. Cancelling
    // returns an empty path, which leaves the field as it was.
    const QString path = QFileDialog::getSaveFileName(this, tr("Protokoll wählen"), m_log->text(),
                                                      tr("CSV-Dateien (*.csv);;Alle Dateien (*)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        m_log->setText(path);
}

} // namespace vesk
