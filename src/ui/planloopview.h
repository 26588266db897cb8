#pragma once

#include "files/history.h"
#include "session/productionline.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vesk {

// The workshop loop in the plan window: the same loop as vesk01-cli's
// `program --plan DIR --each`, on one port. It shows what the operator is to
// do next ("Gerät für site-03 anschließen", "Gerät abziehen"), the running
// transfer's phase and gauge, and "Abbrechen" at every step.
class PlanLoopView final : public QWidget
{
    Q_OBJECT

public:
    explicit PlanLoopView(QWidget *parent = nullptr);
    ~PlanLoopView() override;

    struct Run
    {
        QString port;
        QList<ProductionItem> items;
        QString logPath; // empty: no log
        History history;
        int historyLimit = History::DefaultLimit;
        bool backup = false;
    };
    // Starts the loop; false, with why in `problem`, when the log cannot be
    // opened: nothing is asked of a device then.
    bool start(const Run &run, QString &problem);
    bool running() const { return m_line != nullptr; }
    // The port the running loop works on.
    const QString &port() const { return m_port; }
    // Ends the transfer or the wait where it stands.
    void cancel();

    // A device's result in the words of the site's row.
    static QString resultText(const ProductionResult &result, bool simulator);

signals:
    void waitingFor(qsizetype item);
    void deviceDone(const vesk::ProductionResult &result);
    // The loop has stopped: after the last site, cancelled, or for a record
    // the log did not take. `summary` says which.
    void ended(const QString &summary, bool failure);

private:
    void showPhase(SessionPhase phase, int percent);
    void onStopped();
    QString logProblemText(const ProductionLogProblem &problem) const;

    QLabel *m_prompt = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_phase = nullptr;
    QProgressBar *m_gauge = nullptr;
    QPushButton *m_cancel = nullptr;
    std::unique_ptr<ProductionLog> m_log; // a new one each run
    int m_counter = 0;
    std::unique_ptr<ProductionLine> m_line;
    QString m_logPath;
    QString m_port;
    bool m_simulator = false;
    bool m_recordLost = false;
    QList<qsizetype> m_asked; // the items asked for so far
    QString m_current;        // the site asked for, until its transfer begins
};

} // namespace vesk
