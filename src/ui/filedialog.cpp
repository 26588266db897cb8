#include "filedialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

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
// German, translated when the dialog is made.
constexpr FileTypeEntry allFiles{QT_TRANSLATE_NOOP("vesk::FileDialog", "alle Dateien (*.*)"),
                                 QT_TRANSLATE_NOOP("vesk::FileDialog", "alle Dateien (*)")};

// Each kind of file: its types, and the ending of a name typed without one.
struct FileKindEntry
{
    std::array<FileTypeEntry, 2> types;
    const char *suffix;
};
constexpr std::array fileKinds{
    FileKindEntry{{{{QT_TRANSLATE_NOOP("vesk::FileDialog", "VESK01-Konfiguration (*.rt1)"),
                     QT_TRANSLATE_NOOP("vesk::FileDialog", "VESK01-Konfiguration (*.rt1)")},
                    allFiles}},
                  "rt1"},
    FileKindEntry{{{{QT_TRANSLATE_NOOP("vesk::FileDialog", "PDF-Dokument (*.pdf)"),
                     QT_TRANSLATE_NOOP("vesk::FileDialog", "PDF-Dokument (*.pdf)")},
                    allFiles}},
                  "pdf"},
};

void setFileTypes(QFileDialog *dialog, const FileKindEntry &kind)
{
    QStringList filters;
    for (const FileTypeEntry &type : kind.types)
        filters << QCoreApplication::translate("vesk::FileDialog", type.filter);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QString::fromLatin1(kind.suffix));

    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!list || list->count() != int(kind.types.size()))
        return; // the entries keep Qt's captions
    for (int i = 0; i < list->count(); ++i)
        list->setItemText(i,
                          QCoreApplication::translate("vesk::FileDialog", kind.types[i].caption));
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

// Icons and types of the listed files by their names alone. Qt's own provider
// asks the MIME database, which reads any file whose name ending it does not
// know, as "*.rt1": a link to the kernel's log under such a name would hold
// the dialog until the kernel writes, and a pipe until a program does.
class IconsByName final : public QAbstractFileIconProvider
{
public:
    // The style's icons, taken here on the thread of the windows.
    IconsByName()
    {
        const QFileIconProvider standard;
        for (IconType type : {Computer, Desktop, Trashcan, Network, Drive, Folder, File})
            m_standard[type] = standard.icon(type);
    }

    QIcon icon(IconType type) const override { return m_standard[type]; }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return m_standard[info.isRoot() ? Drive : Folder];
        const QMimeType mime = byName(info);
        return QIcon::fromTheme(mime.iconName(),
                                QIcon::fromTheme(mime.genericIconName(), m_standard[File]));
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QAbstractFileIconProvider::type(info); // by the file system's word alone
        const QMimeType mime = byName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    static QMimeType byName(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    std::array<QIcon, File + 1> m_standard;
};

// One for every dialog of the process: a dialog's model asks it from a thread
// of its own until the model is gone, so it is never deleted.
QAbstractFileIconProvider *iconsByName()
{
    static auto *const provider = new IconsByName;
    return provider;
}

// Qt's dialog that takes a file of a records folder without asking whether to
// replace it.
class RecordsAwareDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    QString recordsFolder;

protected:
    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        if (acceptMode() == AcceptSave && !recordsFolder.isEmpty() && !QFileInfo(chosen).isDir() &&
            isInFolder(chosen, recordsFolder))
            QDialog::accept();
        else
            QFileDialog::accept();
    }
};

} // namespace

bool isInFolder(const QString &file, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() &&
           QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath() == canonicalFolder;
}

FileDialog::FileDialog(QWidget *parent, const QString &name, const QString &title,
                       QFileDialog::AcceptMode mode, FileKind kind)
    : m_parent(parent), m_name(name), m_title(title), m_mode(mode), m_kind(kind)
{}

QFileDialog *newFileDialog(QWidget *parent, const QString &name, const QString &title,
                           QFileDialog::AcceptMode mode, FileKind kind)
{
    auto *dialog = new RecordsAwareDialog(parent);
    dialog->setObjectName(name);
    // The order matters: where the desktop offers a dialog of its own, Qt
    // builds the dialog's widgets and its folder model only when told not to
    // use it, and until then drops an icon provider without a word, leaving
    // its own, which reads the files.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(iconsByName());
    Q_ASSERT(dialog->iconProvider() == iconsByName());
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(mode);
    setFileTypes(dialog, fileKinds[size_t(kind)]);
    return dialog;
}

QFileDialog *FileDialog::dialog()
{
    if (m_dialog)
        return m_dialog;
    m_dialog = newFileDialog(m_parent, m_name, m_title, m_mode, m_kind);
    // A save asks before it replaces a file: Qt's own question.
    m_dialog->setFileMode(m_mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    return m_dialog;
}

bool FileDialog::execute()
{
    QFileDialog *shown = dialog();
    static_cast<RecordsAwareDialog *>(shown)->recordsFolder = m_recordsFolder;
    shown->selectFile(m_fileName);
    const int result = shown->exec();
    closeCompletionLists(shown);
    if (result != QDialog::Accepted)
        return false;
    m_fileName = shown->selectedFiles().value(0, m_fileName);
    return true;
}

} // namespace vesk
