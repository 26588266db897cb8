// The history with ten thousand events: the time to write one event (which
// also trims the history), to list them all, newest first, and to open the
// window's list "Verlauf" on them (offscreen). Prints the median of several
// runs.

#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1io.h"
#include "ui/historydialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vesk;

namespace {

constexpr int Events = 10000;
constexpr int Runs = 7;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    History history(dir.path());
    ConfigImage image;
    image.setdefaults();
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
    // Filled directly: a write lists the history to trim it, and ten
    // thousand of them would take minutes here, not one.
    const QStringList lines = rt1::BuildFile(image, QStringLiteral("COM1"), image.firmwareText());
    for (int i = 0; i < Events; ++i) {
        HistoryEntry entry{start.addSecs(i), HistoryEvent::Read,   -1, QStringLiteral("COM1"),
                           i % 250,          image.firmwareText(), {}};
        if (!rt1::save(dir.filePath(historyFileName(entry)), lines)) {
            std::fprintf(stderr, "history: cannot write into %s\n", qPrintable(dir.path()));
            return 1;
        }
    }

    std::vector<double> listMs, writeMs, dialogMs;
    qsizetype listed = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        listed = history.entries().size();
        listMs.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        // At the limit: every write lists the history and deletes the oldest.
        history.write(HistoryEvent::Programmed, image, QStringLiteral("COM1"), -1, {}, Events);
        writeMs.push_back(clock.nsecsElapsed() / 1e6);
        // From the command to the list drawn once.
        clock.restart();
        HistoryDialog dialog(nullptr, history.entries());
        dialog.show();
        dialog.view()->viewport()->repaint();
        QCoreApplication::processEvents();
        dialogMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("history_events: %lld\n", static_cast<long long>(listed));
    std::printf("history_list_ms: %.1f\n", median(listMs));
    std::printf("history_write_at_limit_ms: %.1f\n", median(writeMs));
    std::printf("history_dialog_open_ms: %.1f\n", median(dialogMs));
    return 0;
}
