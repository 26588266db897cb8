#pragma once

#include "comparetexts.h"
#include "display.h"
#include "files/history.h"
#include "files/jobchoices.h"
#include "link/devicelink.h"
#include "link/deviceprobe.h"
#include "link/portlist.h"
#include "link/transfer.h"
#include "link/transferlistener.h"
#include "model/configdocument.h"
#include "model/configimage.h"
#include "model/entry.h"
#include "session/devicesession.h"
#include "transferfocus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
class QCloseEvent;
class QLineEdit;
class Thelpform;
class QFileDialog;
namespace vesk {
class CompareDialog;
class FileDialog;
class ManualWindow;
class PlanCheckDialog;
struct PlanCheckResult;
} // namespace vesk

// The main window: owns the configuration image and every control, and
// brings the controls into line with the image after each change.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // The start-up timer completes the window this long after its creation.
    static constexpr std::chrono::milliseconds defaultStartupDelay{300};

    // A test that is not about the start-up timer passes a shorter delay.
    explicit TForm1(QWidget *parent = nullptr,
                    std::chrono::milliseconds startupDelay = defaultStartupDelay);
    ~TForm1() override;

    // The help window of the process; created after this window, filled in
    // by the start-up timer and shown by the menu item "&Hilfe".
    void setHelpWindow(Thelpform *helpform);

    const vesk::ConfigImage &image() const { return EDATA; }
    QString portName() const { return m_link.port(); }
    const vesk::Transfer &transfer() const { return m_link.transfer(); }

    // Where the port menu learns which serial ports this machine has.
    using PortLister = std::function<QList<vesk::FoundPort>()>;
    void setPortLister(PortLister lister) { m_portLister = std::move(lister); }
    // The file name the load dialog holds, shown in the status bar.
    QString fileName() const;
    // The file the window's image came from, or was last saved to: the name
    // the sheet and the plan's template carry. A failed load leaves it.
    QString imageFile() const { return m_imageFile; }
    // Loads a file as the command "&Laden" does once the user has chosen it.
    void loadFile(const QString &path);

    // One redisplay: renders the image, the port name and the file name into
    // every control. Every change of the image brings one; a new port or
    // file name calls it.
    void showdata();

    // The status label: results and notes in black, failures in red with a
    // beep. The start of a transfer only empties the text. `detail`, what
    // the text leaves out, shows in the label's tooltip.
    void showInfo(const QString &text, const QString &detail = {});
    void showFailure(const QString &text, const QString &detail = {});

    // The system's beep for a corrected entry or a failure.
    void beep();

    // Where the window keeps its history; the user's data folder unless set.
    void setHistoryFolder(const QString &folder) { m_history = vesk::History(folder); }
    const QString &historyFolder() const { return m_history.folder(); }
    // Writes the edits that nobody saved or programmed into the history, as
    // the window's end does; false when they could not be written.
    bool keepUnsavedEdits();

signals:
    void beeped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void inittimerTimer();
    void Exit1Click();
    void MMorvelClick();
    void urladdDblClick();

    // The twelve numeric edits share their three handlers.
    void numericEditClick(const vesk::Field &field);
    void numericEditExit(const vesk::Field &field);
    void numericEditKeyUp(const vesk::Field &field);
    void commitPendingEntry(QWidget *focused);
    void commitFocusedEntry();

    void VRelais1Change();
    void VRelais2Change();
    void relayComboChange(int relayOffset, int itemIndex);
    void relayButtonClick(const vesk::Field &field, bool sets, bool checked);
    void linkCheckBoxClick(const vesk::Field &field, bool checked);
    void RBnormalClick();
    void RBbroadcastClick();

    // The device link: transfers, the watchdog, the port menu.
    void LeseButtonClick();
    void ProgButtonClick();
    void COM11Click();
    void COM21Click();
    void choosePort(QAction *item, const QString &name);
    // "Anschluss merken": the port kept for the next start, and taken at it.
    void rememberPort();
    void startOnRememberedPort();
    // A device command of the user: the focused entry first, then the job,
    // or why it cannot run (a program transfer runs, the port stays shut, a
    // send failed).
    void sessionCommand(vesk::SessionJob job);
    // Why a transfer or the check after programming could not begin.
    enum class Starting { Transfer, ProgramCheck };
    void showStartFailure(const vesk::TransferResult &failure, Starting starting);
    void connectLink();

    // The port menu beyond "COM&1" and "COM&2": found ports, the simulated
    // device, the port check.
    void setupPortMenu();
    void rebuildPortMenu();
    void Simulator1Click();
    void Verbindungpruefen1Click();
    void deviceCheckFinished(const vesk::DeviceProbeResult &result);
    // "Gerät s&uchen": every found port at once, then the one that answers.
    void Geraetsuchen1Click();
    void searchFinished(const QList<vesk::DeviceProbeResult> &results);
    void chooseFoundDevice(const vesk::DeviceProbeResult &device);
    // Why no transfer, check or search may start now, or empty: the window's
    // port is taken by the one running.
    QString lineTaken() const;

    // The edit menu: undo and redo of the image's changes.
    void setupEditMenu();
    bool undoKeyForImage(const QLineEdit *edit, const QEvent *event) const;

    // The file commands.
    void connectFiles();
    void Laden1Click();
    void loadChosenFile();
    void Speichern1Click();
    bool DateiGeladen();
    void proposeForSaving(const QString &loaded);

    // The history: every image that met a device, and the window's edits
    // left at exit.
    void setupHistory();
    void Verlauf1Click();
    // At the start: edits the last run left in the history, not said before.
    void reportEditsLeftAtExit();
    // Says that a remembered choice could not be stored.
    void choiceNotStoredSaid(vesk::ChoiceStored why);
    // The program transfer began: the window shows the system parameters
    // as the device gets them.
    void programStarted(const vesk::ConfigImage &sent);
    // Writes one event; false when the history could not take it.
    bool record(vesk::HistoryEvent event, const vesk::ConfigImage &image, int failedByte = -1);
    // The file's image against the window's, in the compare dialog.
    void compareWithFile(const QString &path);

    // The link plans: the check of several files, a chain from the image.
    void setupPlanMenu();
    void Funkstreckeoeffnen1Click();
    void Funkstreckepruefen1Click();
    void Funkstreckeplanen1Click();
    // The chain planner with this folder proposed; the files it wrote.
    QStringList planChain(const QString &folder);
    void openPlanCheck(const vesk::PlanCheckResult &result);
    // The plan window of the folder, opened or brought up and checked again.
    void openPlanWindow(const QString &folder);
    // A site of a plan window into this window, once the user agreed to
    // drop edits that no file keeps.
    void loadPlanSite(const QString &path);
    // Closes the window's port for a plan window's loop on it; why it
    // cannot, while a job of this window uses it.
    QString givePort(const QString &port);
    QString fitInfo(const std::function<QString(const QString &)> &message, const QString &path,
                    Qt::TextElideMode shortened = Qt::ElideMiddle) const;
    // "Als PDF d&rucken…": the site sheet of the window's image.
    void setupSheet();
    void AlsPDFdrucken1Click();
    // "&Hilfe" as a menu: the help window and "Hand&buch", the manual.
    void setupHelpMenu();
    void Handbuch1Click();

    // The compares with the device and with a file.
    void setupCompareMenu();
    void MitDateivergleichen1Click();
    void MitGeraetvergleichen1Click();
    // Each phase's end on the status label; the job's end with its dialogs.
    void sessionStepEnded(const vesk::SessionStep &step);
    void sessionFinished(const vesk::SessionResult &result);
    // What the status label adds to a device job's result: the simulator,
    // and a device whose firmware differs from the image's stamp.
    QString sessionNotes() const;
    // The summary on the status label and the dialog. `otherName` is the
    // port or the file compared with.
    void showCompare(vesk::CompareTarget target, const QString &otherName,
                     const QList<vesk::Difference> &differences, const vesk::ConfigImage &other,
                     const QString &note = {});
    // The dialog alone; it can take `other` into the window.
    void openCompareDialog(vesk::CompareTarget target, const QString &otherName,
                           const QList<vesk::Difference> &differences,
                           const vesk::ConfigImage &other);
    // A whole image that arrives replaces the window's.
    void takeOverImage(const vesk::ConfigImage &image);

    // What a transfer shows.
    void gaugeVisible(bool visible);
    void gaugeProgress(int percent);
    void transferStarted();
    void logLine(const QString &line);
    void buttonsEnabled(bool enabled);

    void setInfoText(const QString &text, const QString &detail, const QColor &colour);
    void connectControls();
    void applyView(const vesk::ViewState &view);
    QLineEdit *numericEdit(const vesk::Field &field) const;
    template <class Control> Control *control(const QString &name) const;

    std::unique_ptr<Ui::TForm1> ui;
    // The image and the mode shown; the controls change it through its
    // operations, and it asks for the redisplay.
    vesk::ConfigDocument m_document;
    const vesk::ConfigImage &EDATA = m_document.image();
    QUndoStack m_undo;
    QAction *Rueckgaengig1 = nullptr;
    QAction *Wiederherstellen1 = nullptr;
    std::unique_ptr<vesk::FileDialog> OpenDialog1; // its file name is the current one
    std::unique_ptr<vesk::FileDialog> SaveDialog1;
    std::unique_ptr<vesk::FileDialog> CompareOpenDialog1;
    QString m_lastSaveFolder; // proposed after a load from the history
    QString m_imageFile;
    QTimer inittimer;
    // The serial component RS232 or the simulated device, the watchdog
    // Timer1 and the transfer engine.
    vesk::DeviceLink m_link{this};
    // Every device job of the window: the backup read, the program transfer
    // and the check after it as chosen, and the history of each.
    vesk::DeviceSession m_session{m_link};
    vesk::SessionJob::Kind m_sessionKind = vesk::SessionJob::Kind::Read; // the running job's
    // "Verbindung &prüfen" asks the device on the window's port.
    vesk::DeviceProbeJob m_deviceCheck{m_link};
    vesk::DeviceSearch m_search;
    Thelpform *m_helpform = nullptr;
    PortLister m_portLister = vesk::foundSerialPorts;
    QList<QAction *> m_listedPorts; // items of the ports found when the menu last opened
    QAction *Simulator1 = nullptr;
    QAction *Verbindungpruefen1 = nullptr;
    QAction *Geraetsuchen1 = nullptr;
    QAction *Anschlussmerken1 = nullptr;
    QAction *MitDateivergleichen1 = nullptr;
    QAction *MitGeraetvergleichen1 = nullptr;
    QAction *NachdemProgrammierenpruefen1 = nullptr;
    vesk::TransferFocus m_transferFocus;
    QPointer<vesk::CompareDialog> m_compareDialog;
    vesk::History m_history{vesk::History::defaultFolder()};
    QAction *Verlauf1 = nullptr;
    QAction *AlsPDFdrucken1 = nullptr;
    std::unique_ptr<vesk::FileDialog> PrintDialog1;
    QAction *VordemProgrammierensichern1 = nullptr;
    QAction *Funkstreckepruefen1 = nullptr;
    QAction *Funkstreckeplanen1 = nullptr;
    QPointer<QFileDialog> m_planFilesDialog; // made when first shown, as the load dialog
    QPointer<vesk::PlanCheckDialog> m_planCheckDialog;
    QAction *Handbuch1 = nullptr;
    QPointer<vesk::ManualWindow> m_manual; // made when first asked for
    // The image a program transfer sends, from its start; none while no
    // program transfer runs.
    std::optional<vesk::ConfigImage> m_sending;
    bool m_choicesNotKeptSaid = false;

    QList<QLineEdit *> m_edits; // in the order of numericFields()
    QHash<const QObject *, const vesk::Field *> m_fieldOfEdit;
    QHash<QString, QWidget *> m_controls; // by component name
    bool m_applying = false;
    // The edit whose focus went to a menu or another window, not yet left.
    const vesk::Field *m_pendingExit = nullptr;
};
