/*
 * Shows history entries in a table and passes the chosen entry's file path on as a load or compare
 * request. The dialog owns the model, which takes the entries once and does not follow later
 * changes to the history. Most cells come straight from the entry, while a fingerprint is computed
 * from the file when its cell is first asked for and then cached by row. Both buttons go through
 * choose, which closes the dialog before it emits the request.
 */
#include "historydialog.h"

#include "files/rt1io.h"
#include "model/fingerprint.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace vesk {
namespace {

// The order fixes the column positions and must match the headers below. Columns, being last, is
// their count: 6.
enum Column { Time, Event, Port, OwnAddress, Firmware, Fingerprint, Columns };

// Translated when shown, in the model's context.
constexpr std::array<const char *, Columns> headers{
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Zeit"),
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Ereignis"),
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Port"),
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Adresse B"),
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Firmware"),
    QT_TRANSLATE_NOOP("vesk::HistoryModel", "Fingerabdruck"),
};

} // namespace

QString historyEventText(const HistoryEntry &entry)
{
    switch (entry.event) {
    case HistoryEvent::Read:
        return HistoryModel::tr("Gelesen");
    case HistoryEvent::Programmed:
        return HistoryModel::tr("Programmiert");
    case HistoryEvent::ProgramFailed:
        return HistoryModel::tr("Programmieren abgebrochen bei Byte %1").arg(entry.failedByte);
    case HistoryEvent::TakenOver:
        return HistoryModel::tr("Aus Vergleich übernommen");
    case HistoryEvent::UnsavedAtExit:
        return HistoryModel::tr("Ungesichert beim Beenden");
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can warn
    // when a new event lacks its text.
    return {};
}

// m_entries is declared before m_fingerprints and so is filled first; the cache gets its size from
// the member, not from the moved-from parameter.
HistoryModel::HistoryModel(QList<HistoryEntry> entries, QObject *parent)
    : QAbstractTableModel(parent), m_entries(std::move(entries)), m_fingerprints(m_entries.size())
{}

// Read when the row is first drawn: the list itself reads no file.
const QString &HistoryModel::fingerprintOf(int row) const
{
    // An empty optional means not tried yet. A failed load is stored too, so an unreadable file is
    // tried once and its row keeps that text as long as the model lives.
    std::optional<QString> &known = m_fingerprints[row];
    if (!known) {
        const rt1::FileResult<rt1::FileContent> file = rt1::load(m_entries.at(row).path);
        known = file ? shortFingerprint(file->image) : tr("nicht lesbar");
    }
    return *known;
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const HistoryEntry &e = m_entries.at(index.row());
    switch (index.column()) {
    case Time:
        return e.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case Event:
        return historyEventText(e);
    case Port:
        return e.port;
    case OwnAddress:
        return e.ownAddress;
    case Firmware:
        return e.firmware;
    case Fingerprint:
        return fingerprintOf(index.row());
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Checks the range before headers.at, which would throw for a section outside 0 to 5.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= Columns)
        return {};
    return tr(headers.at(section));
}

HistoryDialog::HistoryDialog(QWidget *parent, QList<HistoryEntry> entries)
    : QDialog(parent), m_model(std::move(entries)), m_view(new QTableView(this))
{
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(tr("Verlauf"));
    m_view->setObjectName(QStringLiteral("HistoryView"));
    m_view->setModel(&m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    // Fixed row heights and column widths: measuring ten thousand rows
    // would take longer than listing them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(Time, 140);
    m_view->setColumnWidth(Event, 230);
    // Makes the first row current, so that the buttons have an entry to act on at once.
    if (m_model.rowCount() > 0)
        m_view->selectRow(0);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *load = buttons->addButton(tr("&Laden"), QDialogButtonBox::ActionRole);
    load->setObjectName(QStringLiteral("HistoryLoad"));
    QPushButton *compare = buttons->addButton(tr("&Vergleichen"), QDialogButtonBox::ActionRole);
    compare->setObjectName(QStringLiteral("HistoryCompare"));
    buttons->addButton(tr("&Schließen"), QDialogButtonBox::RejectRole);
    // An empty history leaves only "Schließen" usable.
    const bool any = m_model.rowCount() > 0;
    load->setEnabled(any);
    compare->setEnabled(any);
    connect(load, &QPushButton::clicked, this, [this] { choose(&HistoryDialog::loadRequested); });
    connect(compare, &QPushButton::clicked, this,
            [this] { choose(&HistoryDialog::compareRequested); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(860, 420);
}

// The signal to emit comes in as a member pointer, so both buttons share the same steps.
void HistoryDialog::choose(void (HistoryDialog::*request)(const QString &))
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    // A copy, so the path does not depend on the model once the dialog is closed.
    const QString path = m_model.entry(current.row()).path;
    // Closes first, so that whatever answers the request does not run with this dialog still open.
    // Under WA_DeleteOnClose the deletion is deferred to the event loop, so the object can still
    // emit.
    accept();
    emit(this->*request)(path);
}

} // namespace vesk
