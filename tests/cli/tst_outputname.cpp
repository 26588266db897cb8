// The file name a read writes for each port when -o holds {port}: the same on every system,
// and never a name that Windows keeps for a device, whatever the letter case or extension.
#include "cli/arguments.h"

#include <QTest>

using namespace vesk::cli;

// Each row gives a pattern, a port and the path expected from them; outputFor() runs once per row
// and touches no files.
class OutputNameTest : public QObject
{
    Q_OBJECT

private slots:
    void outputFor_data();
    void outputFor();
};

void OutputNameTest::outputFor_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");

    QTest::newRow("a device path loses /dev/") << "out/{port}.rt1"
                                               << "/dev/ttyUSB0"
                                               << "out/ttyUSB0.rt1";
    // After /dev/ is dropped, pts/3 still holds a slash; it becomes _ so that the port adds no
    // folder to the path.
    QTest::newRow("a deeper path keeps its folders as _") << "{port}.rt1"
                                                          << "/dev/pts/3"
                                                          << "pts_3.rt1";
    // The underscore goes before the extension, since COM5.rt1 would still name the device.
    QTest::newRow("COM5 is a device on Windows") << "out/{port}.rt1"
                                                 << "COM5"
                                                 << "out/COM5_.rt1";
    // The match ignores case, but the name keeps the letters it was given.
    QTest::newRow("any letter case") << "{port}.rt1"
                                     << "com1"
                                     << "com1_.rt1";
    QTest::newRow("without an extension") << "{port}"
                                          << "COM9"
                                          << "COM9_";
    // What counts is the part before the first dot, COM3, so the underscore goes there and not
    // before the last extension.
    QTest::newRow("with two extensions") << "{port}.backup.rt1"
                                         << "COM3"
                                         << "COM3_.backup.rt1";
    // The pattern has no {port}, so the port plays no part; the finished name is checked, not just
    // the inserted text.
    QTest::newRow("a reserved name given as the file itself") << "dir/NUL.rt1"
                                                              << "COM1"
                                                              << "dir/NUL_.rt1";
    // The backslash must count as a separator on every system, or the name checked would begin
    // with C: and COM2 would be missed.
    QTest::newRow("a Windows folder") << "C:\\out\\{port}.rt1"
                                      << "COM2"
                                      << "C:\\out\\COM2_.rt1";
    QTest::newRow("CON, PRN, AUX and LPT too") << "{port}.rt1"
                                               << "lpt2"
                                               << "lpt2_.rt1";
    QTest::newRow("COM10 is an ordinary name") << "{port}.rt1"
                                               << "COM10"
                                               << "COM10.rt1";
    // The whole part before the dot must match: site-COM5 is not reserved.
    QTest::newRow("a reserved name inside a longer one") << "site-{port}.rt1"
                                                         << "COM5"
                                                         << "site-COM5.rt1";
    QTest::newRow("only the file's own name counts") << "CON/{port}.rt1"
                                                     << "ttyS0"
                                                     << "CON/ttyS0.rt1";
    QTest::newRow("the simulator") << "{port}.rt1"
                                   << "SIM"
                                   << "SIM.rt1";
}

void OutputNameTest::outputFor()
{
    QFETCH(QString, pattern);
    QFETCH(QString, port);
    QFETCH(QString, path);
    // Qualified, because the test function of the same name hides the one under test.
    QCOMPARE(vesk::cli::outputFor(pattern, port), path);
}

QTEST_GUILESS_MAIN(OutputNameTest)
#include "tst_outputname.moc"
