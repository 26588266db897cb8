#pragma once

#include "sheet.h"

#include <QByteArray>
#include <QString>

namespace vesk::sheet {

// The sheet as a PDF document of A4 pages with its fonts embedded, drawn by
// Qt's own PDF writer: it needs a QGuiApplication (the offscreen platform
// will do), and no printer.
QByteArray sheetPdf(const Sheet &sheet);

// Puts the document in place of the regular file at path (or creates it) at
// once, so that a failed write never leaves part of a document under that
// name; false when it could not be written.
bool writeSheet(const QString &path, const Sheet &sheet);

} // namespace vesk::sheet
