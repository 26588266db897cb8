#include "plancheckdialog.h"

#include "fittable.h"
#include "plan/planrules.h"
#include "plantexts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vesk {
namespace {

// Rows the table shows at least before it scrolls.
constexpr int VisibleRows = 12;

} // namespace

PlanCheckDialog::PlanCheckDialog(QWidget *parent, const PlanCheckResult &result) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlanCheckDialog"));
    setWindowTitle(QStringLiteral("Funkstrecke prüfen"));
    auto *layout = new QVBoxLayout(this);

    auto *summary = new QLabel(result.summary, this);
    summary->setObjectName(QStringLiteral("PlanSummary"));
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    layout->addWidget(summary);
    if (!result.folder.isEmpty()) {
        auto *folder = new QLabel(
            QStringLiteral("Ordner: %1").arg(QDir::toNativeSeparators(result.folder)), this);
        folder->setObjectName(QStringLiteral("PlanFolder"));
        layout->addWidget(folder);
    }

    if (!result.rows.isEmpty()) {
        auto *table = new QTableWidget(int(result.rows.size()), 3, this);
        table->setObjectName(QStringLiteral("PlanFindings"));
        table->setHorizontalHeaderLabels(
            {QStringLiteral("Art"), QStringLiteral("Dateien"), QStringLiteral("Regel")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int row = 0; row < result.rows.size(); ++row) {
            const PlanCheckRow &r = result.rows[row];
            auto *kind = new QTableWidgetItem(
                plantext::severityText(r.error ? plan::Severity::Error : plan::Severity::Warning));
            if (r.error)
                kind->setForeground(Qt::red); // as the status label shows failures
            table->setItem(row, 0, kind);
            table->setItem(row, 1, new QTableWidgetItem(r.files));
            table->setItem(row, 2, new QTableWidgetItem(r.text));
        }
        // Within the window it belongs to.
        const QMargins margins = layout->contentsMargins();
        const int maxWidth =
            parent ? parent->window()->width() - margins.left() - margins.right() : QWIDGETSIZE_MAX;
        fitTable(table, maxWidth, VisibleRows);
        layout->addWidget(table);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("Schliessen"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vesk
