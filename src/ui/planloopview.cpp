/*
 * Drives one workshop loop at a time over a list of sites and turns its signals into a prompt, a
 * phase, a gauge and a note. start() opens a log, builds a ProductionLine on it and connects the
 * line's signals, and from then on the line sets the pace. When the line reports that it has
 * stopped, onStopped() takes what the summary needs from it, destroys it and emits ended(). A set
 * m_line is what running() means, so start() sets it only once the log is open.
 */
#include "planloopview.h"

#include "files/shownpath.h"
#include "historytexts.h"
#include "link/sim/simport.h"
#include "portcheck.h"
#include "transfertexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace vesk {

PlanLoopView::PlanLoopView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlanLoop"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("PlanPrompt"));
    QFont large = m_prompt->font();
    large.setBold(true);
    // A font has its size in points or in pixels, and pointSizeF() is negative for the pixel kind.
    // Both ways enlarge by 1.4: 10 points become 14, and 20 pixels become 20 * 7 / 5 = 28.
    if (large.pointSizeF() > 0)
        large.setPointSizeF(large.pointSizeF() * 1.4);
    else
        large.setPixelSize(large.pixelSize() * 7 / 5);
    m_prompt->setFont(large);
    layout->addWidget(m_prompt, 0, 0, 1, 3);

    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("PlanPhase"));
    // As wide as the longest phase text, so that the gauge beside it stays in place when the phase
    // changes.
    m_phase->setMinimumWidth(m_phase->fontMetrics().horizontalAdvance(tr("Programmieren")) + 12);
    layout->addWidget(m_phase, 1, 0);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("PlanGauge"));
    m_gauge->setRange(0, 100);
    layout->addWidget(m_gauge, 1, 1);
    m_cancel = new QPushButton(tr("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("PlanCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &PlanLoopView::cancel);
    layout->addWidget(m_cancel, 1, 2);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("PlanNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    hide();
}

PlanLoopView::~PlanLoopView()
{
    // A transfer still running ends recorded, not torn off.
    if (m_line) {
        // Cut the signals first: what the line emits while it ends must not reach handlers of a
        // widget that is being destroyed.
        m_line->disconnect(this);
        m_line->interrupt();
    }
}

bool PlanLoopView::start(const Run &run, QString &problem)
{
    auto log = std::make_unique<ProductionLog>();
    if (!log->open(run.logPath)) {
        problem = logProblemText(log->problem()).arg(shownPath(run.logPath));
        return false;
    }
    // Call start() only while running() is false: this destroys the previous run's log, which a
    // running line would still need. Up to here a failed open has changed no member.
    m_log = std::move(log);
    m_counter = 0;
    m_logPath = run.logPath;
    m_port = run.port;
    m_simulator = isSimulatorPort(run.port);
    m_recordLost = false;
    m_asked.clear();
    // The line works with *m_log and m_counter, both declared before m_line, so they are destroyed
    // after it.
    m_line = std::make_unique<ProductionLine>(run.port, run.items, ProductionSequence::OneEach,
                                              *m_log, m_counter);
    m_line->setBackup(run.backup);
    m_line->setHistory(run.history, run.historyLimit);
    ProductionLine &line = *m_line;
    connect(&line, &ProductionLine::waiting, this, [this, &line](qsizetype item) {
        const QString site = line.items().at(item).site;
        // The first wait for an item says "anschließen"; when the same item comes up again it is
        // already in m_asked, and the prompt says "erneut anschließen".
        QString prompt = m_asked.contains(item) ? tr("Gerät für %1 erneut anschließen").arg(site)
                                                : tr("Gerät für %1 anschließen").arg(site);
        m_asked.append(item);
        m_current = site;
        if (m_simulator)
            prompt += simulatorNote();
        m_prompt->setText(prompt);
        m_phase->clear();
        m_gauge->setValue(0);
        emit waitingFor(item);
    });
    connect(&line, &ProductionLine::portMissing, this, [this](const PortProbe &probe) {
        m_note->setText(tr("%1 – warte auf das Gerät").arg(portCheckMessage(probe).text));
    });
    connect(&line, &ProductionLine::lineTalks, this,
            [this] { m_note->setText(tr("%1 – warte auf ein Gerät").arg(lineTalksText())); });
    connect(&line, &ProductionLine::progress, this, [this](SessionPhase phase, int percent) {
        // Progress comes many times in a transfer, but the exchange empties m_current, so the
        // prompt changes only at the first one after a wait.
        if (!m_current.isEmpty()) {
            m_prompt->setText(tr("Gerät für %1 wird programmiert – nicht abziehen")
                                  .arg(std::exchange(m_current, QString())) +
                              (m_simulator ? simulatorNote() : QString()));
        }
        showPhase(phase, percent);
    });
    connect(&line, &ProductionLine::deviceDone, this, [this](const ProductionResult &result) {
        m_note->clear();
        emit deviceDone(result);
    });
    connect(&line, &ProductionLine::unplugWanted, this, [this] {
        m_prompt->setText(tr("Gerät abziehen") + (m_simulator ? simulatorNote() : QString()));
    });
    // A device without its record is not produced: the loop stops there.
    connect(&line, &ProductionLine::recorded, this, [this](bool logged) {
        if (logged)
            return;
        // onStopped() looks at this flag before the sites left, so a lost record is reported even
        // when it was the last site's.
        m_recordLost = true;
        m_line->finish();
    });
    connect(&line, &ProductionLine::stopped, this, &PlanLoopView::onStopped, Qt::QueuedConnection);
    m_note->clear();
    show();
    m_cancel->setFocus();
    // Last, with the signals connected and the note cleared, so that nothing the line emits from
    // start() is missed or wiped.
    line.start();
    return true;
}

void PlanLoopView::cancel()
{
    if (!m_line)
        return;
    // Only asks the line to end. running() stays true until onStopped() has destroyed the line.
    m_line->interrupt();
}

void PlanLoopView::showPhase(SessionPhase phase, int percent)
{
    switch (phase) {
    case SessionPhase::Backup:
        m_phase->setText(tr("Sicherung"));
        break;
    case SessionPhase::Program:
        m_phase->setText(tr("Programmieren"));
        break;
    case SessionPhase::Check:
    case SessionPhase::Read:
        m_phase->setText(tr("Prüfen"));
        break;
    }
    m_gauge->setValue(percent);
}

// Queued: the line is the sender of the signal, and goes here.
void PlanLoopView::onStopped()
{
    if (!m_line)
        return;
    // Both values belong to the line and are taken before the reset.
    const QStringList left = m_line->sitesLeft();
    const int count = int(m_line->items().size());
    m_line.reset();
    hide();
    QString summary;
    bool failure = true;
    if (m_recordLost)
        summary = tr("Protokoll %1 nicht geschrieben: Programmieren angehalten")
                      .arg(shownPath(m_logPath));
    else if (left.isEmpty()) {
        summary = count == 1 ? tr("1 Gerät programmiert und geprüft")
                             : tr("Alle %1 Geräte programmiert und geprüft").arg(count);
        failure = false;
    } else
        summary = tr("Abgebrochen, nicht programmiert: %1").arg(left.join(QStringLiteral(", ")));
    if (m_simulator)
        summary += simulatorNote();
    // Emitted when the line is gone, so a receiver finds running() false and can start the next
    // run.
    emit ended(summary, failure);
}

QString PlanLoopView::resultText(const ProductionResult &result, bool simulator)
{
    const ProductionRecord &record = result.record;
    QString text;
    switch (record.outcome) {
    case ProductionOutcome::Ok:
        text = tr("programmiert und geprüft");
        break;
    case ProductionOutcome::Differences:
        // A record with differences must carry failingByte, which is read unchecked. Three
        // differences from byte 12 on give "weicht ab: 3 Unterschiede, ab Byte 12"; a single one
        // is worded without a count, so %1 is then the byte.
        text = record.differences == 1
                   ? tr("weicht ab: 1 Unterschied, bei Byte %1").arg(*record.failingByte)
                   : tr("weicht ab: %1 Unterschiede, ab Byte %2")
                         .arg(record.differences)
                         .arg(*record.failingByte);
        break;
    case ProductionOutcome::Interrupted:
        text = transferMessage(result.transfer, false).text;
        break;
    case ProductionOutcome::Failed: {
        // The transfer itself went well, so it has no error to quote: what failed was keeping the
        // backup.
        if (result.phase == SessionPhase::Backup && result.transfer.ok())
            return historymessage::backupNotSaved().text +
                   (simulator ? simulatorNote() : QString());
        // A port probe in the result means the port did not open, and its reason goes before the
        // transfer's.
        const QString why = result.portProbe ? openFailureText(*result.portProbe)
                                             : transferMessage(result.transfer, false).text;
        switch (result.phase) {
        case SessionPhase::Backup:
            text = tr("Sicherung fehlgeschlagen: %1").arg(why);
            break;
        case SessionPhase::Program:
            text = tr("Programmieren fehlgeschlagen: %1").arg(why);
            break;
        case SessionPhase::Check:
        case SessionPhase::Read:
            text = tr("Prüfen fehlgeschlagen: %1").arg(why);
            break;
        }
        break;
    }
    }
    if (result.historyLost)
        text += historymessage::withoutHistory();
    return simulator ? text + simulatorNote() : text;
}

// The text comes back with %1 still open; start() puts the log's path there.
QString PlanLoopView::logProblemText(const ProductionLogProblem &problem) const
{
    switch (problem.kind) {
    case ProductionLogProblem::Kind::OtherColumns:
        return tr("Protokoll %1 hat andere Spalten: neue Datei wählen");
    case ProductionLogProblem::Kind::NoReader:
        return tr("Protokoll %1 ist eine Leitung, die niemand liest: Datei wählen");
    case ProductionLogProblem::Kind::System:
    case ProductionLogProblem::Kind::None:
        break;
    }
    return tr("Protokoll %1 nicht beschreibbar: Ordner und Rechte prüfen");
}

} // namespace vesk
