// The command-line tool and the window meet through .rt1 files: what the
// tool reads is what the window saves after the same read, and a file the
// window saved programs a device through the tool as the window programs it;
// a chain's files are what the window saves after typing their addresses.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "link/port/comport.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::clitest;

namespace {

constexpr int TransferTimeoutMs = 10000;

ConfigImage deviceImage(int mode)
{
    ConfigImage image;
    for (int i = 0; i < ConfigImage::Size; ++i)
        image.set(i, i * 5 + 2);
    image.set(offset::Mode, mode);
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CliWindowTest : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { installClassicLook(); }
    void init();
    void cleanup() { closeWindow(); }

    void read_givesTheFileTheWindowSaves_data();
    void read_givesTheFileTheWindowSaves();
    void windowsFile_programsThroughTheToolAsThroughTheWindow();
    void chain_givesTheFilesTheWindowSavesAfterTypingTheAddresses();

private:
    void transfer(const char *button, const QString &port, const QString &done);
    void save(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void CliWindowTest::transfer(const char *button, const QString &port, const QString &done)
{
    control<ComPort>("RS232")->setPort(port);
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(info(), done, TransferTimeoutMs);
}

// "Speichern" with the save dialog answered as a user would.
void CliWindowTest::save(const QString &path)
{
    answerFileDialog([this] { control<QAction>("Speichern1")->trigger(); }, path);
    QCOMPARE(info(), QStringLiteral(" file gespeichert "));
}

void CliWindowTest::read_givesTheFileTheWindowSaves_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("normal mode") << 0;
    // Relay bytes 90 and 91 are set: the window keeps them as read.
    QTest::newRow("broadcast mode") << 5;
}

void CliWindowTest::read_givesTheFileTheWindowSaves()
{
    QFETCH(int, mode);
    PtyDevice device(deviceImage(mode));
    QVERIFY(device.isValid());
    transfer("LeseButton", device.port(), QStringLiteral("Daten erfolgreich gelesen"));
    const QString windowFile = m_dir->filePath("window.rt1");
    save(windowFile);

    // The window keeps its port open, and an open port is busy for others.
    control<ComPort>("RS232")->close();
    const CliResult read = runCli({"read", device.port()});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    QCOMPARE(read.out, readAll(windowFile));
}

void CliWindowTest::windowsFile_programsThroughTheToolAsThroughTheWindow()
{
    PtyDevice source(deviceImage(0));
    transfer("LeseButton", source.port(), QStringLiteral("Daten erfolgreich gelesen"));
    const QString file = m_dir->filePath("window.rt1");
    save(file);

    ConfigImage blank;
    blank.set(offset::FirmwareMajor, 4);
    PtyDevice byWindow(blank);
    transfer("ProgButton", byWindow.port(), QStringLiteral("Daten erfolgreich programmiert"));
    PtyDevice byTool(blank);
    const CliResult program = runCli({"program", byTool.port(), file});
    QCOMPARE(program.exitCode, 0);
    COMPARE_IMAGES(byTool.image(), byWindow.image());
}

void CliWindowTest::chain_givesTheFilesTheWindowSavesAfterTypingTheAddresses()
{
    // A template unlike the defaults, in broadcast mode, with a port of its own.
    const QString templateFile = m_dir->filePath("template.rt1");
    QVERIFY(rt1::save(templateFile, rt1::BuildFile(deviceImage(4), QStringLiteral("/dev/ttyUSB3"),
                                                   QStringLiteral("1.2"))));
    const QString chain = m_dir->filePath("chain");
    const CliResult planned =
        runCli({"plan", "chain", "3", "--from", templateFile, "-o", chain, "--first", "40"});
    QVERIFY2(planned.exitCode == 0, planned.err.constData());

    const struct
    {
        const char *file;
        int source, own, target;
    } sites[] = {{"site-01.rt1", 40, 41, 42}, {"site-03.rt1", 42, 43, 44}};
    for (const auto &site : sites) {
        // A fresh window each time: leaving an edit commits it, and the last
        // window's focus would commit a field of the next load.
        closeWindow();
        openWindow();
        answerFileDialog([this] { control<QAction>("Laden1")->trigger(); }, templateFile);
        const std::pair<const char *, int> typed[] = {
            {"Adr_self", site.own}, {"Adr_fremd1", site.target}, {"AdrRx", site.source}};
        for (const auto &[name, value] : typed) {
            auto *edit = control<QLineEdit>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(value));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // A new name each time: the dialog would ask before replacing a file.
        const QString windowFile = m_dir->filePath(QStringLiteral("window-%1").arg(site.file));
        save(windowFile);
        QCOMPARE(readAll(QDir(chain).filePath(site.file)), readAll(windowFile));
    }
}

QTEST_MAIN(CliWindowTest)
#include "tst_cliwindow.moc"
