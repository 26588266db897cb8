// The main window's link plans: the files of the devices of one radio link
// checked against each other, and the files of a chain made from the
// window's image, by the same plan code as vesk01-cli's.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "filedialog.h"
#include "files/shownpath.h"
#include "link/simport.h"
#include "plan/chain.h"
#include "planchaindialog.h"
#include "plancheck.h"
#include "plancheckdialog.h"
#include "plantexts.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <QDir>
#include <QFileInfo>

using namespace vesk;

void TForm1::setupPlanMenu()
{
    connect(ui->Funkstreckepruefen1, &QAction::triggered, this, &TForm1::Funkstreckepruefen1Click);
    connect(ui->Funkstreckeplanen1, &QAction::triggered, this, &TForm1::Funkstreckeplanen1Click);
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
}

// The template is the image as the window shows it, edits not yet saved
// included: that is what the user sees.
void TForm1::Funkstreckeplanen1Click()
{
    commitFocusedEntry();
    // A folder of its own beside the window's file, so that a check of
    // that folder later finds the chain's files alone.
    PlanChainDialog dialog(this, plantext::templateText(imageFile(), m_document.hasUnkeptEdits()),
                           QFileInfo(fileName()).absoluteDir().filePath(plantext::chainFolder()));
    if (dialog.exec() != QDialog::Accepted) {
        showInfo(plantext::planCancelled());
        return;
    }
    const rt1::FileContent templateFile{EDATA, m_link.port()};
    const plan::ChainWriteFailure failure =
        plan::writeChain(templateFile, *plan::chainAddresses(dialog.count(), dialog.first()),
                         dialog.folder(), dialog.stale());
    using Kind = plan::ChainWriteFailure::Kind;
    switch (failure.kind) {
    case Kind::Folder:
        showFailure(fitInfo(plantext::folderNotMade, failure.path), shownPath(failure.path));
        return;
    case Kind::File:
        showFailure(fitInfo(plantext::fileNotWritten, failure.path), shownPath(failure.path));
        return;
    case Kind::Removal:
        showFailure(fitInfo(plantext::siteNotRemoved, failure.path), shownPath(failure.path));
        return;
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
    openPlanCheck(checkPlanFiles(dialog.paths()));
}

// The status label is narrow and fixed: the path is shortened in its middle
// so that the whole message shows.
QString TForm1::fitInfo(const std::function<QString(const QString &)> &message, const QString &path,
                        Qt::TextElideMode shortened) const
{
    const QFontMetrics metrics(ui->info->font());
    const int room = ui->info->width() - metrics.horizontalAdvance(message({}));
    return message(metrics.elidedText(shownPath(path), shortened, room));
}

void TForm1::openPlanCheck(const PlanCheckResult &result)
{
    delete m_planCheckDialog;
    m_planCheckDialog = new PlanCheckDialog(this, result);
    m_planCheckDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_planCheckDialog->open();
}
