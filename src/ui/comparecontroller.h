#pragma once

#include "comparetexts.h"
#include "model/imagecompare.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;

namespace vesk {

class CompareDialog;
class ConfigDocument;
class ConfigImage;
class FileDialog;
class HistoryController;
class WindowFace;

// The compares: the window's image against a file's or the device's,
// setting by setting, as either would reach a device, and the check after
// programming that the user chooses. The dialog can take the other image
// into the window.
class CompareController final : public QObject
{
    Q_OBJECT

public:
    struct Items
    {
        QAction *withFile;   // "Mit &Datei vergleichen…"
        QAction *withDevice; // "Mit Gerät &vergleichen"
        QAction *check;      // "&Nach dem Programmieren prüfen"
    };

    CompareController(WindowFace &window, ConfigDocument &document, HistoryController &history,
                      Items items, QObject *parent);
    ~CompareController() override;

    bool checkChosen() const;

    void compareWithFile(const QString &path);
    // The summary on the status label and the dialog. `otherName` is the
    // port or the file compared with.
    void showCompare(CompareTarget target, const QString &otherName,
                     const QList<Difference> &differences, const ConfigImage &other,
                     const QString &note = {});
    // The dialog alone.
    void openDialog(CompareTarget target, const QString &otherName,
                    const QList<Difference> &differences, const ConfigImage &other);

signals:
    // The device's image is wanted for a compare: a device job of the window.
    void deviceCompareRequested();

private:
    void chooseFile();
    // A whole image that arrives replaces the window's.
    void takeOver(const ConfigImage &image);

    WindowFace &m_window;
    ConfigDocument &m_document;
    HistoryController &m_history;
    Items m_items;
    std::unique_ptr<FileDialog> m_fileDialog; // made when first shown
    QPointer<CompareDialog> m_dialog;
};

} // namespace vesk
