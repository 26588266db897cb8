/*
 * Shows one plan folder as a table of sites with the check's findings below it, and programs or
 * prints those sites. check() reads the folder, joins files, images, findings and history by path,
 * and fills the model and m_check, on which the table and the findings rest. program() checks
 * again, settles port and log, and hands the sites to PlanLoopView, whose signals come back with
 * item numbers that m_programmed maps to rows. The file watcher only marks the table as out of
 * date. While a loop runs, the buttons that would read or plan the folder anew are disabled.
 */
#include "planwindow.h"

#include "filedialog.h"
#include "files/jobchoices.h"
#include "files/lastprogrammed.h"
#include "files/shownpath.h"
#include "link/port/portlist.h"
#include "link/sim/simport.h"
#include "model/configdocument.h"
#include "model/fingerprint.h"
#include "plan/findingtexts.h"
#include "plan/plansource.h"
#include "planloopview.h"
#include "planprogramdialog.h"
#include "plansitemodel.h"
#include "resulttable.h"
#include "sheet/sheetpdf.h"
#include "sheettexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace vesk {

namespace {

QPushButton *newButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The folder is made absolute so that it does not hang on the working directory and can be
// compared with the path the watcher reports.
PlanWindow::PlanWindow(QWidget *parent, const QString &folder, Host host)
    : QWidget(parent, Qt::Window), m_folder(QDir(folder).absolutePath()), m_host(std::move(host))
{
    setObjectName(QStringLiteral("PlanWindow"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere is
    // not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Funkstrecke %1").arg(QDir(m_folder).dirName()));
    auto *layout = new QVBoxLayout(this);

    auto *folderLabel = new QLabel(tr("Ordner: %1").arg(shownPath(m_folder)), this);
    folderLabel->setObjectName(QStringLiteral("PlanFolder"));
    // A folder name that looks like markup is shown as it is written.
    folderLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(folderLabel);
    auto *summaryRow = new QHBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("PlanSummary"));
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    summaryRow->addWidget(m_summary);
    m_stale = new QLabel(tr("Dateien im Ordner geändert: \"Prüfen\" liest sie neu"), this);
    m_stale->setObjectName(QStringLiteral("PlanStale"));
    m_stale->setStyleSheet(QStringLiteral("color: red"));
    m_stale->hide();
    summaryRow->addWidget(m_stale);
    summaryRow->addStretch();
    layout->addLayout(summaryRow);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_model = new PlanSiteModel(this);
    m_sites = new QTableView(split);
    m_sites->setObjectName(QStringLiteral("PlanSites"));
    m_sites->setModel(m_model);
    m_sites->verticalHeader()->hide();
    m_sites->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sites->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sites->horizontalHeader()->setStretchLastSection(true);
    const int rowHeight = fontMetrics().height() + 8;
    m_sites->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_sites->setToolTip(tr("Doppelklick lädt die Datei ins Hauptfenster"));
    // The view shows the model directly, without a sorting proxy between them, so the index's row
    // is the row in sites().
    connect(m_sites, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        emit siteChosen(m_model->sites().at(index.row()).path);
    });
    m_findings = newResultTable(split, QStringLiteral("PlanFindings"),
                                {tr("Art"), tr("Dateien"), tr("Regel")}, {});
    m_findings->setSelectionMode(QAbstractItemView::SingleSelection);
    m_findings->horizontalHeader()->setStretchLastSection(true);
    // A rule is read on one line; the tooltip holds it where the window is narrow.
    m_findings->setWordWrap(false);
    m_findings->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Room for the header, four findings and the frame at top and bottom: with a font 16 pixels
    // high a row has 24, and the four take 96.
    m_findings->setMinimumHeight(m_findings->horizontalHeader()->sizeHint().height() +
                                 4 * rowHeight + 2 * m_findings->frameWidth());
    connect(m_findings, &QTableWidget::itemSelectionChanged, this, &PlanWindow::findingSelected);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    m_loop = new PlanLoopView(this);
    connect(m_loop, &PlanLoopView::waitingFor, this, [this](qsizetype item) {
        const int row = rowOfItem(item);
        if (row >= 0) {
            m_sites->selectRow(row);
            m_sites->scrollTo(m_model->index(row, 0));
        }
    });
    connect(m_loop, &PlanLoopView::deviceDone, this, &PlanWindow::siteDone);
    connect(m_loop, &PlanLoopView::ended, this, &PlanWindow::loopEnded);
    layout->addWidget(m_loop);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PlanStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true); // the sites left of a long plan
    layout->addWidget(m_status);

    auto *buttons = new QHBoxLayout;
    m_checkButton = newButton(this, "PlanCheck", tr("P&rüfen"));
    m_programButton = newButton(this, "PlanProgram", tr("Pro&grammieren…"));
    m_printButton = newButton(this, "PlanPrint", tr("Als P&DF drucken…"));
    m_againButton = newButton(this, "PlanAgain", tr("&Neu planen…"));
    QPushButton *close = newButton(this, "PlanClose", tr("Schließen"));
    // check() leaves the status label alone, so that program() can call it without a message of
    // its own being overwritten. Only the button reports the summary there.
    connect(m_checkButton, &QPushButton::clicked, this, [this] {
        check();
        showStatus(m_check.summary, m_check.errors);
    });
    connect(m_programButton, &QPushButton::clicked, this, &PlanWindow::program);
    connect(m_printButton, &QPushButton::clicked, this, &PlanWindow::print);
    connect(m_againButton, &QPushButton::clicked, this, [this] { emit planAgainWanted(m_folder); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton *button : {m_checkButton, m_programButton, m_printButton, m_againButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    m_printDialog =
        std::make_unique<FileDialog>(this, QStringLiteral("PlanPrintDialog"), tr("Als PDF drucken"),
                                     QFileDialog::AcceptSave, FileKind::Sheet);

    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &PlanWindow::filesChanged);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &PlanWindow::filesChanged);

    // Last of the set-up, because check() fills the table, the findings and the summary and adds
    // paths to the watcher, all of which must exist by now.
    check();
    resize(1100, 520);
}

// A unique_ptr needs its complete type where it is destroyed, and filedialog.h is included here.
PlanWindow::~PlanWindow() = default;

bool PlanWindow::programming() const
{
    return m_loop->running();
}

bool PlanWindow::programmingOn(const QString &port) const
{
    // The loop view keeps the name of its last port after a run, so the name counts only while a
    // loop is running.
    return m_loop->running() && samePort(m_loop->port(), port);
}

void PlanWindow::check()
{
    // The paths decide the rows: a file that does not load is missing from loaded.devices but
    // still gets its row, without an image.
    const QStringList paths = plan::planFiles({m_folder});
    const plan::LoadedSystem loaded = plan::loadSystem({m_folder});
    m_check = checkPlanFiles({m_folder});
    // A result of the loop stays with its file while the file is the same.
    QHash<QString, PlanSite> before;
    // Taken from the model now, before setSites() replaces the sites further down.
    for (const PlanSite &site : m_model->sites())
        before.insert(site.path, site);
    // By path, so that a large folder is read in one pass.
    QHash<QString, ConfigImage> images;
    for (const plan::Device &device : loaded.devices)
        images.insert(device.path, shownImage(device.image));
    QHash<QString, std::pair<int, int>> found; // errors, warnings
    // A finding counts once for each file it names: an error about two files adds one to both, so
    // the column can add up to more than the number of findings.
    for (const PlanCheckRow &row : m_check.rows)
        for (const QString &path : row.paths)
            (row.error ? found[path].first : found[path].second) += 1;
    QList<PlanSite> sites;
    QList<ConfigImage> shown;
    for (const QString &path : paths) {
        PlanSite site;
        site.path = path;
        if (const auto image = images.constFind(path); image != images.cend())
            site.image = *image;
        // A file without findings is not in the hash, and value() then gives a pair of zeros.
        std::tie(site.errors, site.warnings) = found.value(path);
        // The old result is kept only if the file loaded both times with the same fingerprint. An
        // edited file loses it, since the result was for other settings.
        if (const auto old = before.constFind(path);
            old != before.cend() && site.image && old->image &&
            fingerprint(*old->image) == fingerprint(*site.image)) {
            site.result = old->result;
            site.failed = old->failed;
        }
        // An unreadable file gets an empty image as a filler, so that entry i of the answer below
        // belongs to sites[i]. The history's answer for a filler is not used.
        shown.append(site.image.value_or(ConfigImage{}));
        sites.append(site);
    }
    const QList<std::optional<QDateTime>> last =
        lastProgrammed(History(m_host.historyFolder()), shown);
    for (qsizetype i = 0; i < sites.size(); ++i)
        if (sites[i].image)
            sites[i].lastProgrammed = last[i];
    m_model->setSites(sites);
    m_sites->resizeColumnsToContents();
    showFindings(m_check);
    m_summary->setText(paths.isEmpty() ? tr("Keine .rt1-Dateien im Ordner") : m_check.summary);
    m_stale->hide();
    // A file replaced by a save is a new file to the watcher.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    // Added when the watcher has no directory: at the first check, or after it dropped a folder
    // that had been deleted.
    if (m_watcher->directories().isEmpty())
        m_watcher->addPath(m_folder);
    // addPaths() warns about an empty list, hence the test, as with removePaths() above.
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

void PlanWindow::showFindings(const PlanCheckResult &result)
{
    // Deletes the old items but keeps the headers. Row n of this table is entry n of the result's
    // rows, which findingSelected() relies on.
    m_findings->clearContents();
    m_findings->setRowCount(int(result.rows.size()));
    for (int row = 0; row < result.rows.size(); ++row) {
        const PlanCheckRow &finding = result.rows[row];
        auto *kind = new QTableWidgetItem(
            plan::severityText(finding.error ? plan::Severity::Error : plan::Severity::Warning));
        if (finding.error)
            kind->setForeground(Qt::red); // as the status label shows failures
        m_findings->setItem(row, 0, kind);
        m_findings->setItem(row, 1, new QTableWidgetItem(finding.files));
        auto *rule = new QTableWidgetItem(finding.text);
        rule->setToolTip(finding.text);
        m_findings->setItem(row, 2, rule);
    }
    m_findings->resizeColumnToContents(0);
    m_findings->resizeColumnToContents(1);
}

// The sites a finding names are selected in the table, where the loop and
// the main window take them from.
void PlanWindow::findingSelected()
{
    const QList<QTableWidgetItem *> chosen = m_findings->selectedItems();
    // Refilling the table can clear the selection and bring us here with nothing chosen; the
    // selection of sites then stays as it is.
    if (chosen.isEmpty())
        return;
    const PlanCheckRow &finding = m_check.rows.at(chosen.front()->row());
    QItemSelection rows;
    // The rows are gathered first and applied in one step, so the sites of the previous finding go
    // and the new ones come in a single change. A path without a row is passed over.
    for (const QString &path : finding.paths) {
        const int row = m_model->rowOf(path);
        if (row >= 0)
            rows.select(m_model->index(row, 0), m_model->index(row, PlanSiteModel::Columns - 1));
    }
    m_sites->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty())
        m_sites->scrollTo(rows.first().topLeft());
}

// Only a change of the plan's files: a log or a sheet written into the
// folder changes nothing of the plan.
void PlanWindow::filesChanged(const QString &path)
{
    // The watcher reports the folder itself when entries come or go. The lists can be compared
    // directly, order included, because check() built the rows from planFiles(). A change inside a
    // watched file skips this test and marks the table at once.
    if (path == m_folder) {
        QStringList shown;
        for (const PlanSite &site : m_model->sites())
            shown.append(site.path);
        if (plan::planFiles({m_folder}) == shown)
            return;
    }
    // Nothing is read again here: the table stays as it was checked until check() runs.
    m_stale->show();
}

void PlanWindow::program()
{
    // What is programmed is what the folder holds now.
    check();
    // A reference into the model, so setSites() must not run before the loop has its items. The
    // dialogs below let events through, but a file change meanwhile only shows the stale mark, and
    // what is programmed is what check() has just read.
    const QList<PlanSite> &sites = m_model->sites();
    if (sites.isEmpty()) {
        showStatus(tr("Keine .rt1-Dateien im Ordner: nichts zu programmieren"), true);
        return;
    }
    // One unreadable file stops the whole run before a device is asked for. The items built below
    // rely on this when they take *site.image.
    for (const PlanSite &site : sites) {
        if (!site.image) {
            showStatus(
                tr("Nicht programmiert: %1 ist nicht lesbar").arg(QFileInfo(site.path).fileName()),
                true);
            return;
        }
    }
    // Only errors raise the question; a plan with nothing but warnings goes on.
    if (m_check.errors) {
        QMessageBox question(
            QMessageBox::Warning, tr("Funkstrecke programmieren"),
            tr("Die Prüfung findet %1.\n\nTrotzdem programmieren?").arg(m_check.summary),
            QMessageBox::NoButton, this);
        QPushButton *anyway =
            question.addButton(tr("Trotzdem &programmieren"), QMessageBox::AcceptRole);
        // Cancel is the default, so that Enter pressed in haste does not program a plan with
        // errors.
        question.setDefaultButton(question.addButton(tr("Abbrechen"), QMessageBox::RejectRole));
        question.exec();
        if (question.clickedButton() != anyway) {
            showStatus(tr("\"Programmieren\" abgebrochen"), false);
            return;
        }
    }
    PlanProgramDialog dialog(this, foundSerialPorts(), m_host.port());
    if (dialog.exec() != QDialog::Accepted) {
        showStatus(tr("\"Programmieren\" abgebrochen"), false);
        return;
    }
    // The host is asked only now, because the port is known once the dialog is accepted. An empty
    // answer means the port can be used; otherwise the text says what keeps it in the main window.
    if (const QString taken = m_host.takePort(dialog.port()); !taken.isEmpty()) {
        showStatus(tr("Nicht programmiert: %1 im Hauptfenster").arg(taken), true);
        return;
    }
    // The values follow the order of Run's fields: port, items, log, history. The limit and the
    // backup flag are set from the job choices after that.
    PlanLoopView::Run run{dialog.port(), {}, dialog.logPath(), History(m_host.historyFolder())};
    const JobChoices choices = JobChoices::load();
    run.historyLimit = choices.historyLimit;
    run.backup = choices.backupBeforeProgram;
    m_programmed.clear();
    // Both lists grow together, so item i of the loop is m_programmed[i]. Paths are kept instead
    // of rows, and rowOfItem() looks the row up when it is needed. A site is called by its file
    // name without the last suffix: "site-03.rt1" becomes "site-03".
    for (const PlanSite &site : sites) {
        run.items.append({site.path, QFileInfo(site.path).completeBaseName(), *site.image});
        m_programmed.append(site.path);
    }
    QString problem;
    // When the log cannot be opened no loop exists and ended() will not come, so the buttons must
    // not have been disabled yet.
    if (!m_loop->start(run, problem)) {
        showStatus(problem, true);
        return;
    }
    // loopEnded() enables them again. The loop's end arrives through a queued call, so it cannot
    // overtake this line and leave the buttons disabled.
    commandsEnabled(false);
    showStatus(isSimulatorPort(run.port)
                   ? tr("Programmieren auf dem Simulator, kein Gerät am Kabel")
                   : tr("Programmieren auf %1").arg(run.port),
               false);
}

int PlanWindow::rowOfItem(qsizetype item) const
{
    // An item beyond the list gives -1, the same answer as for a file that is not in the table, so
    // callers test for one value.
    return item < m_programmed.size() ? m_model->rowOf(m_programmed[item]) : -1;
}

void PlanWindow::siteDone(const ProductionResult &result)
{
    const int row = rowOfItem(result.item);
    if (row < 0)
        return;
    // The record's own port decides about the simulator note. Every outcome but Ok colours the
    // result red, an interrupted transfer included.
    m_model->setResult(row, PlanLoopView::resultText(result, isSimulatorPort(result.record.port)),
                       result.record.outcome != ProductionOutcome::Ok);
    // The time is looked up in the history by the site's image and not taken from the result. One
    // image goes in, so the answer is entry 0.
    if (const std::optional<ConfigImage> &image = m_model->sites().at(row).image)
        m_model->setLastProgrammed(row,
                                   lastProgrammed(History(m_host.historyFolder()), {*image})[0]);
    // The column may have been only as wide as "nie" and its header, and now has to hold a date
    // and time.
    m_sites->resizeColumnToContents(PlanSiteModel::LastProgrammed);
}

void PlanWindow::loopEnded(const QString &summary, bool failure)
{
    // Runs after each loop that started, whether it was finished, cancelled or stopped for a lost
    // record.
    commandsEnabled(true);
    showStatus(summary, failure);
}

void PlanWindow::print()
{
    // The sheet is made from the files as they are now, not from the table, and the table is left
    // alone. Printing therefore does not disturb the rows of a running loop.
    const plan::LoadedSystem loaded = plan::loadSystem({m_folder});
    // One file that does not load is enough for no PDF, and the message names the first such file.
    // front() is reached only with a problem in the list, since a folder with neither devices nor
    // problems takes the other text.
    if (!loaded.problems.isEmpty() || loaded.devices.isEmpty()) {
        showStatus(loaded.devices.isEmpty() && loaded.problems.isEmpty()
                       ? tr("Keine .rt1-Dateien im Ordner: kein PDF")
                       : tr("Kein PDF: %1 ist nicht lesbar")
                             .arg(QFileInfo(loaded.problems.front().path).fileName()),
                   true);
        return;
    }
    // Beside the folder, by its name, as the main window proposes a site's
    // sheet beside its file.
    m_printDialog->setFileName(m_folder + QStringLiteral(".pdf"));
    if (!m_printDialog->execute()) {
        showStatus(sheettext::cancelled(), false);
        return;
    }
    // One page entry per device, in the order in which loadSystem() returned them.
    QList<sheet::DevicePage> pages;
    for (const plan::Device &device : loaded.devices)
        pages.append({device.path, device.image});
    const QString path = m_printDialog->fileName();
    if (sheet::writeSheet(path, sheet::planSheet(pages, QDate::currentDate())))
        showStatus(sheettext::written(shownPath(path)), false);
    else
        showStatus(sheettext::notWrittenDetail(shownPath(path)), true);
}

void PlanWindow::showStatus(const QString &text, bool failure)
{
    m_status->setText(text);
    // The empty style sheet takes the red of an earlier failure away again.
    m_status->setStyleSheet(failure ? QStringLiteral("color: red") : QString());
    if (failure)
        QApplication::beep();
}

void PlanWindow::commandsEnabled(bool enabled)
{
    // Printing and closing stay possible during a loop, so their buttons are not in this list.
    for (QPushButton *button : {m_checkButton, m_programButton, m_againButton})
        button->setEnabled(enabled);
}

// Closing ends a loop where it stands; its transfer is recorded as interrupted.
void PlanWindow::closeEvent(QCloseEvent *event)
{
    // Does nothing when no loop is running. If the line has not reported its end before the window
    // is deleted, ~PlanLoopView() disconnects and interrupts it.
    m_loop->cancel();
    QWidget::closeEvent(event);
}

} // namespace vesk
