/*
 * Checks that what save() writes comes back from load() as the same image and port name, and that
 * a refused file or target gives an error and leaves the disk as it was. BuildFile() turns an
 * image into lines, encode() turns lines into the bytes expected on disk, and the cases compare
 * both with the real files. Each data row works in a temporary folder of its own from init(),
 * which has to run before path() or writeFile() is used. The cases with a read-only folder need a
 * user whom permissions bind, so root cannot run them directly.
 */
#include "files/buildfile.h"
#include "files/cp1252.h"
#include "files/rt1codec.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "rt1testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include "asnobody.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vesk;
using namespace vesk::rt1;
using Kind = FileError::Kind;

class Rt1IoTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startupFile_byteForByte();
    void startupFile_loadsBack();
    void saveThenLoad_givesTheSameImageAndPort_data();
    void saveThenLoad_givesTheSameImageAndPort();
    void load_acceptsEveryEncodingAndLineEnd_data();
    void load_acceptsEveryEncodingAndLineEnd();
    void load_refusesBadFiles_data();
    void load_refusesBadFiles();
    void load_hugeFileWithItsLinesWithinTheCap();
    void load_refusesProgramBinary();
    void load_refusesWhatIsNoRegularFile_data();
    void load_refusesWhatIsNoRegularFile();
    void save_replacesTheWholeFile();
    void save_overwritesTheLongestNameAndKeepsItsMode();
    void save_failureLeavesTheExistingFile_data();
    void save_failureLeavesTheExistingFile();
    void save_intoMissingFolder_fails();
    void save_refusesWhatIsNoRegularFile();
    void writeProblem_isWhatTheSaveRefuses_data();
    void writeProblem_isWhatTheSaveRefuses();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    // Takes a full path, unlike writeFile(), so that it can also read the sample files outside the
    // temporary folder.
    static QByteArray readAll(const QString &fileName);
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The image right after start-up: the defaults, with the tool's version
// stamped into bytes 124 and 125 by the first redisplay.
ConfigImage startupImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::SoftwareMajor, SoftwareVersionMajor);
    image.set(offset::SoftwareMinor, SoftwareVersionMinor);
    return image;
}

// The values run 255, 253, 251 and so on, so neighbouring bytes always differ and a line lost,
// doubled or swapped shows in the comparison.
ConfigImage rampImage()
{
    ConfigImage image;
    for (int i = 0; i < ConfigImage::Size; ++i)
        image.set(i, 255 - 2 * i);
    return image;
}

// The euro sign is there to tell Windows-1252, where it is byte 0x80, from Latin-1, which has
// none; the umlaut alone is the same byte in both.
const QString umlautPort = QStringLiteral("Z\u00E4hler\u20AC");

} // namespace

// Runs before every data row. Replacing the pointer deletes the previous folder with its files, so
// a check of the whole folder listing sees the files of one row only.
void Rt1IoTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Ends the program on failure, because QVERIFY returns without a value and cannot stand in a
// function that returns one. The file is closed on return, so the caller can load it at once.
QString Rt1IoTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(file.fileName()));
    return file.fileName();
}

// The marker text keeps a missing file from passing for an empty one.
QByteArray Rt1IoTest::readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll();
}

void Rt1IoTest::startupFile_byteForByte()
{
    // Compares raw bytes with a stored sample, so a change in line ends, number format or line
    // order is noticed even if load() would still accept it.
    const QString target = path("neue datei.rt1");
    QVERIFY(save(target, BuildFile(startupImage(), "COM1", "0.0")));
    QCOMPARE(readAll(target), readAll(VESK_RT1_DATA "/startup.rt1"));
}

void Rt1IoTest::startupFile_loadsBack()
{
    const FileResult<FileContent> loaded = load(VESK_RT1_DATA "/startup.rt1");
    QVERIFY(loaded);
    COMPARE_IMAGES(loaded->image, startupImage());
    QCOMPARE(loaded->portName, QStringLiteral("COM1"));
}

void Rt1IoTest::saveThenLoad_givesTheSameImageAndPort_data()
{
    QTest::addColumn<ConfigImage>("image");
    QTest::addColumn<QString>("portName");
    ConfigImage allHigh;
    // Gives every byte its highest value, and so the longest number a line can hold.
    allHigh.EDATA.fill(255);
    QTest::newRow("start-up") << startupImage() << "COM1";
    QTest::newRow("every byte 255") << allHigh << "COM2";
    QTest::newRow("ramp, device path") << rampImage() << "/dev/ttyUSB0";
    QTest::newRow("ramp, non-ASCII port") << rampImage() << umlautPort;
    // An empty port name still has to load as a name, not as a missing line.
    QTest::newRow("zeros, empty port") << ConfigImage() << "";
}

void Rt1IoTest::saveThenLoad_givesTheSameImageAndPort()
{
    QFETCH(ConfigImage, image);
    QFETCH(QString, portName);
    QVERIFY(save(path("a.rt1"), BuildFile(image, portName, "7.3")));
    const FileResult<FileContent> loaded = load(path("a.rt1"));
    QVERIFY(loaded);
    COMPARE_IMAGES(loaded->image, image);
    QCOMPARE(loaded->portName, portName);
}

// Every row holds the same ramp image and port name, differing only in encoding, line ends or
// length; so one pair of expected values serves them all.
void Rt1IoTest::load_acceptsEveryEncodingAndLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QStringList lines = BuildFile(rampImage(), umlautPort, "7.3");
    const QString crlf = lines.join("\r\n") + "\r\n";
    // The encoder writes a byte order mark only when asked by this flag, and the mark is what
    // tells load() that the bytes are not Windows-1252.
    auto withBom = [](QStringConverter::Encoding encoding, const QString &text) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    QTest::newRow("as written") << *encode(lines);
    QTest::newRow("LF") << *cp1252::encode(lines.join('\n') + '\n');
    QTest::newRow("CR") << *cp1252::encode(lines.join('\r') + '\r');
    QTest::newRow("UTF-8 with mark") << withBom(QStringConverter::Utf8, crlf);
    QTest::newRow("UTF-16 LE with mark") << withBom(QStringConverter::Utf16LE, crlf);
    QTest::newRow("UTF-16 BE with mark") << withBom(QStringConverter::Utf16BE, crlf);
    // Cut right after the port name: load() may ask neither for the lines that follow it nor for a
    // line end after the last one.
    QTest::newRow("only 129 lines, no final end")
        << withBom(QStringConverter::Utf8, lines.mid(0, PortLine).join("\r\n"));
}

void Rt1IoTest::load_acceptsEveryEncodingAndLineEnd()
{
    QFETCH(QByteArray, bytes);
    const FileResult<FileContent> loaded = load(writeFile("a.rt1", bytes));
    QVERIFY(loaded);
    COMPARE_IMAGES(loaded->image, rampImage());
    QCOMPARE(loaded->portName, umlautPort);
}

void Rt1IoTest::load_refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileError>("error");
    // The list counts from 0 and FileError from 1, so element 49 is the line reported as 50.
    QStringList line50 = BuildFile(rampImage(), "COM1", "0.0");
    line50[49] = "5O"; // a letter O for a zero
    // All byte lines are valid, and the port name alone is ReadCap long, so the file passes the
    // cap in the middle of that line and not before it.
    QByteArray portBeyondCap = encode(BuildFile(rampImage(), "", "0.0").mid(0, ByteLines)).value();
    portBeyondCap += QByteArray(ReadCap, 'C') + "\r\n";

    QTest::newRow("empty file") << QByteArray() << FileError{Kind::BadLine, 1};
    QTest::newRow("line 50 not a number") << *encode(line50) << FileError{Kind::BadLine, 50};
    QTest::newRow("image file") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                << FileError{Kind::NotText, 3};
    // Without a line end the first line never finishes; the cap has to stop the reading, and the
    // error names no line.
    QTest::newRow("endless line") << QByteArray(16 * 1024 * 1024, '1') << FileError{Kind::TooLong};
    QTest::newRow("port name beyond the cap") << portBeyondCap << FileError{Kind::TooLong};
}

void Rt1IoTest::load_refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(FileError, error);
    const FileResult<FileContent> loaded = load(writeFile("bad.rt1", bytes));
    QVERIFY(!loaded);
    QCOMPARE(loaded.error(), error);
}

void Rt1IoTest::load_hugeFileWithItsLinesWithinTheCap()
{
    // Lines after the port name are never looked at, however many there are.
    QByteArray bytes = *encode(BuildFile(rampImage(), "COM2", "0.0"));
    // The zero bytes would be refused as no text, and their 16 MiB as too long, if reading went on
    // past the port name.
    bytes += QByteArray(16 * 1024 * 1024, '\0');
    const FileResult<FileContent> loaded = load(writeFile("huge.rt1", bytes));
    QVERIFY(loaded);
    COMPARE_IMAGES(loaded->image, rampImage());
    QCOMPARE(loaded->portName, QStringLiteral("COM2"));
}

void Rt1IoTest::load_refusesProgramBinary()
{
    // The running test program is a binary at hand on each platform. The kind of error is left
    // open, as it depends on the bytes of the executable format.
    QVERIFY(!load(QCoreApplication::applicationFilePath()));
}

void Rt1IoTest::load_refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
    // Opening such a pipe for reading waits until a writer comes, so it has to be refused before a
    // plain open; otherwise the test hangs.
    QTest::newRow("pipe without a writer") << "pipe";
    QTest::newRow("endless device") << "/dev/zero";
#endif
}

void Rt1IoTest::load_refusesWhatIsNoRegularFile()
{
    QFETCH(QString, what);
    // A name with a leading slash is used as it is, the others lie in the test's folder. For
    // "missing" nothing is created.
    QString target = what.startsWith('/') ? what : path(what);
    if (what == "folder")
        QVERIFY(QDir(m_dir->path()).mkdir(what));
#ifdef Q_OS_UNIX
    if (what == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
#endif
    QCOMPARE(load(target).error(), FileError{Kind::Unreadable});
}

void Rt1IoTest::save_replacesTheWholeFile()
{
    // Far longer than the new contents, so a save that wrote over the start without cutting the
    // rest would leave x's behind.
    const QString target = writeFile("a.rt1", QByteArray(100000, 'x'));
    const QStringList lines = BuildFile(startupImage(), "COM1", "0.0");
    QVERIFY(save(target, lines));
    QCOMPARE(readAll(target), *encode(lines));
}

// The temporary file beside it needs a name of its own within the limit of
// 255 bytes, and the file keeps who may read it.
void Rt1IoTest::save_overwritesTheLongestNameAndKeepsItsMode()
{
    // 251 letters and the four of ".rt1" make 255, so a temporary name formed by adding to this
    // one would be too long.
    const QString name = QString(251, QLatin1Char('n')) + ".rt1";
    const QString target = writeFile(name, "old");
#ifdef Q_OS_UNIX
    // Windows keeps rights in access lists, which Qt's permissions do not show.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // Reading by the group is the telling bit: a new temporary file is usually for its owner
    // alone, so the bit is lost unless the save carries it over.
    QVERIFY(QFile::setPermissions(target, mode));
#endif
    const QStringList lines = BuildFile(startupImage(), "COM1", "0.0");
    QVERIFY(save(target, lines));
    QCOMPARE(readAll(target), *encode(lines));
#ifdef Q_OS_UNIX
    // Qt also reports the rights of the current user in the User flags, which were not set above
    // and are masked out.
    QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), mode);
#endif
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void Rt1IoTest::save_failureLeavesTheExistingFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("port name outside the code page") << "unencodable";
#ifdef Q_OS_UNIX
    QTest::newRow("medium full") << "full";
    QTest::newRow("read-only folder") << "read-only";
#endif
}

void Rt1IoTest::save_failureLeavesTheExistingFile()
{
    QFETCH(QString, cause);
    // Another image and port than the save below uses, so a file replaced in whole or in part
    // differs from it.
    const QByteArray previous = *encode(BuildFile(rampImage(), "COM2", "1.1"));
    const QString target = writeFile("a.rt1", previous);
    // This name can be encoded, so in the other rows the save gets as far as the disk. The Greek
    // capital omega has no place in Windows-1252.
    QString portName = "COM1";
    if (cause == "unencodable")
        portName = QStringLiteral("COM\u03A9");
#ifdef Q_OS_UNIX
    rlimit fileSizeLimit{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &fileSizeLimit) == 0);
    // Set up before anything is changed, and run even when a check returns early. The size limit
    // holds for the whole process and would hit later rows, and a folder without the write right
    // could not be emptied by QTemporaryDir.
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        QFile::setPermissions(m_dir->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // By default SIGXFSZ ends the process; once it is ignored, the write just fails with an error
    // that save() can report.
    if (cause == "full") {
        // The kernel refuses to grow any file beyond 100 bytes, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays, because without it a plain user
        // could not raise the limit again afterwards.
        rlimit small = fileSizeLimit;
        small.rlim_cur = 100;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    if (cause == "read-only") {
        if (::geteuid() == 0)
            VESK_RUN_CASE_AS_NOBODY(QProcessEnvironment()); // root may write into any folder
        // Reading and entering stay allowed, so the old file can still be compared, but no new
        // file can be made beside it.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    }
#endif
    QVERIFY(!save(target, BuildFile(startupImage(), portName, "0.0")));
    QCOMPARE(readAll(target), previous);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.rt1"});
}

void Rt1IoTest::save_intoMissingFolder_fails()
{
    // Unlike a store of the settings, a save makes no folders; a mistyped path has to fail without
    // leaving one behind.
    QVERIFY(!save(path("missing/a.rt1"), BuildFile(startupImage(), "COM1", "0.0")));
    QVERIFY(!QFile::exists(path("missing")));
}

// A pipe would silently become a regular file.
void Rt1IoTest::save_refusesWhatIsNoRegularFile()
{
#ifdef Q_OS_UNIX
    const QString target = path("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    QVERIFY(!save(target, BuildFile(startupImage(), "COM1", "0.0")));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    // A pipe is not among QDir::Files; QDir::System brings it into the list, where a leftover
    // temporary file would show as a second name.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::System), QStringList{"pipe"});
#else
    QSKIP("no pipes in the file system");
#endif
}

void Rt1IoTest::writeProblem_isWhatTheSaveRefuses_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::addColumn<int>("problem");  // a WriteProblem, or -1 for none
    QTest::newRow("an existing file") << "a.rt1" << -1;
    QTest::newRow("a new file") << "new.rt1" << -1;
    QTest::newRow("a folder") << "folder" << int(WriteProblem::NotAFile);
    QTest::newRow("a file in a missing folder") << "missing/a.rt1" << int(WriteProblem::NoFolder);
    // Here the parent exists but is a file, which counts as a missing folder.
    QTest::newRow("a file below a file") << "a.rt1/b.rt1" << int(WriteProblem::NoFolder);
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe") << "pipe" << int(WriteProblem::NotAFile);
    QTest::newRow("a read-only folder") << "read-only/a.rt1" << int(WriteProblem::FolderRefuses);
#endif
}

// Asked before a save, writeProblem() tells what the save then does.
void Rt1IoTest::writeProblem_isWhatTheSaveRefuses()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    // The file, the folder and, on Unix, the pipe are made for every row, whichever it asks about.
    // The contents do not matter, only that a regular file is there.
    writeFile("a.rt1", "1\r\n");
    QVERIFY(QDir(m_dir->path()).mkpath("folder"));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    if (name.startsWith("read-only")) {
        if (::geteuid() == 0)
            VESK_RUN_CASE_AS_NOBODY(QProcessEnvironment()); // root may write into any folder
        QVERIFY(QDir(m_dir->path()).mkpath("read-only"));
        // Needs no restoring afterwards: the folder stays empty, and removing it takes the write
        // right in its parent only.
        QVERIFY(QFile::setPermissions(path("read-only"), QFile::ReadOwner | QFile::ExeOwner));
    }
#endif
    // Asked before the save, since a save that succeeds creates the file and would change the
    // question.
    const std::optional<WriteProblem> found = writeProblem(path(name));
    QCOMPARE(found ? int(*found) : -1, problem);
    // The answer and the save must agree both ways: no problem means that the save succeeds, and
    // any problem that it fails.
    QCOMPARE(save(path(name), BuildFile(startupImage(), "COM1", "0.0")), problem == -1);
}

// Runs the cases under a QCoreApplication, which applicationFilePath() needs, and without a
// display.
QTEST_GUILESS_MAIN(Rt1IoTest)
#include "tst_rt1io.moc"
