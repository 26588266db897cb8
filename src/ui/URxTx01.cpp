#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "Uhelp.h"
#include "accessibility.h"
#include "classicwidgets.h"
#include "comparecontroller.h"
#include "contact.h"
#include "dialogfocus.h"
#include "exitquestion.h"
#include "filedialog.h"
#include "historycontroller.h"
#include "languagemenu.h"
#include "look.h"
#include "manualcontroller.h"
#include "model/fieldtable.h"
#include "portcontroller.h"
#include "rememberedchoices.h"
#include "searchcontroller.h"
#include "sheetcontroller.h"
#include "starttrace.h"
#include "weblink.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextOption>

#include <algorithm>
#include <utility>

using namespace vesk;

namespace {

constexpr int clientWidth = 938;
constexpr int clientHeight = 577; // below the menu bar
constexpr QPoint framePosition(191, 120);
// The receive log keeps its newest lines only: nothing reads older ones, and
// a read transfer adds about 65, for as long as the tool runs.
constexpr int receiveLogLines = 5000;

// Focus that goes to a menu or to another window comes back to the same
// edit: an entry commits only when another control of the window takes the
// focus, or when a transfer or compare command takes it first.
bool focusMovesInWindow(const QEvent *event)
{
    switch (static_cast<const QFocusEvent *>(event)->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        return false;
    default:
        return true;
    }
}

bool isEnterRelease(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat();
}

// A click is a left button released over the control it was pressed in.
bool isClick(const QWidget *widget, const QEvent *event)
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return mouse->button() == Qt::LeftButton &&
           widget->rect().contains(mouse->position().toPoint());
}

// Of each radio pair only the checked button is a tab stop; the arrow keys
// move within the pair.
void makeCheckedTheTabStop(const QList<QButtonGroup *> &pairs)
{
    for (const QButtonGroup *pair : pairs) {
        for (QAbstractButton *button : pair->buttons()) {
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(button->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
}

// An edit shows its selection only while its window is active; of the
// edits, only timerR2 keeps it visible (Qt keeps every selection when the
// focus goes to another window, drawn in the inactive colours).
void hideSelectionWhileInactive(QLineEdit *edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    edit->setPalette(palette);
}

} // namespace

template <class Control> Control *TForm1::control(const QString &name) const
{
    auto *found = qobject_cast<Control *>(m_controls.value(name));
    Q_ASSERT_X(found, "TForm1::control", qPrintable(name));
    return found;
}

TForm1::TForm1(QWidget *parent, std::chrono::milliseconds startupDelay)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()), inittimer(this)
{
    // Left to right, whatever Qt's -reverse or the language say: mirrored,
    // the arrows of the link diagram would point the wrong way.
    setLayoutDirection(Qt::LeftToRight);
    ui->setupUi(this);
    qCDebug(startTrace, "form");
    // The menu bar is the desktop's: its font and colours, not the window's.
    ui->MainMenu1->setFont(QApplication::font());
    ui->MainMenu1->setPalette(QApplication::palette());
    settleLayout(this);
    showLabelsAsPlainText(this);
    // A port's path is told apart by its end: "/dev/ttyUSB0", "/dev/pts/3".
    ui->SB1Panel0->setElideMode(Qt::ElideMiddle);

    // The layout is fixed: the window moves and minimises, nothing more.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight + ui->MainMenu1->heightForWidth(clientWidth));
    move(framePosition);

    ui->MM->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    ui->MM->setMaximumBlockCount(receiveLogLines);

    // A blank caption does not survive the form file; the item shows as a
    // narrow empty entry before "&Hilfe".
    ui->N2->setText(QStringLiteral(" "));

    auto *ports = new QActionGroup(this);
    ports->addAction(ui->COM11);
    ports->addAction(ui->COM21);

    nameForScreenReaders(this);
    qCDebug(startTrace, "layout");

    for (QWidget *widget : findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty())
            m_controls.insert(widget->objectName(), widget);
    }

    // The window's dialogs hand the keyboard back to it when they close.
    qApp->installEventFilter(new DialogFocusReturn(this));

    inittimer.setObjectName(QStringLiteral("inittimer"));
    inittimer.setInterval(startupDelay);
    connect(&m_document, &ConfigDocument::changed, this, &TForm1::showdata);
    connectControls();
    qCDebug(startTrace, "controls");
    connectLink();
    qCDebug(startTrace, "link");
    connectFiles();
    qCDebug(startTrace, "files");
    setupControllers();
    qCDebug(startTrace, "controllers");
    setupPlanMenu();
    qCDebug(startTrace, "plans");
    setupEditMenu();
    qCDebug(startTrace, "edit menu");
    FormCreate();
    qCDebug(startTrace, "first display");
}

TForm1::~TForm1()
{
    // The controls outlive this object's members while the widget tree is
    // torn down, and their focus still moves then.
    for (QLineEdit *edit : m_edits)
        edit->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm1::setHelpWindow(Thelpform *helpform)
{
    m_helpform = helpform;
}

void TForm1::setupControllers()
{
    WindowFace &window = *this;
    m_history = std::make_unique<HistoryController>(
        window, m_document, m_link,
        HistoryController::Items{ui->Verlauf1, ui->VordemProgrammierensichern1}, this);
    m_compare = std::make_unique<CompareController>(
        window, m_document, *m_history,
        CompareController::Items{ui->MitDateivergleichen1, ui->MitGeraetvergleichen1,
                                 ui->NachdemProgrammierenpruefen1},
        this);
    m_ports = std::make_unique<PortController>(
        window, m_link,
        PortController::Items{ui->MKommunikation, ui->COM11, ui->COM21, ui->Simulator1,
                              ui->Verbindungpruefen1, ui->Anschlussmerken1},
        this);
    m_search =
        std::make_unique<SearchController>(window, m_link, *m_ports, ui->Geraetsuchen1, this);
    m_sheet =
        std::make_unique<SheetController>(window, m_document, m_link, ui->AlsPDFdrucken1, this);
    m_manual = std::make_unique<ManualController>(this, ui->Handbuch1);
    ui->MHilfe->addMenu(languageMenu(
        ui->MHilfe, [this](const QString &note) { showInfo(note); },
        [this](ChoiceStored why) { choiceNotStoredSaid(why); }));

    connect(m_history.get(), &HistoryController::loadRequested, this, &TForm1::loadFile);
    connect(m_history.get(), &HistoryController::compareRequested, m_compare.get(),
            &CompareController::compareWithFile);
    connect(m_compare.get(), &CompareController::deviceCompareRequested, this, [this] {
        sessionCommand({SessionJob::Kind::Compare, {}, false, false});
    });
}

void TForm1::setPortLister(PortLister lister)
{
    m_ports->setPortLister(std::move(lister));
}

void TForm1::setHistoryFolder(const QString &folder)
{
    m_history->setFolder(folder);
}

const QString &TForm1::historyFolder() const
{
    return m_history->history().folder();
}

const StatusLine &TForm1::infoLabel() const
{
    return *ui->info;
}

// A file that is no regular file is said once: the choices hold for the run.
// Its path is shortened at the front, so that the file's own name shows.
void TForm1::choiceNotStoredSaid(ChoiceStored why)
{
    if (why == ChoiceStored::Failed)
        showFailure(choiceNotStored(), tr("Konfigurationsordner prüfen: %1")
                                           .arg(QDir::toNativeSeparators(settingsFilePath())));
    else if (!std::exchange(m_choicesNotKeptSaid, true))
        showFailure(fitInfo(choicesNotKept, settingsFilePath(), Qt::ElideLeft));
}

// Edits that nobody kept go into the history rather than nowhere; when
// they cannot, the user decides whether the window ends.
void TForm1::closeEvent(QCloseEvent *event)
{
    if (!keepUnsavedEdits() && !askEndWithoutKeeping(this, historyFolder())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TForm1::keepUnsavedEdits()
{
    return m_history->keepUnsavedEdits();
}

void TForm1::connectControls()
{
    for (const Field &field : fieldTable()) {
        // Each radio pair is an exclusive group of its own: Qt's automatic
        // exclusivity would span every radio button below one parent, the
        // unit buttons inside a timer box included, and take their tab stop
        // whenever a function button gets the focus.
        if (!field.partner.name.isEmpty()) {
            auto *pair = new QButtonGroup(this);
            pair->addButton(control<QAbstractButton>(field.partner.name));
            pair->addButton(control<QAbstractButton>(field.control.name));
        }
        switch (field.editor) {
        case Editor::Number: {
            auto *edit = control<QLineEdit>(field.control.name);
            m_edits.append(edit);
            m_fieldOfEdit.insert(edit, &field);
            edit->installEventFilter(this);
            if (field.control.name != u"timerR2")
                hideSelectionWhileInactive(edit);
            break;
        }
        case Editor::LinkBit:
            connect(control<QAbstractButton>(field.control.name), &QAbstractButton::clicked, this,
                    [this, &field](bool checked) { linkCheckBoxClick(field, checked); });
            break;
        case Editor::RelayBit:
            for (const bool sets : {true, false}) {
                const QString &name = sets ? field.control.name : field.partner.name;
                connect(
                    control<QAbstractButton>(name), &QAbstractButton::clicked, this,
                    [this, &field, sets](bool checked) { relayButtonClick(field, sets, checked); });
            }
            break;
        case Editor::None:
        case Editor::RelayBehaviour:
        case Editor::Mode:
            break;
        }
    }
    // A mode operation runs only when its button becomes checked; a redisplay
    // checks them with signals blocked and runs the operation itself.
    connect(ui->RBnormal, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            RBnormalClick();
    });
    connect(ui->RBbroadcast, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            RBbroadcastClick();
    });
    connect(ui->VRelais1, &QComboBox::activated, this, &TForm1::VRelais1Change);
    connect(ui->VRelais1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::VRelais1Change);
    connect(ui->VRelais2, &QComboBox::activated, this, &TForm1::VRelais2Change);
    connect(ui->VRelais2->lineEdit(), &QLineEdit::textEdited, this, &TForm1::VRelais2Change);

    connect(ui->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui->MMorvel, &QAction::triggered, this, &TForm1::MMorvelClick);
    connect(ui->urladd, &CaptionPanel::doubleClicked, this, &TForm1::urladdDblClick);
    connect(&inittimer, &QTimer::timeout, this, &TForm1::inittimerTimer);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { commitPendingEntry(now); });
}

void TForm1::FormCreate()
{
    m_document.belongsTo(QStringLiteral("neue datei.rt1"));
    m_document.setdefaults();
    m_document.kept();
    m_ports->startOnRememberedPort();
    inittimer.start();
}

void TForm1::inittimerTimer()
{
    qCDebug(startTrace, "start-up timer due");
    inittimer.stop();
    if (m_helpform)
        m_helpform->showContact(makerContact);
    ui->urladd->setCaption(makerContact.web.toString());
    m_history->reportEditsLeftAtExit();
    ui->LeseButton->setFocus(Qt::OtherFocusReason);
    qCDebug(startTrace, "start-up timer");
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::MMorvelClick()
{
    if (m_helpform)
        m_helpform->exec();
}

void TForm1::urladdDblClick()
{
    beep();
    openWebLink(ui->urladd->caption());
}

void TForm1::beep() // also what a transfer shows
{
    QApplication::beep();
    emit beeped();
}

// A message and its colour are set together.
void TForm1::setInfoText(const QString &text, const QString &detail, const QColor &colour)
{
    QPalette palette = ui->info->palette();
    palette.setColor(QPalette::WindowText, colour);
    ui->info->setPalette(palette);
    ui->info->setMessage(text, detail);
}

void TForm1::showInfo(const QString &text, const QString &detail)
{
    setInfoText(text, detail, Qt::black);
}

void TForm1::showFailure(const QString &text, const QString &detail)
{
    beep();
    setInfoText(text, detail, Qt::red);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const Field *field = m_fieldOfEdit.value(watched);
    // While a redisplay hides controls, the focus may move; nothing is entered then.
    if (!field || m_applying)
        return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        m_pendingExit = nullptr;
        if (field->selects != Selects::OnClick && focusMovesInWindow(event))
            numericEditClick(*field);
        break;
    case QEvent::FocusOut:
        if (focusMovesInWindow(event))
            numericEditExit(*field);
        else
            m_pendingExit = field;
        break;
    case QEvent::MouseButtonRelease:
        if (isClick(numericEdit(*field), event))
            numericEditClick(*field);
        break;
    case QEvent::MouseButtonDblClick:
        if (field->selects == Selects::OnClickFocusAndDoubleClick) {
            numericEditClick(*field);
            return true; // instead of selecting a word
        }
        break;
    case QEvent::KeyRelease:
        if (isEnterRelease(event))
            numericEditKeyUp(*field);
        break;
    case QEvent::ShortcutOverride:
        if (undoKeyForImage(numericEdit(*field), event)) {
            event->ignore(); // left to the window's shortcut
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::commitPendingEntry(QWidget *focused)
{
    // The menu bar keeps the focus while it is worked by keyboard; the edit
    // it came from is left only when another control of the window takes it.
    if (!m_pendingExit || m_applying || !focused || focused->window() != this ||
        focused == ui->MainMenu1)
        return;
    numericEditExit(*std::exchange(m_pendingExit, nullptr));
}

// A command that works on the image takes the entry typed into the edit that
// has the focus, or that a menu took the focus from, as leaving the field
// would. An edit that only holds the focus enters nothing: entering the
// report interval again would rerun its repeat-count rule as an edit of its
// own. Leaving the edit later still commits it.
void TForm1::commitFocusedEntry()
{
    const Field *field = m_pendingExit ? m_pendingExit : m_fieldOfEdit.value(focusWidget());
    if (!field || !numericEdit(*field)->isModified())
        return;
    m_pendingExit = nullptr;
    numericEditExit(*field);
}

void TForm1::numericEditClick(const Field &field)
{
    numericEdit(field)->selectAll();
}

void TForm1::numericEditExit(const Field &field)
{
    if (m_document.commit(field, numericEdit(field)->text()).beep)
        beep();
}

void TForm1::numericEditKeyUp(const Field &field)
{
    numericEditExit(field);
    numericEditClick(field);
}

void TForm1::VRelais1Change()
{
    relayComboChange(offset::Relay1, ui->VRelais1->currentIndex());
}

void TForm1::VRelais2Change()
{
    relayComboChange(offset::Relay2, ui->VRelais2->currentIndex());
}

void TForm1::relayComboChange(int relayOffset, int itemIndex)
{
    m_document.setRelayBehaviour(relayOffset, itemIndex);
}

void TForm1::relayButtonClick(const Field &field, bool sets, bool checked)
{
    m_document.applyRelayButton(field, sets, checked);
}

void TForm1::linkCheckBoxClick(const Field &field, bool checked)
{
    m_document.setLinkOption(field.mask, checked);
}

void TForm1::RBnormalClick()
{
    m_document.modeNormal();
}

void TForm1::RBbroadcastClick()
{
    m_document.modeBroadcast();
}

void TForm1::showdata()
{
    applyView(showdataView(EDATA, m_document.modeShown(), m_link.port(), fileName()));
}

void TForm1::applyView(const ViewState &view)
{
    const QScopedValueRollback applying(m_applying, true);

    for (qsizetype i = 0; i < m_edits.size(); ++i) {
        const QSignalBlocker blocker(m_edits[i]);
        m_edits[i]->setText(view.editTexts[i]);
    }
    const auto apply = [this, &view](const ViewBinding &binding) {
        const int value = binding.value(view);
        switch (binding.property) {
        case ViewBinding::Checked: {
            QAbstractButton *button = control<QAbstractButton>(binding.control);
            const QSignalBlocker blocker(button);
            button->setChecked(value);
            break;
        }
        case ViewBinding::Visible:
            control<QWidget>(binding.control)->setVisible(value);
            break;
        case ViewBinding::Enabled:
            control<QWidget>(binding.control)->setEnabled(value);
            break;
        case ViewBinding::ComboIndex: {
            QComboBox *combo = control<QComboBox>(binding.control);
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(value);
            combo->setEditText(combo->itemText(value)); // drops text typed over the item
            break;
        }
        }
    };
    // The checked states come first, and the radio pairs' tab stops follow
    // them. Of a radio pair, only checking one unchecks the other.
    const QList<ViewBinding> &bindings = viewBindings();
    const auto unchecked =
        std::partition_point(bindings.begin(), bindings.end(), [](const ViewBinding &binding) {
            return binding.property == ViewBinding::Checked;
        });
    std::for_each(bindings.begin(), unchecked, apply);
    makeCheckedTheTabStop(findChildren<QButtonGroup *>(Qt::FindDirectChildrenOnly));
    std::for_each(unchecked, bindings.end(), apply);
    setLabelText(ui->Version, view.version);
    setLabelText(ui->Firmware, view.firmware);
    ui->SB1Panel0->setText(view.portPanel);
    ui->SB1Panel0->setToolTip(plainToolTip(view.portPanel));
    ui->SB1Panel1->setText(view.filePanel);
}

QLineEdit *TForm1::numericEdit(const Field &field) const
{
    return m_edits[numericFields().indexOf(&field)];
}
