/*
 * Turns the words of a command line into one checked Invocation, a request for help or the
 * version, or a message saying what is wrong. parseArguments lets Qt separate options from plain
 * words, settles help and version, finds the command's row in commandRules and holds options and
 * argument count against it; a switch then applies the rules of that one command. Port names are
 * checked last, whichever command filled them in. The first problem found ends the parse.
 * commandName, optionsOf and the help lookup read the same tables, so a command or option is
 * changed there first.
 */
#include "arguments.h"

#include "link/simport.h"
#include "plan/chain.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace vesk::cli {

namespace {

// One bit each, so that a command's options fit in one number: Output | Port is 1 + 2 = 3, and 3 &
// Json (4) is 0, which refuses --json. A new option needs a bit of its own and a row in
// optionNames, since the check for misplaced options walks that table.
enum Option : unsigned {
    Output = 1u << 0,
    Port = 1u << 1,
    Json = 1u << 2,
    NoVerify = 1u << 3,
    Each = 1u << 4,
    Log = 1u << 5,
    System = 1u << 6,
    From = 1u << 7,
    First = 1u << 8,
    Force = 1u << 9,
    Probe = 1u << 10,
    NoBackup = 1u << 11,
    Plan = 1u << 12,
};

// Each command: how many arguments it takes and which options.
struct CommandRule
{
    const char *name;
    Command command;
    // Counts only the words after the command's own: "plan chain 5" has one argument.
    int minArguments;
    int maxArguments; // -1: no limit
    unsigned options;
};

// A name here is compared with the typed words joined by one blank, so a plan command is written
// with exactly one. The counts are enforced before the switch in parseArguments, which relies on
// them when it takes words by position.
constexpr std::array<CommandRule, 14> commandRules{{
    {"ports", Command::Ports, 0, 0, Probe | Port},
    {"read", Command::Read, 0, 1, Output | Port},
    {"program", Command::Program, 0, 2, Port | NoVerify | NoBackup | Each | Log | Plan | Force},
    {"verify", Command::Verify, 2, 2, 0},
    {"show", Command::Show, 1, 1, Json},
    {"diff", Command::Diff, 2, 2, 0},
    {"set", Command::Set, 2, -1, Output},
    {"plan check", Command::PlanCheck, 0, -1, System},
    {"plan chain", Command::PlanChain, 1, 1, Output | From | First | Force},
    {"history", Command::History, 0, 0, 0},
    {"keys", Command::Keys, 0, 0, 0},
    {"sheet", Command::Sheet, 1, 1, Output | Force},
    {"plan sheet", Command::PlanSheet, 1, -1, Output | Force},
}};

struct OptionName
{
    Option option;
    const char *name;
};

// optionsOf returns names in this order. The names must equal the long names given to the parser,
// because they are also used to ask it whether an option was set.
constexpr std::array<OptionName, 13> optionNames{{
    {Output, "output"},
    {Port, "port"},
    {Json, "json"},
    {NoVerify, "no-verify"},
    {Each, "each"},
    {Log, "log"},
    {System, "system"},
    {From, "from"},
    {First, "first"},
    {Force, "force"},
    {Probe, "probe"},
    {NoBackup, "no-backup"},
    {Plan, "plan"},
}};

// "--port A --port B,C" and "A,B" both give A, B, C. A blank between two
// commas stays, so that it is refused rather than dropped.
QStringList splitPorts(const QStringList &values)
{
    // An empty value still gives one blank entry, so a --port that was typed never looks as if it
    // had been left out.
    QStringList ports;
    for (const QString &value : values)
        for (const QString &port : value.split(QLatin1Char(',')))
            ports.append(port.trimmed());
    return ports;
}

const CommandRule &ruleOf(Command command)
{
    // The result is dereferenced without a test for the end, so every Command needs its row in the
    // table.
    return *std::find_if(commandRules.begin(), commandRules.end(),
                         [command](const CommandRule &rule) { return rule.command == command; });
}

// The commands that words name: one command, or every command of a group
// ("plan"); nothing when they name none.
QList<Command> commandsNamed(const QStringList &words)
{
    const QString name = words.join(QLatin1Char(' '));
    QList<Command> named;
    for (const CommandRule &rule : commandRules) {
        const QLatin1StringView ruleName(rule.name);
        // The blank after the name keeps half words out: "plan" finds "plan check" and its
        // siblings, "pla" finds nothing. Only a single word may name a group, so "plan foo" is not
        // taken for one.
        if (ruleName == name || (words.size() == 1 && ruleName.startsWith(name + QLatin1Char(' '))))
            named.append(rule.command);
    }
    return named;
}

// --help after a command, or "help COMMAND": the command's words are the
// first argument, the first two for a plan command.
ParseOutcome helpFor(const QStringList &arguments)
{
    // Further words are ignored: "read COM3 --help" explains read. With "plan" alone, mid yields
    // just the one word and the help covers the whole group.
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
    // The name must be followed by a dot or the end, blanks between them allowed: "com5.rt1" and
    // "NUL" match, "COM55.rt1" and "console.rt1" do not. The lookahead leaves the dot out of the
    // match, so that capturedEnd is the end of the name itself.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(?= *(\\.|$))"),
        QRegularExpression::CaseInsensitiveOption);
    // Either slash ends a folder on Windows.
    const qsizetype start =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    // Without a slash lastIndexOf gives -1, so start is 0 and the whole path is the file name.
    const QRegularExpressionMatch match = reserved.match(path.mid(start));
    if (!match.hasMatch())
        return path;
    // For "out/COM5.rt1" start is 4 and the match ends at 4 within the name, so the "_" goes in at
    // 8: "out/COM5_.rt1".
    return QString(path).insert(start + match.capturedEnd(), QLatin1Char('_'));
}

} // namespace

QString commandName(Command command)
{
    return QLatin1String(ruleOf(command).name);
}

QStringList optionsOf(Command command)
{
    QStringList names;
    // Keeps the options whose bit is in the command's row: read has Output | Port and gives
    // "output", "port"; history has none and gives an empty list.
    for (const OptionName &option : optionNames)
        if (ruleOf(command).options & option.option)
            names.append(QLatin1String(option.name));
    return names;
}

QString outputFor(const QString &pattern, const QString &port)
{
    QString name = port;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    // Slashes are replaced in the port's name before it enters the pattern, so that folders in the
    // pattern stay folders: "out/{port}.rt1" with "/dev/pts/3" gives "out/pts_3.rt1".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString path = pattern;
    // The device name check comes after the replacement, since often only the port's name makes
    // the file name a reserved one. A pattern without {port} passes through it as well.
    return withoutDeviceName(path.replace(QLatin1String("{port}"), name));
}

bool drawsPages(Command command)
{
    return command == Command::Sheet || command == Command::PlanSheet;
}

ParseOutcome parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("FILE"));
    const QCommandLineOption port(QStringLiteral("port"), {}, QStringLiteral("PORT"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption noVerify(QStringLiteral("no-verify"));
    const QCommandLineOption each(QStringLiteral("each"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("FILE"));
    const QCommandLineOption system(QStringLiteral("system"), {}, QStringLiteral("DIR"));
    const QCommandLineOption from(QStringLiteral("from"), {}, QStringLiteral("FILE"));
    const QCommandLineOption first(QStringLiteral("first"), {}, QStringLiteral("ADDR"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption probe(QStringLiteral("probe"));
    const QCommandLineOption noBackup(QStringLiteral("no-backup"));
    const QCommandLineOption plan(QStringLiteral("plan"), {}, QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({output, port, json, noVerify, each, log, system, from, first, force, probe,
                       noBackup, plan, help, version});
    // Qt takes the first entry for the program's name and skips it; without one in front the
    // command itself would be lost. parse, unlike process, reports an unknown option or a missing
    // value here instead of ending the program.
    if (!parser.parse(QStringList{QStringLiteral("vesk01-cli")} + arguments))
        return UsageProblem{parser.errorText()};
    QStringList positional = parser.positionalArguments();
    // Comes before any check of the command, so help is given even when its arguments are missing
    // or wrong. An option unknown to the parser has already been refused above.
    if (parser.isSet(help))
        return helpFor(positional);
    if (parser.isSet(version))
        return VersionRequested{};
    if (!positional.isEmpty() && positional.front() == QLatin1String("help"))
        return helpFor(positional.mid(1));

    if (positional.isEmpty())
        return UsageProblem{QStringLiteral("no command given")};
    QString name = positional.takeFirst();
    // The plan commands are two words.
    if (name == QLatin1String("plan")) {
        if (positional.isEmpty())
            return UsageProblem{QStringLiteral("plan: give check, chain or sheet")};
        name += QLatin1Char(' ') + positional.takeFirst();
    }
    const CommandRule *rule = nullptr;
    for (const CommandRule &candidate : commandRules)
        if (name == QLatin1String(candidate.name))
            rule = &candidate;
    if (!rule)
        return UsageProblem{QStringLiteral("unknown command \"%1\"").arg(name)};
    // Help and version are not in the table and were settled above. "verify --port COM3" stops
    // here: the row of verify has no options, so Port & 0 is 0.
    for (const OptionName &option : optionNames)
        if (parser.isSet(QLatin1String(option.name)) && !(rule->options & option.option))
            return UsageProblem{
                QStringLiteral("%1 takes no --%2").arg(name, QLatin1String(option.name))};
    // The command's words have been taken off by now. A maximum of -1 skips the upper bound, as
    // for set, which takes any number of assignments from one up.
    if (positional.size() < rule->minArguments ||
        (rule->maxArguments >= 0 && positional.size() > rule->maxArguments))
        return UsageProblem{QStringLiteral("%1: wrong number of arguments").arg(name)};

    // Options that were not given leave empty strings and false. The two "no-" options are turned
    // round, so verify and backup are true unless switched off.
    Invocation call;
    call.command = rule->command;
    call.output = parser.value(output);
    call.json = parser.isSet(json);
    call.verify = !parser.isSet(noVerify);
    call.backup = !parser.isSet(noBackup);
    call.each = parser.isSet(each);
    call.log = parser.value(log);
    call.plan = parser.value(plan);
    call.force = parser.isSet(force);
    const QStringList portOptions = parser.values(port);

    switch (call.command) {
    case Command::Ports:
        call.probe = parser.isSet(probe);
        call.ports = splitPorts(portOptions);
        // --probe without --port is allowed and leaves the list of ports empty.
        if (!portOptions.isEmpty() && !call.probe)
            return UsageProblem{QStringLiteral("ports: --port goes with --probe")};
        break;
    case Command::History:
    case Command::Keys:
        break;
    case Command::Read:
        // Equal means that both were given or neither. One word may still name several ports:
        // "read COM3,COM4" reads two.
        if (portOptions.isEmpty() == positional.isEmpty())
            return UsageProblem{QStringLiteral("read: give the port once, as PORT or --port")};
        call.ports = splitPorts(portOptions.isEmpty() ? positional : portOptions);
        // Without {port} each port would write to the same file. An empty output fails this test
        // too, so standard output gets one device at most.
        if (call.ports.size() > 1 && !call.output.contains(QLatin1String("{port}")))
            return UsageProblem{
                QStringLiteral("read: with several ports, -o needs {port} in the file name")};
        break;
    case Command::Program: {
        // A plan takes the place of FILE.
        const qsizetype files = parser.isSet(plan) ? 0 : 1;
        // files is the number of FILE words expected, 0 with --plan and 1 without. "program COM3
        // a.rt1" has 2 words, which is files + 1; with --port COM3 only the file remains, and with
        // --plan and --port none.
        if (portOptions.isEmpty()) {
            if (positional.size() != files + 1)
                return UsageProblem{files ? QStringLiteral("program: give PORT and FILE")
                                          : QStringLiteral("program: give PORT beside --plan")};
            call.ports = splitPorts({positional.takeFirst()});
        } else {
            if (positional.size() != files)
                return UsageProblem{files ? QStringLiteral("program: give FILE once beside --port")
                                          : QStringLiteral("program: --plan takes no FILE")};
            call.ports = splitPorts(portOptions);
        }
        // The port, if it was a word, has been taken off already, so the first word left is the
        // file.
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
        call.ports = splitPorts({positional.at(0)});
        call.file = positional.at(1);
        // Verify runs a single comparison and looks at its first job only, so "COM3,COM4" is
        // refused here.
        if (call.ports.size() != 1)
            return UsageProblem{QStringLiteral("verify: give one port")};
        break;
    case Command::Show:
    case Command::Diff:
        call.sources = positional;
        break;
    case Command::PlanCheck:
        call.sources = positional;
        call.systems = parser.values(system);
        // Both given or neither is refused: the words make up one plan, while each --system stands
        // for a plan of its own.
        if (call.sources.isEmpty() == call.systems.isEmpty())
            return UsageProblem{QStringLiteral("plan check: give the files or folders of one plan, "
                                               "or --system DIR for each plan")};
        break;
    case Command::PlanChain: {
        bool ok = false;
        call.count = positional.front().toInt(&ok);
        // toInt clears ok for text such as "3x", which is refused like a count below 2.
        if (!ok || call.count < 2)
            return UsageProblem{
                QStringLiteral("plan chain: N is a number of devices from 2, not \"%1\"")
                    .arg(positional.front())};
        if (parser.isSet(first)) {
            call.first = parser.value(first).toInt(&ok);
            if (!ok || call.first < 0)
                return UsageProblem{QStringLiteral("plan chain: --first is an address, not \"%1\"")
                                        .arg(parser.value(first))};
        }
        // Count and first address are only judged together here: each may be valid alone while the
        // chain runs past the highest address. Without --first the field keeps its default of 1.
        if (!plan::chainAddresses(call.count, call.first))
            return UsageProblem{QStringLiteral("plan chain: %1 devices from address %2 need "
                                               "addresses up to %3; the highest is 255")
                                    .arg(call.count)
                                    .arg(call.first)
                                    .arg(plan::chainTop(call.count, call.first))};
        call.file = parser.value(from);
        if (call.file.isEmpty() || call.output.isEmpty())
            return UsageProblem{
                QStringLiteral("plan chain: give the template with --from and the folder with -o")};
        break;
    }
    case Command::Sheet:
    case Command::PlanSheet:
        call.sources = positional;
        call.force = parser.isSet(force);
        if (call.output.isEmpty())
            return UsageProblem{QStringLiteral("%1: give the PDF file to write with -o").arg(name)};
        break;
    case Command::Set:
        call.file = positional.takeFirst();
        call.assignments = positional;
        if (call.output.isEmpty())
            return UsageProblem{QStringLiteral("set: give the file to write with -o")};
        // indexOf gives -1 without "=" and 0 with an empty key; both are refused. "KEY=" passes
        // with an empty value, and only the first "=" counts.
        for (const QString &assignment : call.assignments)
            if (assignment.indexOf(QLatin1Char('=')) <= 0)
                return UsageProblem{QStringLiteral("set: \"%1\" is no KEY=VALUE").arg(assignment)};
        break;
    }
    if (call.ports.isEmpty() && (call.command == Command::Read || call.command == Command::Program))
        return UsageProblem{QStringLiteral("%1: no port given").arg(name)};
    // Catches what splitPorts kept: "A,,B" gives A, a blank and B. Qt treats a null and an empty
    // string as equal, so the comparison finds it.
    if (call.ports.contains(QString()))
        return UsageProblem{QStringLiteral("%1: a port name is blank").arg(name)};
    // Runs for every command that filled call.ports. The sources of show and diff are not in that
    // list and are not checked here.
    for (const QString &port : call.ports)
        if (const QString problem = simulatorPortProblem(port); !problem.isEmpty())
            return UsageProblem{problem};
    return call;
}

} // namespace vesk::cli
