#pragma once

#include "files/history.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

#include <optional>
#include <vector>

class QTableView;

namespace vesk {

// The events of the history as a table, newest first; it reads no file.
class HistoryModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit HistoryModel(QList<HistoryEntry> entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const HistoryEntry &entry(int row) const { return m_entries.at(row); }

private:
    const QString &fingerprintOf(int row) const;

    QList<HistoryEntry> m_entries;
    mutable std::vector<std::optional<QString>> m_fingerprints; // by row, once read
};

// What an event was, in the window's words.
QString historyEventText(const HistoryEntry &entry);

// "Verlauf": the list, and the file of the chosen event into the window or
// against it.
class HistoryDialog final : public QDialog
{
    Q_OBJECT

public:
    HistoryDialog(QWidget *parent, QList<HistoryEntry> entries);

    QTableView *view() const { return m_view; }

signals:
    void loadRequested(const QString &path);
    void compareRequested(const QString &path);

private:
    void choose(void (HistoryDialog::*request)(const QString &));

    HistoryModel m_model;
    QTableView *m_view = nullptr;
};

} // namespace vesk
