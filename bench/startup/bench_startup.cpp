// Start-up of the window against a bare Qt window of its size, both started
// as programs in turns: the time from the start of the process until the
// window is on the screen, painted, and the memory it holds then; where the
// window's time goes, by the steps its start logs; one redisplay alone.
#include "median.h"
#include "ui/URxTx01.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 21;

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// One start: each step's end in ms from the start of the process, in the
// order logged, and the memory when the window is shown.
struct Start
{
    std::vector<std::pair<QByteArray, double>> steps;
    std::vector<double> stepMb; // the memory as each step's line came
    double residentMb = -1;

    double at(const QByteArray &step) const { return steps.at(index(step)).second; }
    double megabytesAt(const QByteArray &step) const { return stepMb.at(index(step)); }

    size_t index(const QByteArray &step) const
    {
        const auto found = std::find_if(steps.begin(), steps.end(), [&step](const auto &logged) {
            return logged.first == step;
        });
        return size_t(found - steps.begin());
    }
};

// Runs the program in a home of its own, as at a first start, until the
// step `last` is logged, then ends it as a logout would.
Start startOnce(const QString &program, const QByteArray &last, const QStringList &arguments = {})
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("vesk.startup.debug=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    Start start;
    const Clock::time_point started = Clock::now();
    process.start(program, arguments);
    bool ended = false;
    while (!ended && process.waitForReadyRead(10000)) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        while (process.canReadLine()) {
            const QByteArray step = process.readLine().trimmed();
            start.steps.emplace_back(step, ms);
            start.stepMb.push_back(residentMegabytes(process.processId()));
            if (step == "shown")
                start.residentMb = start.stepMb.back();
            ended = ended || step == last;
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    if (!ended)
        std::fprintf(stderr, "%s logged no \"%s\"\n", qPrintable(program), last.constData());
    return start;
}

// "Qt's German texts" as a figure's name: step_qts_german_texts_ms.
QByteArray figureName(const QByteArray &prefix, const QByteArray &step, const char *unit)
{
    QByteArray name = prefix + '_';
    for (const char c : step) {
        if (QChar::isLetterOrNumber(c))
            name += char(QChar::toLower(c));
        else if (c == ' ' && !name.endsWith('_'))
            name += '_';
    }
    return name + unit;
}

double onePassMicroseconds(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return -1;
    constexpr int passes = 2000;
    std::vector<double> samples;
    samples.reserve(passes);
    for (int i = 0; i < passes; ++i) {
        const Clock::time_point t = Clock::now();
        form.showdata();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
    }
    return vesk::median(samples);
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<Start> windows;
    std::vector<Start> bares;
    std::vector<Start> texts;
    // In turns, so that a load that comes and goes weighs on both alike.
    for (int run = 0; run < Runs; ++run) {
        windows.push_back(startOnce(QStringLiteral(VESK01), "start-up timer"));
        bares.push_back(startOnce(QStringLiteral(BARE_WINDOW), "shown"));
        texts.push_back(
            startOnce(QStringLiteral(BARE_WINDOW), "shown", {QStringLiteral("--text")}));
    }
    const auto medianOf = [](const std::vector<Start> &starts, auto figure) {
        std::vector<double> values;
        for (const Start &start : starts)
            values.push_back(figure(start));
        return vesk::median(values);
    };
    const auto shown = [](const Start &start) { return start.at("shown"); };
    const auto resident = [](const Start &start) { return start.residentMb; };
    const double windowMs = medianOf(windows, shown);
    const double bareMs = medianOf(bares, shown);
    const double windowMb = medianOf(windows, resident);
    const double bareMb = medianOf(bares, resident);
    const double textMs = medianOf(texts, shown);
    const double textMb = medianOf(texts, resident);
    std::printf("window_shown_ms: %.1f\n", windowMs);
    std::printf("bare_window_shown_ms: %.1f\n", bareMs);
    std::printf("window_own_ms: %.1f\n", windowMs - bareMs);
    std::printf("shown_ratio: %.2f\n", windowMs / bareMs);
    std::printf("bare_window_with_text_shown_ms: %.1f\n", textMs);
    std::printf("shown_ratio_to_text: %.2f\n", windowMs / textMs);
    std::printf("window_rss_mb: %.1f\n", windowMb);
    std::printf("bare_window_rss_mb: %.1f\n", bareMb);
    std::printf("rss_ratio: %.2f\n", windowMb / bareMb);
    std::printf("bare_window_with_text_rss_mb: %.1f\n", textMb);
    std::printf("rss_ratio_to_text: %.2f\n", windowMb / textMb);

    // Each step from the end of the one before, the first from the start of
    // the process: its time, and the memory it added.
    const auto printSteps = [&medianOf](const std::vector<Start> &starts, const QByteArray &prefix,
                                        const QByteArray &until) {
        QByteArray before;
        for (const auto &[step, ms] : starts.front().steps) {
            const double took = medianOf(starts, [&](const Start &start) {
                return start.at(step) - (before.isEmpty() ? 0.0 : start.at(before));
            });
            const double added = medianOf(starts, [&](const Start &start) {
                return start.megabytesAt(step) -
                       (before.isEmpty() ? 0.0 : start.megabytesAt(before));
            });
            std::printf("%s: %.1f\n", figureName(prefix, step, "_ms").constData(), took);
            std::printf("%s: %.1f\n", figureName(prefix, step, "_mb").constData(), added);
            before = step;
            if (step == until)
                break;
        }
    };
    printSteps(windows, "step", "shown");
    printSteps(bares, "bare_step", "shown");
    std::printf("startup_timer_ms: %.1f\n", medianOf(windows, [](const Start &start) {
                    return start.at("start-up timer") - start.at("start-up timer due");
                }));
    std::printf("pass_us: %.1f\n", onePassMicroseconds(argc, argv));
    return 0;
}
