#include "files/history.h"
#include "imagetesting.h"
#include "ptydevice.h"
#include "session/productionline.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;

namespace {

// Long enough for a program transfer with its check, and a probe's wait.
constexpr int Bound = 20000;

ConfigImage siteImage(int ownAddress)
{
    ConfigImage image;
    image.set(offset::OwnAddress, ownAddress);
    return image;
}

} // namespace

// The workshop loop's core on a pseudo-terminal device that is plugged and
// pulled as an operator does: site after site, a site that failed asked for
// again, and an interrupt while the line waits for a device.
class ProductionLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void planGoesSiteBySite();

private:
    QTemporaryDir m_home;
};

void ProductionLineTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The history the jobs write and the choices they read stay in it.
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(History::defaultFolder().startsWith(m_home.path()));
}

void ProductionLineTest::planGoesSiteBySite()
{
    const QList<ProductionItem> items{
        {QStringLiteral("site-01.rt1"), QStringLiteral("site-01"), siteImage(1)},
        {QStringLiteral("site-02.rt1"), QStringLiteral("site-02"), siteImage(2)},
        {QStringLiteral("site-03.rt1"), QStringLiteral("site-03"), siteImage(3)},
    };
    PtyDevice device{ConfigImage{}};
    QVERIFY(device.isValid());
    const QString logPath = m_home.filePath(QStringLiteral("log.csv"));
    ProductionLog log;
    QVERIFY(log.open(logPath));
    int counter = 0;
    ProductionLine line(device.port(), items, ProductionSequence::OneEach, log, counter);
    QSignalSpy waiting(&line, &ProductionLine::waiting);
    QSignalSpy progress(&line, &ProductionLine::progress);
    QSignalSpy done(&line, &ProductionLine::deviceDone);
    QSignalSpy unplugs(&line, &ProductionLine::unplugWanted);
    QSignalSpy stopped(&line, &ProductionLine::stopped);

    const auto nextWanted = [&] {
        if (waiting.isEmpty() && !waiting.wait(Bound))
            return qsizetype(-1);
        return waiting.takeFirst().at(0).value<qsizetype>();
    };
    const auto nextDone = [&] {
        if (done.isEmpty() && !done.wait(Bound))
            return ProductionResult{};
        return done.takeFirst().at(0).value<ProductionResult>();
    };

    // The device already on the line becomes site-01.
    line.start();
    QCOMPARE(nextWanted(), 0);
    ProductionResult result = nextDone();
    QCOMPARE(result.record.outcome, ProductionOutcome::Ok);
    QCOMPARE(result.number, 1);
    QCOMPARE(result.item, 0);
    QVERIFY(result.device);
    COMPARE_IMAGES(*result.device, asProgrammed(items[0].image));
    QList<SessionPhase> phases;
    for (const QList<QVariant> &step : std::as_const(progress))
        if (const auto phase = step.at(0).value<SessionPhase>(); !phases.contains(phase))
            phases.append(phase);
    QCOMPARE(phases, (QList<SessionPhase>{SessionPhase::Program, SessionPhase::Check}));
    QCOMPARE(unplugs.count(), 1);

    // A device that keeps its own address differs: site-02 is asked again.
    device.unplug();
    QCOMPARE(nextWanted(), 1);
    device.plugIn(ConfigImage{}, SimFaults{.keepsOldByteAt = offset::OwnAddress});
    result = nextDone();
    QCOMPARE(result.record.outcome, ProductionOutcome::Differences);
    QCOMPARE(result.item, 1);
    QCOMPARE(result.record.differences, 1);
    QCOMPARE(result.record.failingByte, std::optional<int>(offset::OwnAddress));
    device.unplug();
    QCOMPARE(nextWanted(), 1);
    device.plugIn(ConfigImage{});
    result = nextDone();
    QCOMPARE(result.record.outcome, ProductionOutcome::Ok);
    QCOMPARE(result.item, 1);
    QCOMPARE(result.number, 3);

    // Interrupted while it waits for site-03: nothing more is programmed.
    device.unplug();
    QCOMPARE(nextWanted(), 2);
    line.interrupt();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!line.interruptedTransfer());
    QCOMPARE(line.sitesLeft(), QStringList{QStringLiteral("site-03")});
    QCOMPARE(unplugs.count(), 3);

    // One record a device, in order, the first differing byte named.
    QFile written(logPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.takeFirst() + '\n', ProductionLog::header());
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 3);
    const QList<QByteArray> expected{"ok,site-01.rt1,", "differences,site-02.rt1,10",
                                     "ok,site-02.rt1,"};
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QList<QByteArray> fields = lines[n].split(',');
        QCOMPARE(fields.value(2) + ',' + fields.value(5) + ',' + fields.value(10), expected[n]);
    }
}

QTEST_GUILESS_MAIN(ProductionLineTest)
#include "tst_productionline.moc"
