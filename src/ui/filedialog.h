#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>

namespace vesk {

// What a dialog's files are: the types its list offers, and the ending a
// name typed without one gets.
enum class FileKind {
    Configuration, // .rt1
    Sheet,         // .pdf, a printed site sheet
};

// The window's load or save dialog. It holds a file name the way the classic
// desktop dialogs do: the name is proposed when the dialog opens (its folder
// too, when the name has one), becomes the full name of the chosen file when
// the user confirms, and stays as it was when the user cancels. Always Qt's
// own dialog, so it looks the same everywhere and tests can work it.
//
// The Qt dialog is made when it is first shown and kept from then on: making
// one costs about as much as the rest of the window's start-up.
// Qt's own file dialog as the window's dialogs are made: its icons by the
// files' names, the file types of .rt1 files, modal.
QFileDialog *newFileDialog(QWidget *parent, const QString &name, const QString &title,
                           QFileDialog::AcceptMode mode, FileKind kind = FileKind::Configuration);

// Whether the file lies directly in the folder, links resolved.
bool isInFolder(const QString &file, const QString &folder);

class FileDialog
{
public:
    FileDialog(QWidget *parent, const QString &name, const QString &title,
               QFileDialog::AcceptMode mode, FileKind kind = FileKind::Configuration);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Shows the dialog modally; true when the user chose a file.
    bool execute();

    // A folder of records, not of work files: a file chosen there ends the
    // dialog without Qt's question whether to replace it, since the command
    // refuses it anyway.
    void setRecordsFolder(const QString &folder) { m_recordsFolder = folder; }

private:
    QFileDialog *dialog();

    QWidget *m_parent;
    QString m_name;
    QString m_title;
    QFileDialog::AcceptMode m_mode;
    FileKind m_kind;
    QString m_fileName = QStringLiteral("default.rt1");
    QString m_recordsFolder;
    QPointer<QFileDialog> m_dialog;
};

} // namespace vesk
