// The main window's file commands: an .rt1 file archives the image and the
// port name. The document holds the window's file; the load dialog proposes
// it, the save dialog the file loaded.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "filedialog.h"
#include "filemessages.h"
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "link/port/ecomport.h"
#include "link/sim/simport.h"
#include "transfertexts.h"

#include <QDir>
#include <QFileInfo>

using namespace vesk;
using namespace vesk::filemessage;

void TForm1::connectFiles()
{
    OpenDialog1 = std::make_unique<FileDialog>(this, QStringLiteral("OpenDialog1"),
                                               tr("Datei Laden"), QFileDialog::AcceptOpen);
    SaveDialog1 = std::make_unique<FileDialog>(this, QStringLiteral("SaveDialog1"),
                                               tr("Datei Speichern"), QFileDialog::AcceptSave);
    m_lastSaveFolder = QFileInfo(SaveDialog1->fileName()).absolutePath();
    connect(ui->Laden1, &QAction::triggered, this, &TForm1::Laden1Click);
    connect(ui->Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);
}

// The commands do not wait for a transfer that runs: a program transfer
// sends the image as it stood when it started, and a read transfer replaces
// the image as a whole when it ends, so neither can tear what a load brings.
void TForm1::Laden1Click()
{
    OpenDialog1->setFileName(m_document.fileName());
    if (!OpenDialog1->execute()) {
        showInfo(loadCancelled());
        proposeForSaving(m_document.fileName());
        showdata();
        return;
    }
    m_document.chooseFile(OpenDialog1->fileName());
    loadChosenFile();
}

void TForm1::loadFile(const QString &path)
{
    m_document.chooseFile(QFileInfo(path).absoluteFilePath());
    loadChosenFile();
}

// The file chosen last.
void TForm1::loadChosenFile()
{
    if (!DateiGeladen()) {
        showFailure(loadFailed());
        showdata();
        return;
    }
    m_document.belongsTo(m_document.fileName());
    proposeForSaving(m_document.fileName());
    showdata();
}

// The save dialog proposes the file loaded; a file of the history under its
// name in the folder of the last save, since the history keeps records only.
void TForm1::proposeForSaving(const QString &loaded)
{
    SaveDialog1->setFileName(isInFolder(loaded, historyFolder())
                                 ? QDir(m_lastSaveFolder).filePath(QFileInfo(loaded).fileName())
                                 : loaded);
}

// All 128 byte lines and the port line must be valid before anything
// changes. A new port name closes an open port, as choosing a port while it
// is closed would leave it: the next transfer opens it, and reports nothing
// when it does not open. So a load never fails after it changed something.
bool TForm1::DateiGeladen()
{
    const rt1::FileResult<rt1::FileContent> file = rt1::load(m_document.fileName());
    if (!file)
        return false;
    m_document.replace(file->image);
    m_document.kept();
    if (file->portName != m_link.port())
        m_link.closePort();
    m_link.setPort(file->portName); // closed: only takes the name
    showInfo(isSimulatorPort(file->portName) ? loaded() + simulatorPortNote().trimmed() : loaded());
    showdata();
    return true;
}

void TForm1::Speichern1Click()
{
    // The file holds what the fields show, the entry being typed included.
    commitFocusedEntry();
    SaveDialog1->setRecordsFolder(historyFolder());
    if (!SaveDialog1->execute()) {
        showInfo(saveCancelled());
    } else if (isInFolder(SaveDialog1->fileName(), historyFolder())) {
        showFailure(saveIntoHistory());
    } else if (rt1::save(SaveDialog1->fileName(),
                         rt1::BuildFile(EDATA, m_link.port(), ui->Firmware->text()))) {
        m_document.belongsTo(SaveDialog1->fileName());
        m_lastSaveFolder = QFileInfo(SaveDialog1->fileName()).absolutePath();
        m_document.kept();
        showInfo(saved());
    } else {
        showFailure(saveFailed());
    }
    showdata();
}
