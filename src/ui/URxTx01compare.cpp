// The main window's compares: the window's image against the device's or
// against a file's, setting by setting, as either would reach a device.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "comparedialog.h"
#include "filedialog.h"
#include "filemessages.h"
#include "rt1io.h"

using namespace vesk;
using namespace vesk::filemessage;

namespace {

// The item after `item` in its menu, to insert new items behind it.
QAction *actionAfter(QMenu *menu, QAction *item)
{
    const QList<QAction *> items = menu->actions();
    return items.value(items.indexOf(item) + 1);
}

} // namespace

void TForm1::setupCompareMenu()
{
    MitDateivergleichen1 = new QAction(QStringLiteral("Mit &Datei vergleichen…"), this);
    MitDateivergleichen1->setObjectName(QStringLiteral("MitDateivergleichen1"));
    ui->MDatei->insertAction(actionAfter(ui->MDatei, ui->Speichern1), MitDateivergleichen1);
    connect(MitDateivergleichen1, &QAction::triggered, this, &TForm1::MitDateivergleichen1Click);
}

// The file is chosen in the load dialog, whose file name stays the window's
// current one: comparing opens nothing.
void TForm1::MitDateivergleichen1Click()
{
    const QString current = OpenDialog1->fileName();
    const bool chosen = OpenDialog1->execute();
    const QString path = OpenDialog1->fileName();
    OpenDialog1->setFileName(current);
    if (!chosen) {
        showInfo(compareCancelled);
        return;
    }
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file) {
        showFailure(loadFailed);
        return;
    }
    // The system parameters of either reach a device only as their fixed values.
    showCompare(CompareTarget::File, compareImages(asProgrammed(EDATA), asProgrammed(file->image)),
                file->image);
}

void TForm1::showCompare(CompareTarget target, const QList<Difference> &differences,
                         const ConfigImage &other)
{
    const QString summary = compareSummary(target, differences.size());
    if (differences.isEmpty())
        showInfo(summary);
    else
        showFailure(summary);

    delete m_compareDialog;
    m_compareDialog = new CompareDialog(this, target, differences);
    m_compareDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_compareDialog, &QDialog::accepted, this, [this, other] { takeOverImage(other); });
    m_compareDialog->open();
}

void TForm1::takeOverImage(const ConfigImage &image)
{
    EDATA = image;
    showdata();
}
