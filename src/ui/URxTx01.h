#pragma once

#include "display.h"
#include "link/engine/devicelink.h"
#include "link/engine/transfer.h"
#include "link/engine/transferlistener.h"
#include "model/configdocument.h"
#include "model/configimage.h"
#include "model/entry.h"
#include "portcontroller.h"
#include "session/devicesession.h"
#include "transferfocus.h"
#include "windowface.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <chrono>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}
class QCloseEvent;
class QLineEdit;
class Thelpform;
class QFileDialog;
namespace vesk {
class CompareController;
class FileDialog;
class HistoryController;
class ManualController;
class PlanCheckDialog;
class SearchController;
class SheetController;
class StatusLine;
struct PlanCheckResult;
} // namespace vesk

// The main window: owns the configuration image and every control, and
// brings the controls into line with the image after each change. The
// features beyond the form are controllers of their own, which reach the
// window through what it lends them.
class TForm1 : public QMainWindow, private vesk::WindowFace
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
    using PortLister = vesk::PortController::PortLister;
    void setPortLister(PortLister lister);
    // The file the window works with, shown in the status bar.
    QString fileName() const { return m_document.fileName(); }
    // The file the window's image came from, or was last saved to: the name
    // the sheet and the plan's template carry. A failed load leaves it.
    QString imageFile() const { return m_document.imageFile(); }
    // Loads a file as the command "&Laden" does once the user has chosen it.
    void loadFile(const QString &path);

    // One redisplay: renders the image, the port name and the file name into
    // every control. Every change of the image brings one; a new port or
    // file name calls it.
    void showdata() override;

    // The status label: results and notes in black, failures in red with a
    // beep. The start of a transfer only empties the text. `detail`, what
    // the text leaves out, shows in the label's tooltip.
    void showInfo(const QString &text, const QString &detail = {}) override;
    void showFailure(const QString &text, const QString &detail = {}) override;

    // The system's beep for a corrected entry or a failure.
    void beep();

    // Where the window keeps its history; the user's data folder unless set.
    void setHistoryFolder(const QString &folder);
    const QString &historyFolder() const;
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
    void commitFocusedEntry() override;

    void VRelais1Change();
    void VRelais2Change();
    void relayComboChange(int relayOffset, int itemIndex);
    void relayButtonClick(const vesk::Field &field, bool sets, bool checked);
    void linkCheckBoxClick(const vesk::Field &field, bool checked);
    void RBnormalClick();
    void RBbroadcastClick();

    // What the controllers borrow of the window.
    QWidget *dialogParent() override { return this; }
    const vesk::StatusLine &infoLabel() const override;
    QString lineTaken() const override;
    bool searching() const override;
    void choiceNotStoredSaid(vesk::ChoiceStored why) override;
    void setupControllers();

    // The device link: transfers, the watchdog, the two fixed ports.
    void LeseButtonClick();
    void ProgButtonClick();
    void COM11Click();
    void COM21Click();
    // A device command of the user: the focused entry first, then the job,
    // or why it cannot run (a program transfer runs, the port stays shut, a
    // send failed).
    void sessionCommand(vesk::SessionJob job);
    // Why a transfer or the check after programming could not begin.
    enum class Starting { Transfer, ProgramCheck };
    void showStartFailure(const vesk::TransferResult &failure, Starting starting);
    void connectLink();
    // The program transfer began: the window shows the system parameters
    // as the device gets them.
    void programStarted();
    // Each phase's end on the status label; the job's end with its dialogs.
    void sessionStepEnded(const vesk::SessionStep &step);
    void sessionFinished(const vesk::SessionResult &result);
    // What the status label adds to a device job's result: the simulator,
    // and a device whose firmware differs from the image's stamp.
    QString sessionNotes() const;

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

    // What a transfer shows.
    void gaugeVisible(bool visible);
    void gaugeProgress(int percent);
    void transferStarted();
    void logLine(const QString &line);
    void buttonsEnabled(bool enabled) override;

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
    std::unique_ptr<vesk::FileDialog> OpenDialog1;
    std::unique_ptr<vesk::FileDialog> SaveDialog1;
    QString m_lastSaveFolder; // proposed after a load from the history
    QTimer inittimer;
    // The serial component RS232 or the simulated device, the watchdog
    // Timer1 and the transfer engine.
    vesk::DeviceLink m_link{this};
    // Every device job of the window: the backup read, the program transfer
    // and the check after it as chosen, and the history of each.
    vesk::DeviceSession m_session{m_link};
    Thelpform *m_helpform = nullptr;
    vesk::TransferFocus m_transferFocus;
    QPointer<QFileDialog> m_planFilesDialog; // made when first shown, as the load dialog
    QPointer<vesk::PlanCheckDialog> m_planCheckDialog;
    bool m_choicesNotKeptSaid = false;
    // The features beyond the form, made once the form is set up; declared
    // after the link and the session, so that they end before them.
    std::unique_ptr<vesk::HistoryController> m_history;
    std::unique_ptr<vesk::CompareController> m_compare;
    std::unique_ptr<vesk::PortController> m_ports;
    std::unique_ptr<vesk::SearchController> m_search;
    std::unique_ptr<vesk::SheetController> m_sheet;
    std::unique_ptr<vesk::ManualController> m_manual;

    QList<QLineEdit *> m_edits; // in the order of numericFields()
    QHash<const QObject *, const vesk::Field *> m_fieldOfEdit;
    QHash<QString, QWidget *> m_controls; // by component name
    bool m_applying = false;
    // The edit whose focus went to a menu or another window, not yet left.
    const vesk::Field *m_pendingExit = nullptr;
};
