#pragma once

#include "link/port/portlist.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;

namespace vesk {

// "Funkstrecke programmieren": the port the workshop loop runs on (a port
// found on this machine, the simulator, or a name typed in) and the CSV
// file its records go to, if any.
class PlanProgramDialog final : public QDialog
{
    Q_OBJECT

public:
    PlanProgramDialog(QWidget *parent, const QList<FoundPort> &found, const QString &proposed);

    // The port as the loop opens it: the simulator with an unplug time, so
    // that it comes and goes between two sites as a device on the cable does.
    QString port() const;
    // Empty: no log.
    QString logPath() const;

private:
    void chooseLog();

    QComboBox *m_port = nullptr;
    QLineEdit *m_log = nullptr;
};

} // namespace vesk
