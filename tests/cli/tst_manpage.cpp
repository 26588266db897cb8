// The installed manual page of vesk01-cli names the commands and options that
// --help names, and its writer refuses a page that leaves one out.
#include "clitesting.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vesk::clitest;

namespace {

// The leads of a help section's entries: "  read PORT [-o FILE]   read the..."
// gives "read PORT [-o FILE]"; the lines that continue a text are skipped.
QStringList helpLeads(const QString &help, const QString &title)
{
    // An unindented line ending in a colon opens a section and closes the one before. Inside it an
    // entry is indented by exactly two spaces, and its lead ends at the next double space, so a
    // lead must not contain two spaces in a row.
    QStringList leads;
    bool inSection = false;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char(':')) && !line.startsWith(QLatin1Char(' ')))
            inSection = line == title + QLatin1Char(':');
        else if (inSection && line.startsWith(QLatin1String("  ")) && line.size() > 2 &&
                 line.at(2) != QLatin1Char(' '))
            leads.append(line.mid(2).section(QLatin1String("  "), 0, 0).trimmed());
    }
    return leads;
}

// A roff line as the reader sees its words.
QString plainRoff(QString line)
{
    // Font changes go first, then escaped hyphens become plain ones: "\fB\-\-output\fR \fIFILE\fR"
    // gives "--output FILE". Other roff escapes stay as they are and would show as a difference
    // from the help.
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP])"));
    return line.remove(font).replace(QLatin1String("\\-"), QLatin1String("-")).trimmed();
}

// The headings of a page section's paragraphs: the line after each .TP.
QStringList pageHeadings(const QString &page, const QString &section)
{
    QStringList headings;
    bool inSection = false;
    bool afterTp = false;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inSection = line == QLatin1String(".SH ") + section;
        else if (inSection && afterTp)
            headings.append(plainRoff(line));
        // Set at the end of the loop, so that it speaks of the previous line when the next one is
        // looked at.
        afterTp = line == QLatin1String(".TP");
    }
    return headings;
}

// The synopsis: one form a line, .br between them.
QStringList pageSynopsis(const QString &page)
{
    // Any line of the section other than .br counts as a form, even an empty one. The first 11
    // characters, the length of "vesk01-cli ", are cut without a look at what they are:
    // "vesk01-cli read PORT" gives "read PORT".
    QStringList forms;
    bool inSection = false;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inSection = line == QLatin1String(".SH SYNOPSIS");
        else if (inSection && line != QLatin1String(".br"))
            forms.append(plainRoff(line).remove(0, QStringLiteral("vesk01-cli ").size()));
    }
    return forms;
}

// Works on its own copy, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A program that crashes gives -1 in place of an exit code, which matches neither the 0 nor the 1
// that the tests expect.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// The first test compares the finished page with the program's help; the second feeds altered
// sources to the page writer and expects each to be turned down.
class ManPageTest : public QObject
{
    Q_OBJECT

private slots:
    void installedPage_namesWhatHelpNames();
    void writer_refusesAPageThatMissesOrInventsAnEntry_data();
    void writer_refusesAPageThatMissesOrInventsAnEntry();
};

void ManPageTest::installedPage_namesWhatHelpNames()
{
    const CliResult help = runCli({"--help"});
    QCOMPARE(help.exitCode, 0);
    const QString helpText = QString::fromUtf8(help.out);
    // With -dc gzip writes the text to standard output and leaves the installed file as it is.
    const Run unzipped = run(QStringLiteral("gzip"), {"-dc", QStringLiteral(VESK01_CLI_PAGE_GZ)});
    QCOMPARE(unzipped.exitCode, 0);
    const QString page = QString::fromUtf8(unzipped.out);

    const QStringList commands = helpLeads(helpText, QStringLiteral("Commands"));
    const QStringList options = helpLeads(helpText, QStringLiteral("Options"));
    // These two known entries prove that the help was parsed at all. Were both sides empty, the
    // comparisons below would pass without having compared anything.
    QVERIFY(commands.contains(QStringLiteral("plan chain N --from TEMPLATE -o DIR [--first ADDR] "
                                             "[--force]")));
    QVERIFY(options.contains(QStringLiteral("-o, --output FILE")));
    // The synopsis must follow the help's order too, while the paragraphs of the two sections may
    // stand in any order and are sorted first.
    QCOMPARE(pageSynopsis(page), commands);
    QCOMPARE(sorted(pageHeadings(page, QStringLiteral("COMMANDS"))), sorted(commands));
    QCOMPARE(sorted(pageHeadings(page, QStringLiteral("OPTIONS"))), sorted(options));
}

// The page as written for the build, with one line changed.
void ManPageTest::writer_refusesAPageThatMissesOrInventsAnEntry_data()
{
    // The first column is a line of the page source, the second what takes its place, the third a
    // text that the writer's error message must contain.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("named");
    // The empty replacement leaves a blank line, so the entry vanishes while the rest of the page
    // stays the same.
    QTest::newRow("an option left out") << "@table option probe"
                                        << ""
                                        << "option probe";
    QTest::newRow("a form left out") << "@table form keys"
                                     << ""
                                     << "form keys";
    // The line break inside the replacement turns one line into two; the rows after this one use
    // it to add a request and keep the original.
    QTest::newRow("an option twice") << "@table option json"
                                     << "@table option json\n@table option json"
                                     << "option json";
    QTest::newRow("an option the program lacks") << "@table option json"
                                                 << "@table option json\n@table option fast"
                                                 << "\"fast\"";
    QTest::newRow("a form the program lacks") << "@table form keys"
                                              << "@table form keys\n@table form keys --all"
                                              << "keys --all";
    QTest::newRow("an unknown request") << "@table form keys"
                                        << "@table form keys\n@table everything"
                                        << "everything";
}

void ManPageTest::writer_refusesAPageThatMissesOrInventsAnEntry()
{
    QFETCH(QString, line);
    QFETCH(QString, replacement);
    QFETCH(QString, named);
    QFile source(QStringLiteral(VESK01_CLI_PAGE_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    // The line has to occur exactly once. If the source no longer had it, indexOf would give -1;
    // if it stood there twice, one copy would remain and the entry would not be missing.
    QCOMPARE(lines.count(line), 1);
    lines[lines.indexOf(line)] = replacement;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile changed(dir.filePath(QStringLiteral("page.1.in")));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(lines.join(QLatin1Char('\n')).toUtf8());
    // Closing flushes the buffered text, so that the writer, a separate process, reads the whole
    // page.
    changed.close();
    const QString written = dir.filePath(QStringLiteral("page.1"));
    const Run writer = run(QStringLiteral(VESK01_CLI_PAGE_WRITER), {changed.fileName(), written});
    QCOMPARE(writer.exitCode, 1);
    QVERIFY2(QString::fromUtf8(writer.err).contains(named), writer.err.constData());
    // A refusal must leave no output file, or a build could go on with a page that is incomplete.
    QVERIFY(!QFile::exists(written));
}

QTEST_GUILESS_MAIN(ManPageTest)
#include "tst_manpage.moc"
