/*
 * Writes the sheet of the window's current image to a PDF file the user names. print runs from the
 * menu item to the end in one go: it commits the focused entry, asks for a file, builds a one-page
 * sheet from the document and the link's port, writes it and reports the outcome on the status
 * label. Document and link are only read here.
 */
#include "sheetcontroller.h"

#include "classicwidgets.h"
#include "filedialog.h"
#include "files/shownpath.h"
#include "link/engine/devicelink.h"
#include "model/configdocument.h"
#include "sheet/sheetpdf.h"
#include "sheettexts.h"
#include "statusfit.h"
#include "windowface.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>

namespace vesk {

SheetController::SheetController(WindowFace &window, const ConfigDocument &document,
                                 const DeviceLink &link, QAction *item, QObject *parent)
    : QObject(parent), m_window(window), m_document(document), m_link(link)
{
    connect(item, &QAction::triggered, this, &SheetController::print);
}

// Defined here, where FileDialog is a complete type: the unique_ptr in the header knows only its
// declaration and could not delete it.
SheetController::~SheetController() = default;

void SheetController::print()
{
    // Must come before image() is read below, so that an entry still being edited is part of the
    // sheet.
    m_window.commitFocusedEntry();
    if (!m_dialog)
        m_dialog = std::make_unique<FileDialog>(
            m_window.dialogParent(), QStringLiteral("PrintDialog1"), tr("Als PDF drucken"),
            QFileDialog::AcceptSave, FileKind::Sheet);
    // Proposed beside the image's file, by its name.
    QString proposed = m_document.imageFile();
    // Only the last suffix and its dot go: "plan.dat" loses 4 characters and is proposed as
    // "plan.pdf", "a.b.dat" as "a.b.pdf".
    if (const QString suffix = QFileInfo(proposed).suffix(); !suffix.isEmpty())
        proposed.chop(suffix.size() + 1);
    m_dialog->setFileName(proposed + QStringLiteral(".pdf"));
    if (!m_dialog->execute()) {
        m_window.showInfo(sheettext::cancelled());
        return;
    }
    const QString path = m_dialog->fileName();
    const QString name = QFileInfo(path).fileName();
    const sheet::Sheet sheet{
        QDate::currentDate(),
        {sheet::windowPage(m_document.imageFile(), m_document.image(), m_link.port())},
        false,
        {}};
    const StatusLine &label = m_window.infoLabel();
    if (sheet::writeSheet(path, sheet))
        m_window.showInfo(fitName(label, sheettext::written, name), shownPath(path));
    else
        m_window.showFailure(fitName(label, sheettext::notWritten, name),
                             sheettext::notWrittenDetail(shownPath(path)));
}

} // namespace vesk
