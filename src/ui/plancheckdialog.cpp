/*
 * Shows a finished check result and changes nothing in it. The constructor does all the work, from
 * top to bottom: the summary in bold, the shared folder if there is one, the table of findings if
 * there are any, and the close buttons. A result without rows therefore leaves a small dialog with
 * no empty table.
 */
#include "plancheckdialog.h"

#include "files/shownpath.h"
#include "plan/findingtexts.h"
#include "plan/planrules.h"
#include "plantexts.h"
#include "resulttable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vesk {
namespace {

// Rows the table shows at least before it scrolls.
constexpr int VisibleFindingRows = 12;

} // namespace

PlanCheckDialog::PlanCheckDialog(QWidget *parent, const PlanCheckResult &result) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlanCheckDialog"));
    setWindowTitle(tr("Funkstrecke prüfen"));
    auto *layout = new QVBoxLayout(this);

    auto *summary = new QLabel(result.summary, this);
    summary->setObjectName(QStringLiteral("PlanSummary"));
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    layout->addWidget(summary);
    if (!result.folder.isEmpty()) {
        auto *folder = new QLabel(tr("Ordner: %1").arg(shownPath(result.folder)), this);
        folder->setObjectName(QStringLiteral("PlanFolder"));
        layout->addWidget(folder);
    }

    if (!result.rows.isEmpty()) {
        // The table takes plain strings, so the error flag becomes a word in the first column
        // here.
        QList<QStringList> rows;
        for (const PlanCheckRow &r : result.rows)
            rows.append(
                {plan::severityText(r.error ? plan::Severity::Error : plan::Severity::Warning),
                 r.files, r.text});
        QTableWidget *table = newResultTable(this, QStringLiteral("PlanFindings"),
                                             {tr("Art"), tr("Dateien"), tr("Regel")}, rows);
        // Table row n is taken to be result.rows[n], so the rows must stay in the order they were
        // built in; sorting the table before this loop would colour the wrong lines. Only the
        // first cell of an error turns red.
        for (int row = 0; row < result.rows.size(); ++row)
            if (result.rows[row].error)
                table->item(row, 0)->setForeground(Qt::red); // as the status label shows failures
        addFittedTable(layout, table, VisibleFindingRows);
    }

    layout->addWidget(newCloseButtons(this));
}

} // namespace vesk
