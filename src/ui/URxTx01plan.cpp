// The main window's link plans: the files of the devices of one radio link
// checked against each other, the files of a chain made from the window's
// image, by the same plan code as vesk01-cli's, and a window of its own for
// each plan folder.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "filedialog.h"
#include "filemessages.h"
#include "files/shownpath.h"
#include "link/port/portlist.h"
#include "link/sim/simport.h"
#include "plan/chain.h"
#include "planchaindialog.h"
#include "plancheck.h"
#include "plancheckdialog.h"
#include "plantexts.h"
#include "planwindow.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

using namespace vesk;

void TForm1::setupPlanMenu()
{
    connect(ui->Funkstreckeoeffnen1, &QAction::triggered, this, &TForm1::Funkstreckeoeffnen1Click);
    connect(ui->Funkstreckepruefen1, &QAction::triggered, this, &TForm1::Funkstreckepruefen1Click);
    connect(ui->Funkstreckeplanen1, &QAction::triggered, this, &TForm1::Funkstreckeplanen1Click);
}

// A plan is a folder of site files: the folder of the window's file is
// proposed, as the check proposes its files.
void TForm1::Funkstreckeoeffnen1Click()
{
    commitFocusedEntry();
    QFileDialog *dialog = newFileDialog(this, QStringLiteral("PlanFolderDialog"),
                                        tr("Funkstrecke öffnen"), QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setDirectory(QFileInfo(fileName()).absoluteDir());
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString folder = chosen ? dialog->selectedFiles().front() : QString();
    delete dialog;
    if (!chosen) {
        showInfo(tr("\"Funkstrecke öffnen\" abgebrochen"));
        return;
    }
    openPlanWindow(folder);
}

void TForm1::openPlanWindow(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    for (PlanWindow *open : findChildren<PlanWindow *>()) {
        if (open->folder() == absolute) {
            if (!open->programming())
                open->check();
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto *window =
        new PlanWindow(this, absolute,
                       {[this] { return m_link.port(); }, [this] { return historyFolder(); },
                        [this](const QString &port) { return givePort(port); }});
    connect(window, &PlanWindow::siteChosen, this, &TForm1::loadPlanSite);
    connect(window, &PlanWindow::planAgainWanted, this, [this](const QString &planFolder) {
        if (!planChain(planFolder).isEmpty())
            openPlanWindow(planFolder);
    });
    window->show();
}

// The window's port stays open between its transfers; another user of
// that port cannot open it then.
QString TForm1::givePort(const QString &port)
{
    if (!samePort(port, m_link.port()))
        return {};
    if (m_session.running())
        return busytext::transfer();
    if (const QString taken = lineTaken(); !taken.isEmpty())
        return taken;
    m_link.closePort();
    return {};
}

// Loading replaces the window's image: edits that no file keeps go only
// on the user's word.
void TForm1::loadPlanSite(const QString &path)
{
    commitFocusedEntry();
    if (m_document.hasUnkeptEdits()) {
        QMessageBox question(QMessageBox::Question, tr("Datei Laden"),
                             tr("Die Einstellungen im Fenster haben Änderungen, die noch nicht "
                                "gespeichert sind.\n\n%1 trotzdem laden?")
                                 .arg(QFileInfo(path).fileName()),
                             QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton *load = question.addButton(tr("&Laden"), QMessageBox::AcceptRole);
        question.setDefaultButton(question.addButton(tr("Abbrechen"), QMessageBox::RejectRole));
        question.exec();
        if (question.clickedButton() != load) {
            showInfo(filemessage::loadCancelled());
            return;
        }
    }
    loadFile(path);
    raise();
    activateWindow();
}

// The plan's files are mostly the .rt1 files of one folder, the window's
// file among them: the dialog opens there with all of them chosen, and the
// user takes some away or goes elsewhere.
void TForm1::Funkstreckepruefen1Click()
{
    commitFocusedEntry();
    if (!m_planFilesDialog) {
        m_planFilesDialog = newFileDialog(this, QStringLiteral("PlanFilesDialog"),
                                          tr("Funkstrecke prüfen"), QFileDialog::AcceptOpen);
        m_planFilesDialog->setFileMode(QFileDialog::ExistingFiles);
    }
    const QFileInfo current(fileName());
    const QDir folder = current.absoluteDir();
    m_planFilesDialog->setDirectory(folder);
    QStringList quoted;
    // A window that has no file yet stands in no plan's folder.
    if (current.exists())
        for (const QString &name :
             folder.entryList({QStringLiteral("*.rt1")}, QDir::Files, QDir::Name))
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    // Qt's name field takes several names in quotes.
    m_planFilesDialog->selectFile(quoted.join(QLatin1Char(' ')));
    if (m_planFilesDialog->exec() != QDialog::Accepted) {
        showInfo(plantext::checkCancelled());
        return;
    }
    const PlanCheckResult result = checkPlanFiles(m_planFilesDialog->selectedFiles());
    if (result.errors)
        showFailure(result.summary);
    else
        showInfo(result.summary);
    openPlanCheck(result);
    if (!result.folder.isEmpty())
        openPlanWindow(result.folder);
}

void TForm1::Funkstreckeplanen1Click()
{
    // A folder of its own beside the window's file, so that a check of
    // that folder later finds the chain's files alone.
    const QString folder = QFileInfo(fileName()).absoluteDir().filePath(plantext::chainFolder());
    const QStringList written = planChain(folder);
    if (written.isEmpty())
        return;
    openPlanCheck(checkPlanFiles(written));
    openPlanWindow(QFileInfo(written.front()).absolutePath());
}

// The template is the image as the window shows it, edits not yet saved
// included: that is what the user sees.
QStringList TForm1::planChain(const QString &folder)
{
    commitFocusedEntry();
    PlanChainDialog dialog(this, plantext::templateText(imageFile(), m_document.hasUnkeptEdits()),
                           folder);
    if (dialog.exec() != QDialog::Accepted) {
        showInfo(plantext::planCancelled());
        return {};
    }
    const rt1::FileContent templateFile{EDATA, m_link.port()};
    const plan::ChainWriteFailure failure =
        plan::writeChain(templateFile, *plan::chainAddresses(dialog.count(), dialog.first()),
                         dialog.folder(), dialog.stale());
    using Kind = plan::ChainWriteFailure::Kind;
    switch (failure.kind) {
    case Kind::Folder:
        showFailure(fitInfo(plantext::folderNotMade, failure.path), shownPath(failure.path));
        return {};
    case Kind::File:
        showFailure(fitInfo(plantext::fileNotWritten, failure.path), shownPath(failure.path));
        return {};
    case Kind::Removal:
        showFailure(fitInfo(plantext::siteNotRemoved, failure.path), shownPath(failure.path));
        return {};
    case Kind::None:
        break;
    }
    // Files that name the simulator program it, not the device on the cable.
    const QString note = isSimulatorPort(m_link.port()) ? simulatorPortNote() : QString();
    showInfo(fitInfo(
                 [&dialog, &note](const QString &folder) {
                     return plantext::filesWritten(dialog.count(), int(dialog.stale().size()),
                                                   folder) +
                            note;
                 },
                 dialog.folder()),
             shownPath(dialog.folder()));
    return dialog.paths();
}

// The status label is narrow and fixed: the path is shortened in its middle
// so that the whole message shows.
QString TForm1::fitInfo(const std::function<QString(const QString &)> &message, const QString &path,
                        Qt::TextElideMode shortened) const
{
    return fitName(infoLabel(), message, shownPath(path), shortened);
}

void TForm1::openPlanCheck(const PlanCheckResult &result)
{
    delete m_planCheckDialog;
    m_planCheckDialog = new PlanCheckDialog(this, result);
    m_planCheckDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_planCheckDialog->open();
}
