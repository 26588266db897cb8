// The main window's site sheet: "Als PDF d&rucken…" writes the window's
// image as the sheet vesk01-cli sheet draws of a file.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "classicwidgets.h"
#include "filedialog.h"
#include "files/shownpath.h"
#include "sheet/sheetpdf.h"
#include "sheettexts.h"
#include "statusfit.h"

#include <QDate>
#include <QFileInfo>

using namespace vesk;

// Needs the generated ui in place, since it reads the action from it. The dialog is made here
// once, and AlsPDFdrucken1Click uses it without a null check, so this must run before the action
// can be triggered.
void TForm1::setupSheet()
{
    connect(ui->AlsPDFdrucken1, &QAction::triggered, this, &TForm1::AlsPDFdrucken1Click);
    PrintDialog1 = std::make_unique<FileDialog>(this, QStringLiteral("PrintDialog1"),
                                                QStringLiteral("Als PDF drucken"),
                                                QFileDialog::AcceptSave, FileKind::Sheet);
}

void TForm1::AlsPDFdrucken1Click()
{
    // First of all, so that a value still being typed can reach the image before EDATA is read
    // below.
    commitFocusedEntry();
    // Proposed beside the image's file, by its name.
    QString proposed = imageFile();
    // Only the last extension goes, together with its dot: for "plan.v2.dat" the suffix is "dat",
    // four characters are chopped and "plan.v2.pdf" is proposed. A name without an extension just
    // gains ".pdf".
    if (const QString suffix = QFileInfo(proposed).suffix(); !suffix.isEmpty())
        proposed.chop(suffix.size() + 1);
    PrintDialog1->setFileName(proposed + QStringLiteral(".pdf"));
    if (!PrintDialog1->execute()) {
        showInfo(sheettext::cancelled);
        return;
    }
    const QString path = PrintDialog1->fileName();
    const QString name = QFileInfo(path).fileName();
    const sheet::Sheet document{
        QDate::currentDate(), {sheet::windowPage(imageFile(), EDATA, m_link.port())}, false, {}};
    // The message carries only the file name; the full path goes along as the detail.
    if (sheet::writeSheet(path, document))
        showInfo(fitName(*ui->info, sheettext::written, name), shownPath(path));
    else
        showFailure(fitName(*ui->info, sheettext::notWritten, name),
                    sheettext::notWrittenDetail(shownPath(path)));
}
