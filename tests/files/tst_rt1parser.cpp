#include "files/rt1parser.h"
#include "rt1testing.h"

#include <QTest>

#include <memory>

using namespace vesk;
using namespace vesk::rt1;
using Kind = FileError::Kind;

class Rt1ParserTest : public QObject
{
    Q_OBJECT

private slots:
    void byteLine_data();
    void byteLine();
    void portLine_keptAsItStands_data();
    void portLine_keptAsItStands();
    void portLine_outsideWindows1252_refused_data();
    void portLine_outsideWindows1252_refused();
    void portLineError_printedByName();
    void missingLines_readAsEmpty_data();
    void missingLines_readAsEmpty();
};

namespace {

// Lines 1 to 128 hold 0 to 127; line 129 the port name.
QStringList validLines()
{
    QStringList lines;
    for (int i = 0; i < ByteLines; ++i)
        lines.append(QString::number(i));
    lines.append(QStringLiteral("COM2"));
    return lines;
}

} // namespace

void Rt1ParserTest::byteLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte"); // -1: the line is refused
    // Blanks before the number are accepted, but a blank after it is refused further down.
    QTest::newRow("leading blanks") << 1 << " 7" << 7;
    QTest::newRow("plus sign") << 2 << "+7" << 7;
    // Hexadecimal is accepted with either prefix: $FF is 15 * 16 + 15 = 255, and 0x1F in the next
    // row is 16 + 15 = 31.
    QTest::newRow("dollar hex") << 3 << "$FF" << 255;
    QTest::newRow("0x hex") << 4 << "0x1F" << 31;
    QTest::newRow("minus zero") << 5 << "-0" << 0;
    QTest::newRow("leading zeros") << 6 << "007" << 7;
    QTest::newRow("highest") << 127 << "255" << 255;
    QTest::newRow("trailing blank") << 128 << "7 " << -1;
    QTest::newRow("empty") << 1 << "" << -1;
    QTest::newRow("letter after digits") << 50 << "7a" << -1;
    QTest::newRow("above a byte") << 50 << "300" << -1;
    // The first value that no longer fits; it must be refused, not wrapped to 0.
    QTest::newRow("just above a byte") << 50 << "256" << -1;
    QTest::newRow("negative") << 50 << "-1" << -1;
    QTest::newRow("tab") << 50 << "\t7" << -1;
    QTest::newRow("inner blank") << 50 << "1 2" << -1;
    QTest::newRow("prefix alone") << 50 << "$" << -1;
    // Twenty digits exceed even an unsigned 64-bit number, so an overflow during conversion must
    // count as a bad line as well.
    QTest::newRow("beyond 64 bits") << 50 << "99999999999999999999" << -1;
    // Unicode gives this character the digit value 7, yet only plain ASCII digits are accepted.
    QTest::newRow("arabic-indic digit") << 50 << QStringLiteral("\u0667") << -1;
}

void Rt1ParserTest::byteLine()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(int, byte);
    QStringList lines = validLines();
    // The table counts lines from 1, the list from 0.
    lines[line - 1] = text;
    const FileResult<FileContent> parsed = parse(lines);
    if (byte < 0) {
        // No byte at all comes out: the image keeps every previous value.
        QVERIFY(!parsed);
        QCOMPARE(parsed.error(), (FileError{Kind::BadLine, line}));
        // The parsed content may be looked at only after a success, so the refused rows end here.
        return;
    }
    QVERIFY(parsed);
    for (int i = 0; i < ByteLines; ++i)
        QCOMPARE(int(parsed->image.at(i)), i == line - 1 ? byte : i);
    QCOMPARE(parsed->portName, QStringLiteral("COM2"));
}

void Rt1ParserTest::portLine_keptAsItStands_data()
{
    QTest::addColumn<QString>("portName");
    QTest::newRow("COM1") << "COM1";
    QTest::newRow("blanks around") << " COM 3 ";
    QTest::newRow("device path") << "/dev/ttyUSB0";
    QTest::newRow("non-ASCII") << QStringLiteral("Z\u00E4hler\u20AC");
    QTest::newRow("empty") << "";
}

void Rt1ParserTest::portLine_keptAsItStands()
{
    QFETCH(QString, portName);
    QStringList lines = validLines();
    lines[PortLine - 1] = portName;
    // Three more lines that would be bad as byte values; after the port name they must not matter.
    lines << "anything"
          << "\t"
          << "-1";
    const FileResult<FileContent> parsed = parse(lines);
    QVERIFY(parsed);
    QCOMPARE(parsed->portName, portName);
}

void Rt1ParserTest::portLine_outsideWindows1252_refused_data()
{
    QTest::addColumn<QString>("portName");
    QTest::newRow("Cyrillic") << QStringLiteral("COM\u0416");
    QTest::newRow("emoji") << QStringLiteral("COM\U0001F600");
    // The accented o is part of Windows-1252, but the first and last letters are not. One such
    // character is enough to refuse the name.
    QTest::newRow("Polish l with stroke") << QStringLiteral("\u0141\u00F3d\u017A");
}

void Rt1ParserTest::portLine_outsideWindows1252_refused()
{
    QFETCH(QString, portName);
    QStringList lines = validLines();
    lines[PortLine - 1] = portName;
    QCOMPARE(parse(lines).error(), (FileError{Kind::PortName, PortLine}));
}

// A failing check of the last error kind names it too.
void Rt1ParserTest::portLineError_printedByName()
{
    // toString() hands over an array made with new[], as Qt Test expects, so the test has to free
    // it with delete[]. The expected text includes the quotation marks.
    const std::unique_ptr<char[]> text(toString(FileError{Kind::PortName, PortLine}));
    QCOMPARE(QByteArray(text.get()), QByteArray("\"PortName at line 129\""));
}

void Rt1ParserTest::missingLines_readAsEmpty_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("badLine"); // 0: parses
    QTest::newRow("no lines") << 0 << 1;
    QTest::newRow("127 lines") << 127 << 128;
    QTest::newRow("128 lines: empty port name") << 128 << 0;
    QTest::newRow("129 lines") << 129 << 0;
}

void Rt1ParserTest::missingLines_readAsEmpty()
{
    QFETCH(int, lineCount);
    QFETCH(int, badLine);
    const FileResult<FileContent> parsed = parse(validLines().mid(0, lineCount));
    if (badLine) {
        QCOMPARE(parsed.error(), (FileError{Kind::BadLine, badLine}));
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(int(parsed->image.at(127)), 127);
    // With 128 lines the name was never there. QString() is null, but compares equal to an empty
    // string, so either form passes.
    QCOMPARE(parsed->portName, lineCount > ByteLines ? QStringLiteral("COM2") : QString());
}

QTEST_GUILESS_MAIN(Rt1ParserTest)
#include "tst_rt1parser.moc"
