// The remembered choices of a device job in the user's settings file.
#include "files/history.h"
#include "files/jobchoices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vesk;

namespace {

#ifdef Q_OS_UNIX
// An empty result stands for an unreadable file as well as an empty one, so compare it only with
// text that is not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is made first, because init() hands out an empty one and QFile::open() makes no
// folders. True means that the whole text was taken; the file is closed on return, so the next
// load sees it.
bool writeSettings(const QByteArray &text)
{
    QDir().mkpath(QFileInfo(settingsFilePath()).absolutePath());
    QFile file(settingsFilePath());
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
#endif

} // namespace

// Every case works on the settings file below m_folder, never on the one of the user who runs the
// tests.
class JobChoicesTest : public QObject
{
    Q_OBJECT

private slots:
    // The registry has no folder that a test could give each run.
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // initTestCase() runs once and before the first init(), so the format is set before any
        // case loads or stores.
        QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    }
    // Qt Test calls this before each test function and each data row, so no row sees what another
    // stored. The old folder is deleted when the pointer takes the new one; the settings folder
    // must therefore be set again every time.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        setSettingsFolder(m_folder->path());
    }

    void store_thenLoad();
#ifdef Q_OS_UNIX
    void load_asStored_data();
    void load_asStored();
    void store_keepsEveryOtherLine();
    void noRegularFile_neverOpenedNorReplaced_data();
    void noRegularFile_neverOpenedNorReplaced();
#endif

private:
    // Held by pointer because a QTemporaryDir keeps one path for life: a fresh folder needs a new
    // object, and dropping the old one removes its contents.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The steps build on each other in one file: it starts out missing, and each store must change its
// own key and leave the earlier ones readable.
void JobChoicesTest::store_thenLoad()
{
    QCOMPARE(JobChoices::load().historyLimit, History::DefaultLimit);
    QCOMPARE(storeJobChoice(JobChoice::CheckAfterProgram, true), ChoiceStored::Stored);
    JobChoices choices = JobChoices::load();
    QVERIFY(choices.checkAfterProgram && !choices.backupBeforeProgram && choices.kept);
    // Storing false over a stored true must count as a value of its own; the load after the next
    // store shows both changes at once.
    QCOMPARE(storeJobChoice(JobChoice::CheckAfterProgram, false), ChoiceStored::Stored);
    QCOMPARE(storeJobChoice(JobChoice::BackupBeforeProgram, true), ChoiceStored::Stored);
    choices = JobChoices::load();
    QVERIFY(!choices.checkAfterProgram && choices.backupBeforeProgram && !choices.rememberPort);
    QCOMPARE(storeJobChoice(JobChoice::RememberPort, true), ChoiceStored::Stored);
    QVERIFY(JobChoices::load().isOn(JobChoice::RememberPort));

    // The texts: each under its own key, none touching the choices.
    QCOMPARE(loadStoredText(StoredText::Port), QString());
    QCOMPARE(storeText(StoredText::Port, QStringLiteral("/dev/ttyUSB0")), ChoiceStored::Stored);
    QCOMPARE(storeText(StoredText::ReportedExitEdits, QStringLiteral("a b.rt1")),
             ChoiceStored::Stored);
    // A second text under the same key has to replace the first, although another key was written
    // in between.
    QCOMPARE(storeText(StoredText::Port, QStringLiteral("COM3")), ChoiceStored::Stored);
    QCOMPARE(loadStoredText(StoredText::Port), QStringLiteral("COM3"));
    QCOMPARE(loadStoredText(StoredText::ReportedExitEdits), QStringLiteral("a b.rt1"));
    choices = JobChoices::load();
    QVERIFY(choices.backupBeforeProgram && choices.rememberPort && choices.kept);
}

#ifdef Q_OS_UNIX
// The file as the user's tools left it; QSettings wrote the first ones.
void JobChoicesTest::load_asStored_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("limit");
    QTest::newRow("no file") << QByteArray() << false << false << History::DefaultLimit;
    // The file's order is not that of the columns: NachDemProgrammierenPruefen is "check" and
    // VorDemProgrammierenSichern is "backup", so true, false in the text becomes false, true in
    // the row.
    QTest::newRow("as QSettings writes it")
        << QByteArray("[Kommunikation]\nNachDemProgrammierenPruefen=true\n"
                      "VorDemProgrammierenSichern=false\n\n[Verlauf]\nAnzahl=12000\n")
        << false << true << 12000;
    // Broken lines are passed over one by one and do not end the reading. Blanks around key and
    // value do not count, and an Anzahl without a value gives the default limit.
    QTest::newRow("garbage lines around them")
        << QByteArray("%%%\n=\n[\n[Kommunikation]\nkaputt\n VorDemProgrammierenSichern = true \n"
                      "\xff\xfe\n[Verlauf]\nAnzahl=\n")
        << true << false << History::DefaultLimit;
    // A negative number is not cut to 0 but dropped for the default limit.
    QTest::newRow("a size that is none")
        << QByteArray("[Verlauf]\nAnzahl=-5\n") << false << false << History::DefaultLimit;
    // A key counts only in its own section: the same name under [Verlauf] must not switch the
    // check on.
    QTest::newRow("keys of another section")
        << QByteArray("[Verlauf]\nNachDemProgrammierenPruefen=true\n") << false << false
        << History::DefaultLimit;
}

void JobChoicesTest::load_asStored()
{
    QFETCH(QByteArray, text);
    // An empty text writes no file at all, so the "no file" row loads from the untouched folder of
    // init().
    if (!text.isEmpty())
        QVERIFY(writeSettings(text));
    const JobChoices choices = JobChoices::load();
    QTEST(choices.isOn(JobChoice::BackupBeforeProgram), "backup");
    QTEST(choices.isOn(JobChoice::CheckAfterProgram), "check");
    QTEST(choices.historyLimit, "limit");
    // Neither a missing nor a garbled file clears this flag; it turns false where something other
    // than a regular file stands at the path.
    QVERIFY(choices.kept);
}

// Lines the tool does not know are someone else's: a store leaves them be.
void JobChoicesTest::store_keepsEveryOtherLine()
{
    // [Kommunikation] stands in the middle on purpose: a new key has to go into its section, not
    // to the end of the file, where it would belong to [Fremd].
    QVERIFY(writeSettings("kaputt\n[Verlauf]\nAnzahl=3\n[Kommunikation]\n"
                          "NachDemProgrammierenPruefen=true\n\n[Fremd]\na=b\n"));
    // The backup key is missing, so it is added after the last key of the section and before the
    // blank line; the check key exists, so the next store changes its line in place.
    QCOMPARE(storeJobChoice(JobChoice::BackupBeforeProgram, true), ChoiceStored::Stored);
    QCOMPARE(storeJobChoice(JobChoice::CheckAfterProgram, false), ChoiceStored::Stored);
    QCOMPARE(contents(settingsFilePath()),
             QByteArray("kaputt\n[Verlauf]\nAnzahl=3\n[Kommunikation]\n"
                        "NachDemProgrammierenPruefen=false\nVorDemProgrammierenSichern=true\n\n"
                        "[Fremd]\na=b\n"));
    const JobChoices choices = JobChoices::load();
    QVERIFY(choices.backupBeforeProgram && !choices.checkAfterProgram);
    QCOMPARE(choices.historyLimit, 3);

    // A first store makes the folder and the file.
    init();
    QCOMPARE(storeJobChoice(JobChoice::CheckAfterProgram, true), ChoiceStored::Stored);
    QCOMPARE(contents(settingsFilePath()),
             QByteArray("[Kommunikation]\nNachDemProgrammierenPruefen=true\n"));
}

void JobChoicesTest::noRegularFile_neverOpenedNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a FIFO") << "link";
    QTest::newRow("a link to nothing") << "dangling";
    QTest::newRow("a folder") << "folder";
}

// A FIFO read would wait for a writer for ever; a store through the link
// would put a file in place of what it points to (a device, for root).
void JobChoicesTest::noRegularFile_neverOpenedNorReplaced()
{
    QFETCH(QString, kind);
    const QString path = settingsFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The FIFO is made for every kind. The "fifo" row moves it to the settings path, the "link"
    // row points there, and in the other rows it just lies beside.
    const QString fifo = m_folder->filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (kind == u"fifo")
        QVERIFY(QFile::rename(fifo, path));
    else if (kind == u"link")
        QVERIFY(QFile::link(fifo, path));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(m_folder->filePath(QStringLiteral("nothing")), path));
    else
        QVERIFY(QDir().mkdir(path));
    // lstat() looks at a link itself, not at its target, so a link replaced by a regular file
    // shows up as another type. 0 means that nothing is there.
    const auto type = [](const QString &name) {
        struct stat info;
        return ::lstat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode : 0;
    };
    const mode_t before = type(path);

    const JobChoices choices = JobChoices::load();
    QVERIFY(!choices.kept);
    QVERIFY(!choices.backupBeforeProgram && !choices.checkAfterProgram);
    // The size the user chose is unknown: the history keeps every event.
    QCOMPARE(choices.historyLimit, std::numeric_limits<int>::max());
    // A store has to report that it kept nothing; replacing what stands at the path would make it
    // succeed.
    QCOMPARE(storeJobChoice(JobChoice::BackupBeforeProgram, true), ChoiceStored::NotKept);
    QCOMPARE(storeText(StoredText::Port, QStringLiteral("COM2")), ChoiceStored::NotKept);
    // The text comes back empty, just as if it had never been stored.
    QCOMPARE(loadStoredText(StoredText::Port), QString());
    QCOMPARE(type(path), before);
    // Finds the FIFO where this row left it. For the link this is the target, which a store
    // through the link would have replaced; the mask leaves the type without the permission bits.
    QCOMPARE(type(kind == u"fifo" ? path : fifo) & S_IFMT, mode_t(S_IFIFO));
    // Nor was a temporary file left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("vesk01.conf")});
}
#endif

QTEST_GUILESS_MAIN(JobChoicesTest)
#include "tst_jobchoices.moc"
