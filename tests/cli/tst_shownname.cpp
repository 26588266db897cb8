// Names as the command-line tool prints them: a control character never
// reaches the terminal as itself, and everything else stays as it was.
#include "cli/shownname.h"

#include <QTest>

using namespace vesk::cli;

class ShownNameTest : public QObject
{
    Q_OBJECT

private slots:
    void shownName_data();
    void shownName();
};

void ShownNameTest::shownName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "/dev/ttyUSB0"
                           << "/dev/ttyUSB0";
    QTest::newRow("letters beyond ASCII stay") << "Gerät Süd → 2"
                                               << "Gerät Süd → 2";
    // Since a backslash is not doubled, the result cannot be turned back for certain: a real tab
    // and a backslash followed by t are both shown as \t.
    QTest::newRow("a backslash stays") << "C:\\Werk\\a.rt1"
                                       << "C:\\Werk\\a.rt1";
    QTest::newRow("tab, newline, return") << "a\tb\nc\rd"
                                          << "a\\tb\\nc\\rd";
    QTest::newRow("escape of a terminal sequence") << "x\x1b[2J.rt1"
                                                   << "x\\x1b[2J.rt1";
    // The bell has a short form in C too, yet it is expected as hex, padded to two digits: 7 gives
    // \x07.
    QTest::newRow("bell and delete") << QString("\a\x7f") << "\\x07\\x7f";
    // Built from its code unit, because QString reads a narrow literal as UTF-8, where a lone byte
    // 0x9B is no character.
    QTest::newRow("a C1 control, the one-byte CSI") << QString(QChar(0x9B)) + "31m"
                                                    << "\\x9b31m";
    QTest::newRow("right-to-left override") << QString("evil") + QChar(0x202E) + "fdp.rt1"
                                            << "evil\\u202efdp.rt1";
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b"
                                    << "a\\u2028b";
}

void ShownNameTest::shownName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The qualified name is needed: unqualified, it would find this test method, which hides the
    // function under test.
    QCOMPARE(vesk::cli::shownName(name), shown);
}

QTEST_GUILESS_MAIN(ShownNameTest)
#include "tst_shownname.moc"
