// plan check and plan chain through the built vesk01-cli: the findings as
// printed, the exit status, and the files a chain leaves; and how program
// takes a plan.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/rt1io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::clitest;

namespace {

// A device with its three addresses and the A->B supervision; the factory
// defaults otherwise (report interval 5 s).
struct SiteFile
{
    // Path relative to the test's folder, possibly with a subfolder such as p/1.rt1. The tool runs
    // in that folder, so this is also the name it prints in its findings.
    QString name;
    int source;
    int own;
    int target;
    int timeoutAB = 0; // s; 0: no cyclic report required
    // A row that stops after the three addresses gets this port and a timeout of 0. To give
    // another port, a row has to spell out the timeout as well, as in {"t.rt1", 9, 9, 9, 0, port}.
    QString port = QStringLiteral("COM1");
};

// The two findings of a good chain: its first and last file, the addresses
// outside the plan.
QString chainEnds(const QString &first, int source, const QString &last, int target)
{
    // The text is compared whole, so the order counts: source warning first, then target, each
    // ending in a newline. For the chain 1-2-3, 2-3-4, 3-4-5 the call is chainEnds("p/1.rt1", 1,
    // "p/3.rt1", 5). The arg() calls fill the lowest marker left, so a file name must not itself
    // contain something like %2.
    return QStringLiteral("warning: %1: source A %2 is no device of the plan: the chain's first "
                          "device receives from outside it\n"
                          "warning: %3: target C %4 is no device of the plan: the chain's last "
                          "device sends outside it\n")
        .arg(first)
        .arg(source)
        .arg(last)
        .arg(target);
}

} // namespace

// Lets a QList<SiteFile> travel through QVariant, which addColumn and QFETCH rely on. The macro
// specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SiteFile)

class CliPlanTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Assigning the
    // new folder deletes the previous one, so no row finds files that another row left.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void usageError_exitsTwo_data();
    void usageError_exitsTwo();
    void check_printsFindingsAndExitStatus_data();
    void check_printsFindingsAndExitStatus();
    void chain_checksWithOnlyItsEnds_data();
    void chain_checksWithOnlyItsEnds();
    void chain_refusesToOverwriteWithoutForce();
    void chain_forceReplacesALinkNotWhatItPointsTo();
    void chain_sitesOfAnEarlierPlan_refusedThenRemoved();
    void chain_fromTheSimulatorsTemplate_saysItsFilesNameIt_data();
    void chain_fromTheSimulatorsTemplate_saysItsFilesNameIt();

private:
    // Runs the tool in the test's folder, so that it names files as given.
    CliResult run(const QStringList &arguments) const { return runCliIn(m_dir->path(), arguments); }
    // Saves factory defaults with the site's addresses, timeout and port put over them. A QVERIFY
    // that fails in here records the failure and leaves write(), not the calling test function.
    void write(const SiteFile &site) const
    {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::SourceAddress, site.source);
        image.set(offset::OwnAddress, site.own);
        image.set(offset::TargetAddress, site.target);
        if (site.timeoutAB) {
            // The bit is OR-ed onto the default link options, so the other options keep their
            // factory state. A site with timeout 0 skips this block and keeps the default timeout
            // and options.
            image.set(offset::LinkOptions, image.at(offset::LinkOptions) | linkbit::CyclicReport);
            image.setU16(offset::TimeoutAB, site.timeoutAB);
        }
        // The fresh folder has no subfolders yet, so a name like s/1.rt1 needs s made first. For a
        // plain a.rt1 the parent is the test's folder itself, and mkpath accepts a path that
        // exists.
        QDir(m_dir->path()).mkpath(QFileInfo(m_dir->filePath(site.name)).path());
        QVERIFY(rt1::save(m_dir->filePath(site.name),
                          rt1::BuildFile(image, site.port, QStringLiteral("3.1"))));
    }
    // A file that cannot be opened reads as empty, the same as an empty file. Comparing the result
    // with known text therefore fails for a missing file instead of passing unnoticed.
    QByteArray contents(const QString &name) const
    {
        QFile file(m_dir->filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each row pairs a command line with fragments that stderr must contain. The files named here are
// not created, so the refusal has to come from the arguments and not from reading a file.
void CliPlanTest::usageError_exitsTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("plan alone") << QStringList{"plan"} << QStringList{"check, chain or sheet"};
    QTest::newRow("check of nothing") << QStringList{"plan", "check"} << QStringList{"--system"};
    QTest::newRow("files beside systems")
        << QStringList{"plan", "check", "a.rt1", "--system", "b"} << QStringList{"--system"};
    QTest::newRow("chain without folder")
        << QStringList{"plan", "chain", "3", "--from", "t.rt1"} << QStringList{"-o"};
    // Two is the smallest chain the tests accept; with one device the tool must refuse and name N
    // as the argument at fault.
    QTest::newRow("chain of one") << QStringList{"plan", "chain", "1", "--from", "t.rt1", "-o", "c"}
                                  << QStringList{"N"};
    // The number after --first is the source address of the first site, and site n has the target
    // first + n + 1. Here the last target would be 60 + 200 + 1 = 261, above the 255 a byte can
    // hold, and the message has to give that number.
    QTest::newRow("addresses beyond 255")
        << QStringList{"plan", "chain", "200", "--first", "60", "--from", "t.rt1", "-o", "c"}
        << QStringList{"200 devices", "address 60", "261"};
    QTest::newRow("force for check")
        << QStringList{"plan", "check", "a.rt1", "--force"} << QStringList{"--force"};
    QTest::newRow("program a plan without each")
        << QStringList{"program", "SIM", "--plan", "p"} << QStringList{"--each"};
    QTest::newRow("program a plan and a file")
        << QStringList{"program", "SIM", "f.rt1", "--plan", "p", "--each"}
        << QStringList{"PORT beside --plan"};
    // The two entries differ in case alone and are still refused, because a plan takes one port.
    QTest::newRow("program a plan on two ports")
        << QStringList{"program", "--port", "SIM,sim", "--plan", "p", "--each"}
        << QStringList{"one port"};
    QTest::newRow("force without a plan")
        << QStringList{"program", "SIM", "f.rt1", "--force"} << QStringList{"--plan"};
    QTest::newRow("simulator option unknown")
        << QStringList{"program", "SIM?fast", "--plan", "p", "--each"} << QStringList{"SIM?fast: "};
    // The bare 2 has no unit. The message must show the expected form and a corrected example, 2s.
    QTest::newRow("unplug without unit")
        << QStringList{"read", "SIM?unplug=2"} << QStringList{"SIM?unplug=TIME", "2s"};
    // This time has its unit, so what is refused is the option's place in a list of ports.
    QTest::newRow("unplug in a port list")
        << QStringList{"program", "f.rt1", "--port", "SIM,SIM?unplug=0s"}
        << QStringList{"SIM?unplug=0s"};
}

void CliPlanTest::usageError_exitsTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, named);
    const CliResult result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.out.isEmpty());
    // Fragments are searched for rather than the whole text, so the wording around them can change
    // without touching the rows. The full stderr is printed when one is absent.
    for (const QString &word : named)
        QVERIFY2(result.err.contains(word.toUtf8()), result.err.constData());
}

// A row holds the files to write, the command line, and the exact stdout and stderr. The exit
// status is 0 when there are no findings worse than warnings, 4 when there is an error among them,
// and 3 when an input cannot be read.
void CliPlanTest::check_printsFindingsAndExitStatus_data()
{
    QTest::addColumn<QList<SiteFile>>("devices");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Each site's target is the next site's own address, and each source the previous one's.
    // Source 1 and target 5 belong to no site, which gives the two warnings of chainEnds and
    // nothing else.
    const QList<SiteFile> chain{{"p/1.rt1", 1, 2, 3}, {"p/2.rt1", 2, 3, 4}, {"p/3.rt1", 3, 4, 5}};
    QTest::newRow("good chain") << chain << QStringList{"plan", "check", "p"} << 0
                                << chainEnds("p/1.rt1", 1, "p/3.rt1", 5) << QString();
    // The two sites point at each other, 2 to 3 and 3 to 2, so no end warnings appear. The sender
    // a.rt1 keeps the default interval of 5 s; a timeout of 5 s equals it, and equal already
    // counts as an error.
    QTest::newRow("timeout not longer than the interval")
        << QList<SiteFile>{{"a.rt1", 3, 2, 3}, {"b.rt1", 2, 3, 2, 5}}
        << QStringList{"plan", "check", "a.rt1", "b.rt1"} << 4
        << QStringLiteral("error: b.rt1, a.rt1: the A→B error timeout (5 s) is not longer than "
                          "the report interval of its sender (5 s)\n")
        << QString();
    // 9 s is longer than one interval of 5 s but shorter than three, 15 s. That is a warning, so
    // the status stays 0.
    QTest::newRow("timeout under three intervals")
        << QList<SiteFile>{{"a.rt1", 3, 2, 3}, {"b.rt1", 2, 3, 2, 9}}
        << QStringList{"plan", "check", "a.rt1", "b.rt1"} << 0
        << QStringLiteral("warning: b.rt1, a.rt1: the A→B error timeout (9 s) is shorter than "
                          "three report intervals of its sender (5 s), the least the help "
                          "recommends\n")
        << QString();
    // Both systems are closed pairs and have no findings of their own. Address 3 occurs in both,
    // and s/1.rt1 is named although it has 3 merely as its partner: source and target addresses
    // count as used, not just own ones.
    QTest::newRow("address in two systems")
        << QList<SiteFile>{{"s/1.rt1", 3, 2, 3},
                           {"s/2.rt1", 2, 3, 2},
                           {"t/1.rt1", 8, 3, 8},
                           {"t/2.rt1", 3, 8, 3}}
        << QStringList{"plan", "check", "--system", "s", "--system", "t"} << 4
        << QStringLiteral("error: s/1.rt1, t/1.rt1: address 3 is used in two systems\n")
        << QString();
    // A device is no partner of itself, also when named twice: it sends to itself.
    QTest::newRow("file named twice")
        << QList<SiteFile>{{"p/1.rt1", 1, 1, 1}} << QStringList{"plan", "check", "p", "p/1.rt1"}
        << 4
        << QStringLiteral("error: p/1.rt1: target C 1 is this device's own address B: it sends to "
                          "itself\n"
                          "warning: p/1.rt1: source A 1 is no device of the plan: the chain's "
                          "first device receives from outside it\n")
        << QString();
    // A name never writes to the terminal nor breaks its line.
    QTest::newRow("control characters in file names")
        << QList<SiteFile>{{"p/1\t\x1b[2J.rt1", 1, 2, 3}, {"p/2\n.rt1", 2, 3, 4}}
        << QStringList{"plan", "check", "p"} << 0
        << chainEnds("p/1\\t\\x1b[2J.rt1", 1, "p/2\\n.rt1", 4) << QString();
    // Names are escaped on stderr as they are in the findings: the escape byte becomes \x1b and
    // the bell \x07. The readable chain beside it yields no findings, as stdout must stay empty.
    QTest::newRow("control characters in an unreadable file's name")
        << chain << QStringList{"plan", "check", "p", "gone\x1b]0;x\a.rt1"} << 3 << QString()
        << QStringLiteral("gone\\x1b]0;x\\x07.rt1: cannot be read\n");
    // A copy of a site beside the others: the shared address names both files.
    QTest::newRow("own address twice")
        << chain + QList<SiteFile>{{"p/4.rt1", 2, 3, 4}} << QStringList{"plan", "check", "p"} << 4
        << QStringLiteral("error: p/2.rt1, p/4.rt1: own address B 3 is held by more than one "
                          "device of the plan: each needs its own\n") +
               chainEnds("p/1.rt1", 1, "p/3.rt1", 5)
        << QString();
    // One unreadable file stops the whole check. The three good sites would otherwise print their
    // two end warnings on stdout.
    QTest::newRow("unreadable file") << chain << QStringList{"plan", "check", "p", "gone.rt1"} << 3
                                     << QString() << QStringLiteral("gone.rt1: cannot be read\n");
}

// QCOMPARE leaves at the first mismatch, so stderr comes first: a failure then shows what the tool
// complained about instead of a bare status.
void CliPlanTest::check_printsFindingsAndExitStatus()
{
    QFETCH(QList<SiteFile>, devices);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    for (const SiteFile &site : devices)
        write(site);
    const CliResult result = run(arguments);
    QCOMPARE(QString::fromUtf8(result.err), err);
    QCOMPARE(QString::fromUtf8(result.out), out);
    QCOMPARE(result.exitCode, exitCode);
}

void CliPlanTest::chain_checksWithOnlyItsEnds_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("2 devices") << 2;
    QTest::newRow("5 devices") << 5;
}

void CliPlanTest::chain_checksWithOnlyItsEnds()
{
    QFETCH(int, count);
    // All three addresses are 9, a device that sends to itself. If the chain carried them over
    // into a site, the check further down would report an error.
    write({"t.rt1", 9, 9, 9});
    // With --first 7, site-01 gets the addresses 7, 8, 9 and site-02 gets 8, 9, 10. For 5 devices
    // the last site has 11, 12, 13.
    const CliResult chain = run(
        {"plan", "chain", QString::number(count), "--from", "t.rt1", "-o", "c", "--first", "7"});
    QVERIFY2(chain.exitCode == 0, chain.err.constData());
    QVERIFY(chain.out.isEmpty());
    // The number is padded with zeros to two digits, so 5 gives c/site-05.rt1.
    const QString last = QStringLiteral("c/site-%1.rt1").arg(count, 2, 10, QLatin1Char('0'));
    QVERIFY(QFile::exists(m_dir->filePath(last)));
    const CliResult check = run({"plan", "check", "c"});
    // The whole output is compared, so a wrong address between two neighbours would show up as an
    // extra finding. The last target is 7 + 5 + 1 = 13 for 5 devices.
    QCOMPARE(QString::fromUtf8(check.out), chainEnds("c/site-01.rt1", 7, last, 7 + count + 1));
    QCOMPARE(check.exitCode, 0);
}

void CliPlanTest::chain_refusesToOverwriteWithoutForce()
{
    write({"t.rt1", 9, 9, 9});
    QDir(m_dir->path()).mkpath("c");
    // The name in the way belongs to the second site, so that the test can tell whether the first
    // was written before the clash was noticed.
    QFile kept(m_dir->filePath("c/site-02.rt1"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();

    const QStringList arguments{"plan", "chain", "3", "--from", "t.rt1", "-o", "c"};
    const CliResult refused = run(arguments);
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("c/site-02.rt1 exists"), refused.err.constData());
    QCOMPARE(contents("c/site-02.rt1"), QByteArray("kept"));
    // A refused chain must leave no part of itself behind, not even the sites whose names were
    // free.
    QVERIFY(!QFile::exists(m_dir->filePath("c/site-01.rt1")));

    QCOMPARE(run(arguments + QStringList{"--force"}).exitCode, 0);
    // A saved configuration begins with a line holding 0 and ends its lines with CR LF, which sets
    // it apart from the text "kept".
    QVERIFY(contents("c/site-02.rt1").startsWith("0\r\n"));
}

// --force replaces what the folder holds at a site's name; a file outside
// the folder, which a link there points to, stays as it was.
void CliPlanTest::chain_forceReplacesALinkNotWhatItPointsTo()
{
    write({"t.rt1", 9, 9, 9});
    // The addresses 4, 4, 4 differ from the template and from the chain's 1, 2, 3, so a write that
    // went through the link would change these bytes.
    write({"elsewhere/kept.rt1", 4, 4, 4});
    const QByteArray kept = contents("elsewhere/kept.rt1");
    QVERIFY(QDir(m_dir->path()).mkpath("c"));
    QVERIFY(QFile::link(m_dir->filePath("elsewhere/kept.rt1"), m_dir->filePath("c/site-01.rt1")));

    const CliResult result = run({"plan", "chain", "3", "--from", "t.rt1", "-o", "c", "--force"});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(contents("elsewhere/kept.rt1"), kept);
    // The name must now be a plain file of the folder. Opening the link for writing would have
    // kept the link and overwritten its target instead.
    QVERIFY(!QFileInfo(m_dir->filePath("c/site-01.rt1")).isSymLink());
    QVERIFY(contents("c/site-01.rt1").startsWith("0\r\n"));
}

// A plan of 5 planned again for 3: site-04 and site-05 would be checked and
// programmed with the new plan. They are named and left without --force,
// and with it removed, each with a line that says so.
void CliPlanTest::chain_sitesOfAnEarlierPlan_refusedThenRemoved()
{
    // Without --first the chain starts at source address 1, which the last check of this test
    // relies on.
    write({"t.rt1", 9, 9, 9});
    QCOMPARE(run({"plan", "chain", "5", "--from", "t.rt1", "-o", "c"}).exitCode, 0);
    const QStringList again{"plan", "chain", "3", "--from", "t.rt1", "-o", "c"};
    const CliResult refused = run(again);
    QCOMPARE(refused.exitCode, 2);
    // One run reports both reasons for refusing. Of the existing sites that would be overwritten
    // just the first is named, while the sites beyond the plan are all listed.
    QCOMPARE(QString::fromUtf8(refused.err),
             QStringLiteral("vesk01-cli: plan chain: c/site-01.rt1 exists; --force replaces it\n"
                            "vesk01-cli: plan chain: c/site-04.rt1, c/site-05.rt1 are sites "
                            "beyond this plan of 3 devices and would be checked and programmed "
                            "with it; --force removes them\n"));
    QVERIFY(QFile::exists(m_dir->filePath("c/site-05.rt1")));

    const CliResult forced = run(again + QStringList{"--force"});
    QVERIFY2(forced.exitCode == 0, forced.err.constData());
    // Removals are reported on stdout, one line per file, while the refusal above went to stderr.
    QCOMPARE(QString::fromUtf8(forced.out),
             QStringLiteral("c/site-04.rt1: removed, a site beyond this plan of 3 devices\n"
                            "c/site-05.rt1: removed, a site beyond this plan of 3 devices\n"));
    // Listing the whole folder also catches leftovers under other names, such as a temporary file.
    QCOMPARE(QDir(m_dir->filePath("c")).entryList(QDir::Files, QDir::Name),
             (QStringList{"site-01.rt1", "site-02.rt1", "site-03.rt1"}));
    // With the old sites gone the chain ends at site-03, whose target is 1 + 3 + 1 = 5. A leftover
    // site-04 would have moved that end.
    const CliResult check = run({"plan", "check", "c"});
    QCOMPARE(QString::fromUtf8(check.out), chainEnds("c/site-01.rt1", 1, "c/site-03.rt1", 5));
}

void CliPlanTest::chain_fromTheSimulatorsTemplate_saysItsFilesNameIt_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("err");
    // The note goes to stderr and is no failure: both rows expect status 0.
    QTest::newRow("the simulator")
        << "SIM"
        << "note: the port of t.rt1 is the simulator SIM, and so is that of every file written: "
           "the window programs the simulator with them, not a device\n";
    QTest::newRow("a serial port") << "COM1"
                                   << "";
}

// A template read from the simulator, as a first try goes: its files would
// program the simulator in the window, and the device on the cable stays as it is.
void CliPlanTest::chain_fromTheSimulatorsTemplate_saysItsFilesNameIt()
{
    QFETCH(QString, port);
    QFETCH(QString, err);
    write({"t.rt1", 9, 9, 9, 0, port});
    const CliResult chain = run({"plan", "chain", "2", "--from", "t.rt1", "-o", "c"});
    QCOMPARE(chain.exitCode, 0);
    QCOMPARE(QString::fromUtf8(chain.err), err);
    // Splitting at the line feed leaves the carriage return on each line, hence the added '\r'.
    // Index 128 is the 129th line, where the port stands, and value() gives an empty array instead
    // of an assertion if the file is shorter.
    QCOMPARE(contents("c/site-01.rt1").split('\n').value(128), port.toLatin1() + '\r');
}

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it; otherwise the meta-object code is not linked.
QTEST_MAIN(CliPlanTest)
#include "tst_cliplan.moc"
