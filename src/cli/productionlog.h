#pragma once

#include "model/configimage.h"

#include <QFile>
#include <QString>

#include <optional>

namespace vesk::cli {

// One device of the production loop, as its record tells it.
struct ProductionRecord
{
    QString time; // ISO 8601, local
    QString port;
    QString result;   // ok, differences, failed, interrupted
    QString firmware; // as read, or "-"
    int differences = 0;
    QString file;      // the .rt1 file, as named
    ConfigImage image; // as the window holds it after loading the file
    // Where the transfer stopped, or the first byte the check found differing.
    std::optional<int> failingByte;
};

// The record of the production loop: one CSV line per device, written at
// once without a buffer and checked, so an interrupted run keeps every line
// written and a line that could not be written is known.
class ProductionLog
{
public:
    // The first line of every log; later columns are only ever added at its end.
    static QByteArray header();

    // No path: no log. False when the file cannot be opened for appending,
    // when it holds records of other columns, or when its header is not
    // written; problem() tells why.
    bool open(const QString &path);
    // False when the record could not be written whole.
    bool append(const ProductionRecord &record);
    QString problem() const { return m_problem; }

private:
    bool write(const QByteArray &line);

    QFile m_file;
    QString m_problem;
};

} // namespace vesk::cli
