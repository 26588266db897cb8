// The help of vesk01-cli: a table of the commands and one of the options,
// from which both the whole help and the help of one command are written.
// The man page vesk01-cli.1 says the same; keep the two together.
#include "arguments.h"
#include "textwrap.h"

#include <array>

namespace vesk::cli {

namespace {

// What ends the production loop, what names a port, and how a file in a
// folder is written, on this system.
#ifdef Q_OS_WIN
#define INTERRUPT_WORDS "Ctrl+C, Ctrl+Break, closing the console"
#define FIRST_SITE_FILE "DIR\\site-01.rt1"
constexpr const char *PortWords = "A port is COMn as Windows names it (COM1, COM12).";
#else
#define INTERRUPT_WORDS "Ctrl+C, SIGTERM, SIGHUP"
#define FIRST_SITE_FILE "DIR/site-01.rt1"
constexpr const char *PortWords =
    "A port is a device path (/dev/ttyUSB0), a device name (ttyUSB0) or COMn (COM1 is /dev/ttyS0).";
#endif

constexpr qsizetype CommandColumn = 28;
constexpr qsizetype OptionColumn = 22;

struct CommandHelp
{
    Command command;
    const char *synopsis; // lines after "vesk01-cli "
    const char *text;
};

const std::array<CommandHelp, 15> commandHelp{{
    {Command::Ports, "ports", "list the serial ports found, and SIM"},
    {Command::Ports, "ports --probe [--port P,..]",
     "ask the device on each port found (or on the ports given) at once, with read requests "
     "only: its firmware and own address, or why none answered; exit status 1 when none "
     "answered"},
    {Command::Read, "read PORT [-o FILE]",
     "read the device into an .rt1 file, the same file the window saves after a read (standard "
     "output without -o)"},
    {Command::Program, "program PORT FILE",
     "program the device from the file as the window does after loading it, then read it back "
     "and compare (--no-verify skips the compare); first the device's image goes into the "
     "history"},
    {Command::Program, "program PORT --plan DIR --each [--log CSV] [--force]",
     "program the plan's .rt1 files in order, one device each: asks for the device of each site "
     "(\"Gerät für site-01 anschließen\"), programs and verifies it, says \"Gerät abziehen\", and "
     "waits until it is gone; a device that fails is followed by another for the same site; ends "
     "after the last (status 1 when interrupted before); a plan that plan check finds an error in "
     "is refused"},
    {Command::History, "history",
     "list the history, newest first: every image the window or a backup read, programmed or "
     "kept, one .rt1 file each (time, event, port, B, firmware, file, short fingerprint)"},
    {Command::Verify, "verify PORT FILE",
     "compare the device with the file as the window's \"Mit Gerät vergleichen\" does"},
    {Command::Show, "show FILE|PORT",
     "list every setting by name with its value in words and its key (bytes without a meaning "
     "only when they are not 0; --json gives every field), then the image's fingerprint; a file "
     "as programmed, the system parameters marked (set by programming)"},
    {Command::Diff, "diff A B",
     "compare two sources, each a file or a port; one line per differing setting; a file against "
     "a port as programmed, as verify compares"},
    {Command::Set, "set FILE KEY=VALUE... -o OUT",
     "change settings by key with the window's entry rules and write the result to OUT; a value "
     "is written as show prints it (\"0,12 s\", \"Timer-Funktion\") or as a raw count after "
     "raw: (raw:12); a value not stored as written (corrected to its bound, or changed by a "
     "later setting such as mode=broadcast) gets a warning naming what was stored"},
    {Command::Keys, "keys",
     "list the key of every setting with its German name, its unit and the values set takes"},
    {Command::PlanCheck, "plan check FILE|DIR...",
     "check the .rt1 files of one radio link (a folder stands for the .rt1 files in it) against "
     "the address, timeout and mode rules: one line per error or warning"},
    {Command::PlanChain, "plan chain N --from TEMPLATE -o DIR [--first ADDR] [--force]",
     "write " FIRST_SITE_FILE " to site-NN.rt1 for a chain of N devices: every setting and "
     "the port from the template; device k receives from ADDR+k-1 (A), is reached at ADDR+k (B) "
     "and sends to ADDR+k+1 (C); site files of an earlier plan beyond N are refused"},
    {Command::Sheet, "sheet FILE -o SHEET.pdf",
     "write the file's site sheet, one A4 page in German: every setting in words, the link A -> B "
     "-> C with its addresses, firmware, the date and the image's fingerprint"},
    {Command::PlanSheet, "plan sheet FILE|DIR... -o PLAN.pdf",
     "a site sheet of each device of a plan, after an overview page: the devices in order with "
     "their addresses, and the findings of plan check"},
}};

struct OptionHelp
{
    const char *name; // the long name, as the parser knows it
    const char *shown;
    const char *text;
};

const std::array<OptionHelp, 13> optionHelp{{
    {"output", "-o, --output FILE",
     "the file to write (read, set, sheet, plan sheet) or the folder (plan chain); with several "
     "ports, {port} in FILE stands for each port's name; a name Windows keeps for a device gets a "
     "_ after it (COM5.rt1 is written as COM5_.rt1)"},
    {"port", "--port PORT",
     "a port for read or program; give it more than once or as a comma list (A,B,C): all ports "
     "work at the same time and a summary table follows"},
    {"no-verify", "--no-verify", "program: do not read back and compare"},
    {"no-backup", "--no-backup",
     "program: do not read the device into the history first (--each never does)"},
    {"each", "--each",
     "program: the production loop; on each port, program and verify the device, wait until it "
     "stops answering (unplugged), then until a device answers again, and program that one; a "
     "numbered line per device; runs until interrupted (" INTERRUPT_WORDS ")"},
    {"log", "--log FILE",
     "program --each: append a CSV record per device to FILE (time, port, result, firmware, "
     "differences, file, sha256 (the fingerprint), own_address, source_address, target_address, "
     "failing_byte); a "
     "record that cannot be written stops the loop (status 3), a FILE with other columns is "
     "refused"},
    {"plan", "--plan DIR", "program --each: the plan's files instead of FILE"},
    {"json", "--json",
     "show: one JSON object, \"source\" (the file or port read), \"fingerprint\" and "
     "\"fields\" (every field with its English key, German name, offset, width, mask, unit, "
     "value, words and set_by_programming)"},
    {"probe", "--probe", "ports: ask the device on each port"},
    {"system", "--system DIR",
     "plan check: the folder of one system; give it for each of several systems: an address used "
     "in two is an error"},
    {"from", "--from FILE", "plan chain: the template"},
    {"first", "--first ADDR", "plan chain: the first device's source address A (1)"},
    {"force", "--force",
     "plan chain: replace site files that exist (a link itself, not what it points to) and "
     "remove the sites beyond N; sheet, plan sheet: replace the PDF file; program --plan: program "
     "a plan with errors"},
}};

constexpr const char *Introduction =
    "Reads, programs and compares the configuration of VESK-01 radio relay transceivers over a "
    "serial line (19200 baud, 8N1), and shows and edits .rt1 configuration files, without a "
    "window.";

constexpr const char *Ports =
    "SIM is the built-in simulated device: a fresh device for each run, with the "
    "factory defaults and firmware 3.1, that keeps nothing between runs. SIM?unplug=TIME (2s, "
    "500ms) is a simulated device that is pulled after each program and verify, answers nothing "
    "for TIME, and is a fresh one then, for trying the production loop. A source of show or diff "
    "is a file when a regular file of that name exists or the name ends in .rt1, and a port "
    "otherwise.";

constexpr const char *Keys =
    "\"vesk01-cli keys\" lists the key of every setting and the values it takes; show and diff "
    "name the settings as the window labels them. \"vesk01-cli help COMMAND\" or \"vesk01-cli "
    "COMMAND --help\" explains one command.";

constexpr const char *ExitStatus = R"(  0  success
  1  transfer failed (watchdog, port) or interrupted
  2  usage error
  3  file error, or output that could not be written
  4  a compare found differences, or plan check an error
)";

QString optionLine(const QString &shown, const QString &text)
{
    return wrapped(QLatin1String("  ") + shown, text, OptionColumn);
}

QString optionLines(const QStringList &names)
{
    QString out;
    for (const OptionHelp &help : optionHelp)
        if (names.contains(QLatin1String(help.name)))
            out += optionLine(QLatin1String(help.shown), QString::fromUtf8(help.text));
    return out;
}

QString section(const char *title, const QString &body)
{
    return QLatin1String(title) + QLatin1String(":\n") + body + QLatin1Char('\n');
}

bool takesPorts(Command command)
{
    switch (command) {
    case Command::Ports:
    case Command::Read:
    case Command::Program:
    case Command::Verify:
    case Command::Show:
    case Command::Diff:
        return true;
    default:
        return false;
    }
}

QString portsText()
{
    return wrapped({}, QLatin1String(PortWords) + QLatin1Char(' ') + QLatin1String(Ports), 2);
}

QString wholeHelp()
{
    QString commands;
    for (const CommandHelp &help : commandHelp)
        commands += wrapped(QLatin1String("  ") + QLatin1String(help.synopsis),
                            QString::fromUtf8(help.text), CommandColumn);
    commands += wrapped(QStringLiteral("  help COMMAND"), QStringLiteral("explain one command"),
                        CommandColumn);
    QStringList allOptions;
    for (const OptionHelp &help : optionHelp)
        allOptions.append(QLatin1String(help.name));
    const QString options =
        optionLines(allOptions) +
        optionLine(QStringLiteral("-h, --help"), QStringLiteral("show this help")) +
        optionLine(QStringLiteral("--version"), QStringLiteral("show the program's version"));
    return QStringLiteral("Usage: vesk01-cli COMMAND [ARGUMENTS] [OPTIONS]\n\n") +
           wrapped({}, QLatin1String(Introduction), 0) + QLatin1Char('\n') +
           section("Commands", commands) + section("Options", options) +
           section("Ports", portsText()) + section("Keys", wrapped({}, QLatin1String(Keys), 2)) +
           section("Exit status", QLatin1String(ExitStatus));
}

// The help of one command, or of a group ("plan"): each form of it with
// what it does, then the options they take.
QString helpOf(const QList<Command> &commands)
{
    QString usage;
    QStringList options;
    bool ports = false;
    for (const CommandHelp &help : commandHelp) {
        if (!commands.contains(help.command))
            continue;
        usage += QLatin1String("  vesk01-cli ") + QLatin1String(help.synopsis) + QLatin1Char('\n') +
                 wrapped({}, QString::fromUtf8(help.text), 4);
        for (const QString &option : optionsOf(help.command))
            if (!options.contains(option))
                options.append(option);
        ports = ports || takesPorts(help.command);
    }
    return section("Usage", usage) +
           section("Options", optionLines(options) + optionLine(QStringLiteral("-h, --help"),
                                                                QStringLiteral("show this help"))) +
           (ports ? section("Ports", portsText()) : QString()) +
           section("Exit status", QLatin1String(ExitStatus));
}

} // namespace

QString helpText(const QList<Command> &commands)
{
    return commands.isEmpty() ? wholeHelp() : helpOf(commands);
}

} // namespace vesk::cli
