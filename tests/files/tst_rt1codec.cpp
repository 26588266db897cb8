/*
 * Checks the two directions between the bytes of an .rt1 file and its lines of text. decode()
 * picks the encoding from the byte order mark, splits at CR, LF or CR LF, and reports the line in
 * which it met something that is not text. encode() writes Windows-1252 with CR LF and refuses
 * lines that decode() would not give back. The tables cover each direction alone, then the round
 * trip through both.
 */
#include "files/rt1codec.h"
#include "rt1testing.h"

#include <QStringEncoder>
#include <QTest>

using namespace vesk::rt1;
using Kind = FileError::Kind;

class Rt1CodecTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the suffix _data first to fill the table, then the slot without
    // it once per row. The two names must therefore stay alike.
    void decode_endsLinesAndFollowsTheByteOrderMark_data();
    void decode_endsLinesAndFollowsTheByteOrderMark();
    void decode_readsNoLineAfterThePortName();
    void decode_refusesNonText_data();
    void decode_refusesNonText();
    void decode_startOfFileNeedsAllLinesRead_data();
    void decode_startOfFileNeedsAllLinesRead();
    void encode_endsEveryLineWithCrLf();
    void encode_refusesLinesThatWouldNotReadBack_data();
    void encode_refusesLinesThatWouldNotReadBack();
    void encodeThenDecode_givesTheLinesBack_data();
    void encodeThenDecode_givesTheLinesBack();
};

namespace {

// The two characters tell the encodings apart. The euro sign is the single byte 0x80 in
// Windows-1252 but U+20AC in Unicode, so decoding as Latin-1 would not give it back.
const QString portName = QStringLiteral("Z\u00E4hler\u20AC"); // a umlaut, euro sign
const QByteArray utf8Mark = "\xEF\xBB\xBF";

QByteArray utf16(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Each line holds its own number, counted from 1, so the text of the last line returned tells
// where reading stopped.
QByteArray numberedLines(int count, const char *end = "\r\n")
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + end;
    return bytes;
}

} // namespace

void Rt1CodecTest::decode_endsLinesAndFollowsTheByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("no end on the last line") << QByteArray("7") << QStringList{"7"};
    QTest::newRow("CR LF") << QByteArray("1\r\n2\r\n") << QStringList{"1", "2"};
    QTest::newRow("LF") << QByteArray("1\n2\n") << QStringList{"1", "2"};
    QTest::newRow("CR") << QByteArray("1\r2\r") << QStringList{"1", "2"};
    QTest::newRow("mixed") << QByteArray("1\r\n2\n3\r4") << QStringList{"1", "2", "3", "4"};
    // Only CR followed by LF counts as one end. In the reverse order each character ends a line,
    // which leaves an empty one between them.
    QTest::newRow("LF CR ends two lines") << QByteArray("1\n\r2") << QStringList{"1", "", "2"};
    // The first CR ends "1" on its own; the second joins with the LF and ends an empty line.
    QTest::newRow("CR CR LF ends two lines") << QByteArray("1\r\r\n2") << QStringList{"1", "", "2"};
    // A line end closes a line and does not open a new one, so two ends give two lines, not three.
    QTest::newRow("empty last line") << QByteArray("1\r\n\r\n") << QStringList{"1", ""};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("blanks and tabs kept") << QByteArray(" 7 \t\r\n") << QStringList{" 7 \t"};

    const QString text = "1\r\n" + portName + "\r\n";
    const QStringList expected{"1", portName};
    QTest::newRow("no mark: Windows-1252") << QByteArray("1\r\nZ\xE4hler\x80\r\n") << expected;
    QTest::newRow("UTF-8") << utf8Mark + text.toUtf8() << expected;
    QTest::newRow("UTF-16 LE") << utf16(QStringConverter::Utf16LE, text) << expected;
    QTest::newRow("UTF-16 BE") << utf16(QStringConverter::Utf16BE, text) << expected;
    QTest::newRow("UTF-16 LE with LF")
        << utf16(QStringConverter::Utf16LE, "1\n" + portName) << expected;
    // The umlaut is C3 A4 in UTF-8 and the euro sign E2 82 AC. Read byte by byte as Windows-1252
    // they become two and three characters. Without a mark no attempt is made to recognise UTF-8.
    QTest::newRow("UTF-8 without mark is Windows-1252")
        << text.toUtf8() << QStringList{"1", QStringLiteral("Z\u00C3\u00A4hler\u00E2\u201A\u00AC")};
    // Only the mark at the very start is taken off; the next one stays in the line as U+FEFF.
    QTest::newRow("a second mark is text")
        << utf8Mark + utf8Mark + "7" << QStringList{QStringLiteral("\uFEFF7")};
    QTest::newRow("mark alone") << QByteArray("\xFE\xFF") << QStringList();
}

void Rt1CodecTest::decode_endsLinesAndFollowsTheByteOrderMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const FileResult<QStringList> decoded = decode(bytes);
    QVERIFY(decoded);
    QCOMPARE(*decoded, lines);
}

void Rt1CodecTest::decode_readsNoLineAfterThePortName()
{
    // Whatever follows line 129, even what would not be text, is not looked at.
    QByteArray bytes = numberedLines(LinesRead);
    // The length is given because the literal holds a NUL, at which the constructor would
    // otherwise stop: 6 letters, NUL, 0xFF, CR and LF make 10.
    bytes += QByteArray("binary\0\xFF\r\n", 10);
    const FileResult<QStringList> decoded = decode(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), LinesRead);
    QCOMPARE(decoded->last(), QString::number(LinesRead));
}

void Rt1CodecTest::decode_refusesNonText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::newRow("NUL") << QByteArray("1\r\n2\0\r\n", 7) << 2;
    QTest::newRow("NUL in line 129") << numberedLines(128) + QByteArray("COM1\0", 5) << 129;
    QTest::newRow("bad UTF-8") << utf8Mark + "1\r\n\xFF\r\n" << 2;
    // 0xC3 opens a sequence of two bytes, and the second is missing.
    QTest::newRow("UTF-8 cut at the end") << utf8Mark + "1\r\n\xC3" << 2;
    // These three bytes would stand for U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("UTF-8 encoded surrogate") << utf8Mark + "\xED\xA0\x80" << 1;
    // Well-formed UTF-8 for U+FFFD, yet refused like a decoding error.
    QTest::newRow("UTF-8 replacement character") << utf8Mark + "\xEF\xBF\xBD" << 1;
    // Two bytes of mark, six for "1" with CR LF and a single one for "7" make 9, so the last unit
    // is only half there. The literal is split before the 7 because "\07" would be read as one
    // octal escape.
    QTest::newRow("UTF-16 odd length") << QByteArray("\xFF\xFE"
                                                     "1\0\r\0\n\0"
                                                     "7",
                                                     9)
                                       << 2;
    QTest::newRow("UTF-16 lone surrogate") << QByteArray("\xFF\xFE\x00\xD8", 4) << 1;
    // Big endian: mark, 00 31 for "1", then 00 00. The escape is written with three digits so that
    // the 1 after it stays a character.
    QTest::newRow("UTF-16 NUL") << QByteArray("\xFE\xFF\0001\0\0", 6) << 1;
}

void Rt1CodecTest::decode_refusesNonText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    const FileResult<QStringList> decoded = decode(bytes);
    QVERIFY(!decoded);
    // The line counts from 1. The parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    QCOMPARE(decoded.error(), (FileError{Kind::NotText, line}));
}

void Rt1CodecTest::decode_startOfFileNeedsAllLinesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("129 lines and a cut one") << numberedLines(LinesRead) + "13" << true;
    QTest::newRow("129th line ends at the cut") << numberedLines(LinesRead, "\r") << true;
    QTest::newRow("128 lines and a cut one") << numberedLines(ByteLines) + "COM1" << false;
    QTest::newRow("one endless line") << QByteArray(1000, '1') << false;
}

void Rt1CodecTest::decode_startOfFileNeedsAllLinesRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    const FileResult<QStringList> decoded = decode(bytes, Extent::StartOfFile);
    QCOMPARE(decoded.ok(), ok);
    if (ok) {
        QCOMPARE(decoded->size(), LinesRead);
        QCOMPARE(decoded->last(), QString::number(LinesRead));
    } else {
        // No line is given, so the error has to carry the default line too.
        QCOMPARE(decoded.error(), FileError{Kind::TooLong});
    }
}

void Rt1CodecTest::encode_endsEveryLineWithCrLf()
{
    const std::optional<QByteArray> bytes = encode({"1", "", portName});
    QVERIFY(bytes);
    QCOMPARE(*bytes, QByteArray("1\r\n\r\nZ\xE4hler\x80\r\n"));
    // No lines give an empty array, which is a success and differs from the missing value that
    // stands for a refusal.
    QCOMPARE(encode({}), std::optional<QByteArray>(QByteArray()));
}

void Rt1CodecTest::encode_refusesLinesThatWouldNotReadBack_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR in a line") << QStringList{"1", "COM\r1"};
    QTest::newRow("LF in a line") << QStringList{"1", "COM\n1"};
    QTest::newRow("NUL in a line") << QStringList{"1", QString::fromLatin1("COM\0001", 5)};
    QTest::newRow("outside the code page") << QStringList{"1", QStringLiteral("COM\u03A9")};
    // In Windows-1252 these characters become the bytes FF FE. At the start of a file decode()
    // would take them for a mark and read the rest as UTF-16.
    QTest::newRow("starts like UTF-16 LE") << QStringList{QStringLiteral("\u00FF\u00FE1")};
    QTest::newRow("starts like UTF-16 BE") << QStringList{QStringLiteral("\u00FE\u00FF1")};
    QTest::newRow("starts like UTF-8") << QStringList{QStringLiteral("\u00EF\u00BB\u00BF1")};
}

void Rt1CodecTest::encode_refusesLinesThatWouldNotReadBack()
{
    QFETCH(QStringList, lines);
    QVERIFY(!encode(lines));
}

void Rt1CodecTest::encodeThenDecode_givesTheLinesBack_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("none") << QStringList();
    // One empty line is written as a bare CR LF, which keeps it distinct from no lines at all.
    QTest::newRow("one empty") << QStringList{""};
    QTest::newRow("empty last") << QStringList{"1", "2", ""};
    // The last line would be a UTF-16 mark at the start of the file. Further down it is ordinary
    // text and must be accepted.
    QTest::newRow("code page") << QStringList{"1", portName, QStringLiteral("\u00FF\u00FE")};
    QTest::newRow("mark-like after line 1")
        << QStringList{"1", QStringLiteral("\u00EF\u00BB\u00BF")};
}

void Rt1CodecTest::encodeThenDecode_givesTheLinesBack()
{
    QFETCH(QStringList, lines);
    const std::optional<QByteArray> bytes = encode(lines);
    QVERIFY(bytes);
    const FileResult<QStringList> decoded = decode(*bytes);
    QVERIFY(decoded);
    QCOMPARE(*decoded, lines);
}

QTEST_GUILESS_MAIN(Rt1CodecTest)
#include "tst_rt1codec.moc"
