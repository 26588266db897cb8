#pragma once

#include "model/configimage.h"

#include <QFile>
#include <QString>

#include <optional>

namespace vesk {

// How one device of the production loop ended.
enum class ProductionOutcome {
    Ok,          // programmed, and the check found it as programmed
    Differences, // programmed, and the check found it differing
    Failed,      // a transfer failed, or could not begin
    Interrupted, // stopped where it stood
};

// The outcome's word in the log's result column: ok, differences, failed,
// interrupted.
QString logWord(ProductionOutcome outcome);

// One device of the production loop, as its record tells it.
struct ProductionRecord
{
    QString time; // ISO 8601, local
    QString port;
    ProductionOutcome outcome = ProductionOutcome::Failed;
    std::optional<QString> firmware; // as read
    int differences = 0;
    QString file;      // the .rt1 file, as named
    ConfigImage image; // as the window holds it after loading the file
    // Where the transfer stopped, or the first byte the check found differing.
    std::optional<int> failingByte;
};

// Why the log cannot be written. Data, not words: each face says it.
struct ProductionLogProblem
{
    enum class Kind {
        None,
        OtherColumns, // the file holds records of another shape; detail: its first line
        NoReader,     // a pipe that no program reads
        System,       // detail: the system's words
    };
    Kind kind = Kind::None;
    QString detail;

    explicit operator bool() const { return kind != Kind::None; }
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
    const ProductionLogProblem &problem() const { return m_problem; }

private:
    bool write(const QByteArray &line);
    bool fail(ProductionLogProblem::Kind kind, const QString &detail = {});

    QFile m_file;
    ProductionLogProblem m_problem;
};

} // namespace vesk
