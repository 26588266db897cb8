#pragma once

#include "files/history.h"

#include <QObject>

class QAction;

namespace vesk {

class ConfigDocument;
class ConfigImage;
class DeviceLink;
class WindowFace;

// The window's history: every image read, programmed or taken over, and the
// edits left at exit, kept as .rt1 files beside the transfers and never in
// their way; its list "&Verlauf…", and the choice of the backup before
// programming. The device session writes the events of its jobs.
class HistoryController final : public QObject
{
    Q_OBJECT

public:
    struct Items
    {
        QAction *list;   // "&Verlauf…"
        QAction *backup; // "Vor dem Pro&grammieren sichern"
    };

    HistoryController(WindowFace &window, ConfigDocument &document, const DeviceLink &link,
                      Items items, QObject *parent);

    // The user's data folder unless set.
    void setFolder(const QString &folder) { m_history = History(folder); }
    const History &history() const { return m_history; }
    bool backupChosen() const;

    // Writes one event of the window's own; false when the history could not
    // take it.
    bool record(HistoryEvent event, const ConfigImage &image);
    // The edits that nobody saved or programmed, as the window's end keeps
    // them; false when they could not be written.
    bool keepUnsavedEdits();
    // At the start: edits the last run left in the history, not said before.
    void reportEditsLeftAtExit();

    void openList();

signals:
    // The user asked the list to load or to compare one of its files.
    void loadRequested(const QString &path);
    void compareRequested(const QString &path);

private:
    WindowFace &m_window;
    ConfigDocument &m_document;
    const DeviceLink &m_link;
    Items m_items;
    History m_history{History::defaultFolder()};
};

} // namespace vesk
