/*
 * Presents a list of plan sites as a read-only table, one row per site. setSites() swaps the whole
 * list under a model reset, while setResult() and setLastProgrammed() change one value and
 * announce just its cell. data() takes its display strings from text(), which works them out from
 * the site and its image at each call, so the cells have no cached copy that could go stale.
 */
#include "plansitemodel.h"

#include "model/fieldtable.h"
#include "model/fingerprint.h"

#include <QBrush>
#include <QFileInfo>

namespace vesk {

namespace {

// The settings a column shows, as the compare and the sheet word them.
QString words(QStringView key, const ConfigImage &image)
{
    // The key must name a field of the table, because the result of findField() is used at once.
    // The callers in text() pass fixed keys.
    return findField(key)->words(image);
}

} // namespace

PlanSiteModel::PlanSiteModel(QObject *parent) : QAbstractTableModel(parent) {}

void PlanSiteModel::setSites(const QList<PlanSite> &sites)
{
    // A reset makes views drop their selection and indexes, and row numbers from an earlier
    // rowOf() no longer hold afterwards.
    beginResetModel();
    m_sites = sites;
    endResetModel();
}

int PlanSiteModel::rowOf(const QString &path) const
{
    // Both sides are made absolute, so a relative path finds its row too. Symbolic links are not
    // resolved: two names of one file count as two.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (qsizetype row = 0; row < m_sites.size(); ++row)
        if (QFileInfo(m_sites[row].path).absoluteFilePath() == wanted)
            return int(row);
    return -1;
}

void PlanSiteModel::setResult(int row, const QString &result, bool failed)
{
    // The row must exist. Callers get it from rowOf() and have to sort out -1 first.
    m_sites[row].result = result;
    m_sites[row].failed = failed;
    emit dataChanged(index(row, Result), index(row, Result));
}

void PlanSiteModel::setLastProgrammed(int row, const std::optional<QDateTime> &time)
{
    m_sites[row].lastProgrammed = time;
    emit dataChanged(index(row, LastProgrammed), index(row, LastProgrammed));
}

int PlanSiteModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows; only the invisible root has the
    // sites.
    return parent.isValid() ? 0 : int(m_sites.size());
}

int PlanSiteModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QString PlanSiteModel::text(const PlanSite &site, int column) const
{
    // File, Result and Findings come before the test for an image, so a file that does not load
    // still shows its name and what the check found.
    if (column == File)
        return QFileInfo(site.path).fileName();
    if (column == Result)
        return site.result;
    if (column == Findings) {
        QStringList found;
        // One error and two warnings give "1 Fehler, 2 Warnungen". A count of zero is left out,
        // and with both at zero the cell is empty.
        if (site.errors > 0)
            found.append(site.errors == 1 ? tr("1 Fehler") : tr("%1 Fehler").arg(site.errors));
        if (site.warnings > 0)
            found.append(site.warnings == 1 ? tr("1 Warnung")
                                            : tr("%1 Warnungen").arg(site.warnings));
        return found.join(QStringLiteral(", "));
    }
    // Without an image the fingerprint column alone says so and the remaining columns stay empty.
    // Below this line the image is there.
    if (!site.image)
        return column == Fingerprint ? tr("nicht lesbar") : QString();
    const ConfigImage &image = *site.image;
    switch (column) {
    case Source:
        return QString::number(image.at(offset::SourceAddress));
    case Own:
        return QString::number(image.at(offset::OwnAddress));
    case Target:
        return QString::number(image.at(offset::TargetAddress));
    case Mode:
        return words(u"mode", image);
    case TransmitSelf:
        return words(u"transmit_self", image);
    case ReportInterval:
        return words(u"report_interval", image);
    case TimeoutAB:
        return words(u"timeout_ab", image);
    case TimeoutBC:
        return words(u"timeout_bc", image);
    case Fingerprint:
        return shortFingerprint(image);
    case LastProgrammed:
        return site.lastProgrammed
                   ? site.lastProgrammed->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                   : tr("nie");
    default:
        return {};
    }
}

QVariant PlanSiteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PlanSite &site = m_sites.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(site, index.column());
    case Qt::ForegroundRole:
        // Red as the status label shows failures.
        if ((index.column() == Result && site.failed) ||
            (index.column() == Findings && site.errors > 0))
            return QBrush(Qt::red);
        return {};
    case Qt::TextAlignmentRole:
        // Right-aligns the three address columns. The range test relies on Source, Own and Target
        // standing side by side in Column.
        if (index.column() >= Source && index.column() <= Target)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant PlanSiteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers the rest, such as the row numbers of a vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case File:
        return tr("Datei");
    case Source:
        return tr("A");
    case Own:
        return tr("B");
    case Target:
        return tr("C");
    case Mode:
        return tr("Betriebsart");
    case TransmitSelf:
        return tr("selbst senden");
    case ReportInterval:
        return tr("Meldeintervall");
    case TimeoutAB:
        return tr("Fehler A→B");
    case TimeoutBC:
        return tr("Fehler B→C");
    case Fingerprint:
        return tr("Fingerabdruck");
    case LastProgrammed:
        return tr("Zuletzt programmiert");
    case Findings:
        return tr("Prüfung");
    case Result:
        return tr("Ergebnis");
    default:
        return {};
    }
}

} // namespace vesk
