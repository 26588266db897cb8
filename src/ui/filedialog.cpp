#include "filedialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>

#include <array>

namespace vesk {

namespace {

// The entries of the file type list, the first preselected. Qt reads an
// entry's pattern from the parentheses of its caption, and to Qt "*.*"
// matches only names with a dot; in a save dialog it would even turn
// "default.rt1" into "default.*". So Qt is given "*" for all files, and the
// list shows the caption as the users know it.
struct FileTypeEntry
{
    const char *caption; // as the list shows it
    const char *filter;  // as Qt is given it
};
constexpr std::array fileTypes{
    FileTypeEntry{"VESK01-Konfiguration (*.rt1)", "VESK01-Konfiguration (*.rt1)"},
    FileTypeEntry{"alle Dateien (*.*)", "alle Dateien (*)"},
};

void setFileTypes(QFileDialog *dialog)
{
    QStringList filters;
    for (const FileTypeEntry &type : fileTypes)
        filters << QString::fromLatin1(type.filter);
    dialog->setNameFilters(filters);

    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!list || list->count() != int(fileTypes.size()))
        return; // the entries keep Qt's captions
    for (int i = 0; i < list->count(); ++i)
        list->setItemText(i, QString::fromLatin1(fileTypes[i].caption));
}

// Typing a name opens the name field's completion list, a popup window of its
// own. Enter completes the name, which opens the list again, and accepts the
// dialog: the dialog hides, the list stays open, and as the open popup it
// takes every key of the application and hands it to the hidden name field,
// until a mouse click closes it. The list goes with the dialog.
void closeCompletionLists(QFileDialog *dialog)
{
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        if (QAbstractItemView *list = completer->popup(); list->isVisible())
            list->hide();
    }
}

} // namespace

FileDialog::FileDialog(QWidget *parent, const QString &name, const QString &title,
                       QFileDialog::AcceptMode mode)
    : m_parent(parent), m_name(name), m_title(title), m_mode(mode)
{}

QFileDialog *FileDialog::dialog()
{
    if (m_dialog)
        return m_dialog;
    m_dialog = new QFileDialog(m_parent);
    m_dialog->setObjectName(m_name);
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setModal(true);
    m_dialog->setWindowTitle(m_title);
    m_dialog->setAcceptMode(m_mode);
    // A save asks before it replaces a file: Qt's own question.
    m_dialog->setFileMode(m_mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    m_dialog->setDefaultSuffix(QStringLiteral("rt1"));
    setFileTypes(m_dialog);
    return m_dialog;
}

bool FileDialog::execute()
{
    QFileDialog *shown = dialog();
    shown->selectFile(m_fileName);
    const int result = shown->exec();
    closeCompletionLists(shown);
    if (result != QDialog::Accepted)
        return false;
    m_fileName = shown->selectedFiles().value(0, m_fileName);
    return true;
}

} // namespace vesk
