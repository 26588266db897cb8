/*
 * Turns the command line into a checked Invocation, a request for help or for the version, or a
 * usage problem with its message. parseArguments lets QCommandLineParser separate options from
 * positional words, answers help and version, and then looks up the command's row in commandTable.
 * Options and argument counts are tested against that row before the switch runs, because its
 * cases take positional words by index. The ports collected there are checked last, in one place
 * for all commands. The first problem found ends the parsing, so a run reports one problem at a
 * time.
 */
#include "arguments.h"

#include "link/sim/simport.h"
#include "plan/chain.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace vesk::cli {

namespace {

// "--port A --port B,C" and "A,B" both give A, B, C. A blank between two
// commas stays, so that it is refused rather than dropped.
QStringList splitPorts(const QStringList &values)
{
    // QString::split keeps empty parts, so "A,,B" gives an empty middle entry, which
    // parseArguments refuses near its end.
    QStringList ports;
    for (const QString &value : values)
        for (const QString &port : value.split(QLatin1Char(',')))
            ports.append(port.trimmed());
    return ports;
}

// The search result is dereferenced without a test for the end, so each Command passed in needs a
// row in commandTable.
const CommandEntry &entryOf(Command command)
{
    return *std::find_if(commandTable.begin(), commandTable.end(),
                         [command](const CommandEntry &entry) { return entry.command == command; });
}

// The parser is asked by long name throughout. An option given by its short name is found as well,
// since both belong to one QCommandLineOption. As with entryOf, the option must have a row in the
// table.
QString longName(Option option)
{
    return QLatin1String(
        std::find_if(optionTable.begin(), optionTable.end(), [option](const OptionEntry &entry) {
            return entry.option == option;
        })->name);
}

// The commands that words name: one command, or every command of a group
// ("plan"); nothing when they name none.
QList<Command> commandsNamed(const QStringList &words)
{
    // Joined with one blank, "plan" and "check" become "plan check", the form in which the table
    // names a plan command.
    const QString name = words.join(QLatin1Char(' '));
    QList<Command> named;
    for (const CommandEntry &entry : commandTable) {
        // The blank after the word matters: "plan" matches "plan check" and "plan sheet", but not
        // a command whose name merely begins with those letters. Two words match only a full name.
        const QLatin1StringView entryName(entry.name);
        if (entryName == name ||
            (words.size() == 1 && entryName.startsWith(name + QLatin1Char(' '))))
            named.append(entry.command);
    }
    return named;
}

// --help after a command, or "help COMMAND": the command's words are the
// first argument, the first two for a plan command.
ParseOutcome helpFor(const QStringList &arguments)
{
    // Further words are ignored, so "read COM3 --help" explains read. For "plan" alone, mid()
    // returns the one word there is, and commandsNamed then gives the whole group.
    const QStringList words =
        arguments.mid(0, !arguments.isEmpty() && arguments.front() == u"plan" ? 2 : 1);
    if (words.isEmpty())
        return HelpRequested{};
    const QList<Command> named = commandsNamed(words);
    if (named.isEmpty())
        return UsageProblem{QStringLiteral("no help for \"%1\": no such command")
                                .arg(words.join(QLatin1Char(' ')))};
    return HelpRequested{named};
}

// Windows opens a device for these names, whatever follows the first dot: "COM5.rt1" would
// send the file to the serial port. A "_" after the name keeps the port recognisable.
QString withoutDeviceName(const QString &path)
{
    // The lookahead wants blanks and then a dot or the end, so "nul" and "COM5.rt1" match while
    // "COM10" and "console" do not. It is not part of the match, which therefore ends right after
    // the device name.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(?= *(\\.|$))"),
        QRegularExpression::CaseInsensitiveOption);
    // Either slash ends a folder on Windows.
    const qsizetype start =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    // Only the last part of the path is tested. Without any slash both searches give -1, which
    // makes start 0.
    const QRegularExpressionMatch match = reserved.match(path.mid(start));
    if (!match.hasMatch())
        return path;
    // capturedEnd() counts from the file name, so start is added back: in "out/COM5.rt1" both are
    // 4, and the "_" goes in at 8, giving "out/COM5_.rt1".
    return QString(path).insert(start + match.capturedEnd(), QLatin1Char('_'));
}

} // namespace

bool namesPorts(Command command)
{
    return entryOf(command).namesPorts;
}

// The device name test runs on the finished path, because the text around {port} decides: for
// COM5, "{port}.rt1" becomes "COM5_.rt1", but "dump-{port}.rt1" stays "dump-COM5.rt1".
QString outputFor(const QString &pattern, const QString &port)
{
    QString name = port;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    // A slash left in the port's name would be taken for a folder in the path.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString path = pattern;
    return withoutDeviceName(path.replace(QLatin1String("{port}"), name));
}

bool drawsPages(Command command)
{
    return entryOf(command).drawsPages;
}

ParseOutcome parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    for (const OptionEntry &entry : optionTable) {
        QStringList names{QLatin1String(entry.name)};
        if (entry.shortName)
            names.prepend(QString(QLatin1Char(entry.shortName)));
        // An empty value name makes the option a plain switch; with a name, the parser expects a
        // value after it.
        parser.addOption(QCommandLineOption(
            names, {}, entry.argument ? QLatin1String(entry.argument) : QString()));
    }
    const auto isSet = [&parser](Option option) { return parser.isSet(longName(option)); };
    // With a repeated option, value() gives the last one and values() gives all of them, which is
    // why --port and --system are read with values().
    const auto value = [&parser](Option option) { return parser.value(longName(option)); };
    const auto values = [&parser](Option option) { return parser.values(longName(option)); };
    // parse() takes the first entry for the program's name, so one is put in front. Unlike
    // process(), it returns on an error instead of ending the program.
    if (!parser.parse(QStringList{QStringLiteral("vesk01-cli")} + arguments))
        return UsageProblem{parser.errorText()};
    QStringList positional = parser.positionalArguments();
    // Help comes before the checks of command and arguments, so that "program --help" is answered
    // although its port and file are absent.
    if (isSet(Help))
        return helpFor(positional);
    if (isSet(Version))
        return VersionRequested{};
    if (!positional.isEmpty() && positional.front() == QLatin1String("help"))
        return helpFor(positional.mid(1));

    if (positional.isEmpty())
        return UsageProblem{QStringLiteral("no command given")};
    // Taking the command's words out leaves only its arguments, which are what the row's limits
    // count.
    QString name = positional.takeFirst();
    // The plan commands are two words.
    if (name == QLatin1String("plan")) {
        if (positional.isEmpty())
            return UsageProblem{QStringLiteral("plan: give check, chain or sheet")};
        name += QLatin1Char(' ') + positional.takeFirst();
    }
    const auto rule =
        std::find_if(commandTable.begin(), commandTable.end(), [&name](const CommandEntry &entry) {
            return name == QLatin1String(entry.name);
        });
    if (rule == commandTable.end())
        return UsageProblem{QStringLiteral("unknown command \"%1\"").arg(name)};
    // --help and --version were taken above, whatever the command.
    for (const OptionEntry &option : optionTable)
        if (isSet(option.option) && !(rule->options & option.option))
            return UsageProblem{
                QStringLiteral("%1 takes no --%2").arg(name, QLatin1String(option.name))};
    // A negative maxArguments means no upper limit. The at(), front() and takeFirst() calls in the
    // switch rely on the row's minimum being high enough.
    if (positional.size() < rule->minArguments ||
        (rule->maxArguments >= 0 && positional.size() > rule->maxArguments))
        return UsageProblem{QStringLiteral("%1: wrong number of arguments").arg(name)};

    // These fields can be filled for every command: an option that the command does not take was
    // refused above and leaves its field at the value for "not given".
    Invocation call;
    call.command = rule->command;
    call.output = value(Output);
    call.json = isSet(Json);
    call.verify = !isSet(NoVerify);
    call.backup = !isSet(NoBackup);
    call.each = isSet(Each);
    call.log = value(Log);
    call.plan = value(Plan);
    call.force = isSet(Force);
    const QStringList portOptions = values(Port);

    switch (call.command) {
    case Command::Ports:
        call.probe = isSet(Probe);
        call.ports = splitPorts(portOptions);
        if (!portOptions.isEmpty() && !call.probe)
            return UsageProblem{QStringLiteral("ports: --port goes with --probe")};
        break;
    case Command::History:
    case Command::Keys:
        break;
    case Command::Read:
        // The two sides are equal when both forms are given and when neither is, so exactly one
        // source of ports gets through.
        if (portOptions.isEmpty() == positional.isEmpty())
            return UsageProblem{QStringLiteral("read: give the port once, as PORT or --port")};
        call.ports = splitPorts(portOptions.isEmpty() ? positional : portOptions);
        // Without {port}, all reads would write to the same file. An empty -o fails here too, so
        // several ports cannot share standard output.
        if (call.ports.size() > 1 && !call.output.contains(QLatin1String("{port}")))
            return UsageProblem{
                QStringLiteral("read: with several ports, -o needs {port} in the file name")};
        break;
    case Command::Program: {
        // A plan takes the place of FILE.
        const qsizetype files = isSet(Plan) ? 0 : 1;
        // Without --port the first word is the port, so "program COM3 a.rt1" needs two words, and
        // one when --plan replaces the file.
        if (portOptions.isEmpty()) {
            if (positional.size() != files + 1)
                return UsageProblem{files ? QStringLiteral("program: give PORT and FILE")
                                          : QStringLiteral("program: give PORT beside --plan")};
            // Removing the port leaves the file, if there is one, at the front for the takeFirst()
            // below.
            call.ports = splitPorts({positional.takeFirst()});
        } else {
            if (positional.size() != files)
                return UsageProblem{files ? QStringLiteral("program: give FILE once beside --port")
                                          : QStringLiteral("program: --plan takes no FILE")};
            call.ports = splitPorts(portOptions);
        }
        if (files)
            call.file = positional.takeFirst();
        if (!files && !call.each)
            return UsageProblem{QStringLiteral("program: --plan goes with --each")};
        if (!files && call.ports.size() != 1)
            return UsageProblem{QStringLiteral("program: --plan programs on one port")};
        if (files && call.force)
            return UsageProblem{QStringLiteral("program: --force goes with --plan")};
        if (!call.log.isEmpty() && !call.each)
            return UsageProblem{QStringLiteral("program: --log goes with --each")};
        if (call.each && !call.verify)
            return UsageProblem{QStringLiteral("program: --each always verifies")};
        break;
    }
    case Command::Verify:
        // One word may still hold several ports: "A,B" splits into two and is refused by the size
        // test.
        call.ports = splitPorts({positional.at(0)});
        call.file = positional.at(1);
        if (call.ports.size() != 1)
            return UsageProblem{QStringLiteral("verify: give one port")};
        break;
    case Command::Show:
    case Command::Diff:
        call.sources = positional;
        break;
    case Command::PlanCheck:
        call.sources = positional;
        call.systems = values(System);
        // As for read, equality means both or neither: a single plan is named by files or folders,
        // several by --system.
        if (call.sources.isEmpty() == call.systems.isEmpty())
            return UsageProblem{QStringLiteral("plan check: give the files or folders of one plan, "
                                               "or --system DIR for each plan")};
        break;
    case Command::PlanChain: {
        bool ok = false;
        // toInt() clears ok for text such as "3x" and for a number too large for an int.
        call.count = positional.front().toInt(&ok);
        if (!ok || call.count < 2)
            return UsageProblem{
                QStringLiteral("plan chain: N is a number of devices from 2, not \"%1\"")
                    .arg(positional.front())};
        // Without --first the default of 1 from Invocation stays. The call to toInt() sets ok
        // anew.
        if (isSet(First)) {
            call.first = value(First).toInt(&ok);
            if (!ok || call.first < 0)
                return UsageProblem{QStringLiteral("plan chain: --first is an address, not \"%1\"")
                                        .arg(value(First))};
        }
        if (!plan::chainAddresses(call.count, call.first))
            return UsageProblem{QStringLiteral("plan chain: %1 devices from address %2 need "
                                               "addresses up to %3; the highest is 255")
                                    .arg(call.count)
                                    .arg(call.first)
                                    .arg(plan::chainTop(call.count, call.first))};
        call.file = value(From);
        if (call.file.isEmpty() || call.output.isEmpty())
            return UsageProblem{
                QStringLiteral("plan chain: give the template with --from and the folder with -o")};
        break;
    }
    case Command::Sheet:
    case Command::PlanSheet:
        call.sources = positional;
        call.force = isSet(Force);
        if (call.output.isEmpty())
            return UsageProblem{QStringLiteral("%1: give the PDF file to write with -o").arg(name)};
        break;
    case Command::Set:
        call.file = positional.takeFirst();
        call.assignments = positional;
        if (call.output.isEmpty())
            return UsageProblem{QStringLiteral("set: give the file to write with -o")};
        // The test refuses a missing "=" (-1) and an empty key as in "=5" (0). "KEY=" passes, with
        // an empty value.
        for (const QString &assignment : call.assignments)
            if (assignment.indexOf(QLatin1Char('=')) <= 0)
                return UsageProblem{QStringLiteral("set: \"%1\" is no KEY=VALUE").arg(assignment)};
        break;
    }
    if (call.ports.isEmpty() && (call.command == Command::Read || call.command == Command::Program))
        return UsageProblem{QStringLiteral("%1: no port given").arg(name)};
    // Blank entries come from input such as "A,,B", which splitPorts keeps for this test.
    if (call.ports.contains(QString()))
        return UsageProblem{QStringLiteral("%1: a port name is blank").arg(name)};
    for (const QString &port : call.ports)
        if (const QString problem = simulatorPortProblem(port); !problem.isEmpty())
            return UsageProblem{problem};
    return call;
}

} // namespace vesk::cli
