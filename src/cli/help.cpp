// The help of vesk01-cli, the whole help and the help of one command, both
// written from the table of commands and options.
#include "arguments.h"
#include "textwrap.h"

namespace vesk::cli {

namespace {

// What names a port on this system.
#ifdef Q_OS_WIN
constexpr const char *PortWords = "A port is COMn as Windows names it (COM1, COM12).";
#else
constexpr const char *PortWords =
    "A port is a device path (/dev/ttyUSB0), a device name (ttyUSB0) or COMn (COM1 is /dev/ttyS0).";
#endif

// Passed to wrapped as the column for a command's help text; options use the narrower one below.
constexpr qsizetype CommandColumn = 28;
constexpr qsizetype OptionColumn = 22;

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

// Printed as it stands, without wrapped, so the blanks and line breaks here are the layout. The
// last line break matters: section adds just one more, which becomes the empty line after the
// list.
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

// The options taken, in the order of the table.
QString optionLines(unsigned options)
{
    // options is a bit mask: an entry is printed when it shares a bit with the mask, so the order
    // in which a caller gathered the bits has no effect on the output.
    QString out;
    for (const OptionEntry &option : optionTable)
        if (options & option.option)
            out += optionLine(QString::fromStdString(optionLead(option)),
                              QString::fromUtf8(option.help));
    return out;
}

// The body has to end with its own line break; the one added here then makes the empty line
// between two sections. After the last section it is surplus, and main trims it.
QString section(const char *title, const QString &body)
{
    return QLatin1String(title) + QLatin1String(":\n") + body + QLatin1Char('\n');
}

// Both texts are joined before wrapping, so they flow as one paragraph.
QString portsText()
{
    return wrapped({}, QLatin1String(PortWords) + QLatin1Char(' ') + QLatin1String(Ports), 2);
}

QString wholeHelp()
{
    QString commands;
    const auto commandLine = [](const Form &form) {
        return wrapped(QLatin1String("  ") + QLatin1String(form.synopsis),
                       QString::fromUtf8(form.help), CommandColumn);
    };
    for (const CommandForm &entry : formTable)
        commands += commandLine(entry.form);
    // helpForm comes from outside formTable, so it is added by hand after the loop; without this
    // line the command list would leave out help itself.
    commands += commandLine(helpForm);
    // With all bits set the mask matches every option that has a bit, whichever command takes it.
    const QString options = optionLines(~0u);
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
    // Starting with Help lists that option for each command, whether or not its table entry names
    // it.
    unsigned options = Help;
    bool ports = false;
    for (const CommandForm &entry : formTable) {
        // The walk follows formTable, so the forms of a group appear in table order, not in the
        // order of the list passed in. A command with several forms gets one usage entry for each.
        if (!commands.contains(entry.command))
            continue;
        usage += QLatin1String("  vesk01-cli ") + QLatin1String(entry.form.synopsis) +
                 QLatin1Char('\n') + wrapped({}, QString::fromUtf8(entry.form.help), 4);
        ports = ports || namesPorts(entry.command);
    }
    // Options hang on the command, not on its forms, hence the second table. Combining them as
    // bits prints an option once even when two commands of a group both take it.
    for (const CommandEntry &entry : commandTable)
        if (commands.contains(entry.command))
            options |= entry.options;
    // The ports section, heading included, is left out unless at least one of the commands names
    // ports.
    return section("Usage", usage) + section("Options", optionLines(options)) +
           (ports ? section("Ports", portsText()) : QString()) +
           section("Exit status", QLatin1String(ExitStatus));
}

} // namespace

// An empty list stands for the whole help, so a caller must not pass one to mean "no such
// command".
QString helpText(const QList<Command> &commands)
{
    return commands.isEmpty() ? wholeHelp() : helpOf(commands);
}

} // namespace vesk::cli
