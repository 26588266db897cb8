#pragma once

#include "model/configimage.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// One site of a plan folder: its file, the image the window would hold
// after loading it, and what became of it.
struct PlanSite
{
    QString path;
    std::optional<ConfigImage> image; // none when the file does not load
    std::optional<QDateTime> lastProgrammed;
    int errors = 0; // the check's findings that name this file
    int warnings = 0;
    QString result; // of the workshop loop in this window
    bool failed = false;
};

// The plan window's table: a row per site file, its addresses and link
// settings, its fingerprint and when the history saw it programmed last,
// the check's findings about it and the loop's result.
class PlanSiteModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        File,
        Source,
        Own,
        Target,
        Mode,
        TransmitSelf,
        ReportInterval,
        TimeoutAB,
        TimeoutBC,
        Fingerprint,
        LastProgrammed,
        Findings,
        Result,
        Columns
    };

    explicit PlanSiteModel(QObject *parent = nullptr);

    void setSites(const QList<PlanSite> &sites);
    const QList<PlanSite> &sites() const { return m_sites; }
    // The row of the file at path, or -1.
    int rowOf(const QString &path) const;
    void setResult(int row, const QString &result, bool failed);
    void setLastProgrammed(int row, const std::optional<QDateTime> &time);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const PlanSite &site, int column) const;

    QList<PlanSite> m_sites;
};

} // namespace vesk
