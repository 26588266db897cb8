#pragma once

#include "plancheck.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QCloseEvent;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace vesk {

class FileDialog;
class PlanLoopView;
class PlanSiteModel;
struct ProductionResult;

// The window of one plan folder: its sites in a table, the findings of the
// plan check beside them, and the plan's commands: check it again, program
// it site by site in the workshop loop, print its sheet, plan it anew.
// Several can be open, one for each folder.
class PlanWindow final : public QWidget
{
    Q_OBJECT

public:
    // What the window asks of the main window when it needs it.
    struct Host
    {
        std::function<QString()> port;          // proposed for programming
        std::function<QString()> historyFolder; // where device jobs are recorded
        // Lets the loop have the port: the main window closes it when it is
        // its own and idle; otherwise why it cannot, empty when it can.
        std::function<QString(const QString &port)> takePort;
    };

    PlanWindow(QWidget *parent, const QString &folder, Host host);
    ~PlanWindow() override;

    QString folder() const { return m_folder; }
    bool programming() const;
    // Whether the running loop works on this port.
    bool programmingOn(const QString &port) const;

    // Reads the folder again and checks its files.
    void check();

signals:
    // A site's file, double-clicked, for the main window to load.
    void siteChosen(const QString &path);
    // "Neu planen…": the chain planner, on this folder.
    void planAgainWanted(const QString &folder);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showFindings(const PlanCheckResult &result);
    void findingSelected();
    void filesChanged(const QString &path);
    void program();
    void print();
    void siteDone(const ProductionResult &result);
    void loopEnded(const QString &summary, bool failure);
    void showStatus(const QString &text, bool failure);
    void commandsEnabled(bool enabled);
    int rowOfItem(qsizetype item) const;

    QString m_folder;
    Host m_host;
    PlanCheckResult m_check;
    QStringList m_programmed; // the files of the running loop, in its order
    PlanSiteModel *m_model = nullptr;
    QTableView *m_sites = nullptr;
    QTableWidget *m_findings = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_stale = nullptr;
    QLabel *m_status = nullptr;
    PlanLoopView *m_loop = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_programButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_againButton = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    std::unique_ptr<FileDialog> m_printDialog;
};

} // namespace vesk
