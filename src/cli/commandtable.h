/*
 * Holds the command line as constant data: one row per option, one row per command with its
 * argument counts and permitted options, and one row per way of calling a command. Rows are tied
 * together by values, not by position: a command's row names its options as a mask of Option bits,
 * and a form names its Command. A new command therefore needs an enumerator, a row in commandTable
 * and at least one form, and a new option needs a free bit, its row and a place in the mask of
 * each command that takes it. The only code that runs is optionLead(), which puts an option's
 * names and argument together for display.
 */
#pragma once

// The commands and options of vesk01-cli, once: the parser, its checks, the
// help and the manual page's generated headings all read them from here.
// Plain C++ without Qt, so that the build's page writer can use it too.

#include <array>
#include <string>

namespace vesk::cli {

// The key that joins commandTable and formTable. It is scoped, so Command::Program or
// Command::Read cannot clash with the plain names that Option puts into the namespace.
enum class Command {
    Ports,
    Read,
    Program,
    Verify,
    Show,
    Diff,
    Set,
    PlanCheck,
    PlanChain,
    History,
    Keys,
    Sheet,
    PlanSheet,
};

// One bit per option, so that a set of options fits one unsigned: Probe | Port is 256 + 2 = 258.
// The enum is unscoped with a fixed type so that the values combine and convert without casts. A
// new option takes the next unused bit; a shared bit would make two options count as one in every
// mask.
enum Option : unsigned {
    Output = 1u << 0,
    Port = 1u << 1,
    NoVerify = 1u << 2,
    NoBackup = 1u << 3,
    Each = 1u << 4,
    Log = 1u << 5,
    Plan = 1u << 6,
    Json = 1u << 7,
    Probe = 1u << 8,
    System = 1u << 9,
    From = 1u << 10,
    First = 1u << 11,
    Force = 1u << 12,
    Help = 1u << 13,
    Version = 1u << 14,
};

// What ends the production loop and how a file in a folder is written, on
// this system.
#ifdef _WIN32
#define VESK_INTERRUPT_WORDS "Ctrl+C, Ctrl+Break, closing the console"
// A macro and not a constant, because the help text joins it to the literals beside it at compile
// time. The doubled backslash is one character in the text: DIR\site-01.rt1.
#define VESK_FIRST_SITE_FILE "DIR\\site-01.rt1"
#else
// Both branches must define both names, since the tables below use them without a condition; this
// one lands between the brackets that end the text of --each.
#define VESK_INTERRUPT_WORDS "Ctrl+C, SIGTERM, SIGHUP"
#define VESK_FIRST_SITE_FILE "DIR/site-01.rt1"
#endif

// A plain aggregate of literals, so the table can be constexpr and nothing is allocated or freed.
// The rows are filled by position: a field added or moved here changes the meaning of each
// initializer below.
struct OptionEntry
{
    // A single bit, never a combination: it is what a command's mask is tested against.
    Option option;
    // Stored without the leading dashes, which optionLead() adds.
    const char *name;     // the long name
    char shortName;       // 0: none
    // The placeholder shown to the user, such as FILE or DIR. Its presence also says that the
    // option takes a value.
    const char *argument; // nullptr: a switch
    const char *help;
};

// In the order of the help.
inline constexpr std::array optionTable{
    OptionEntry{Output, "output", 'o', "FILE",
                "the file to write (read, set, sheet, plan sheet) or the folder (plan chain); with "
                "several ports, {port} in FILE stands for each port's name; a name Windows keeps "
                "for a device gets a _ after it (COM5.rt1 is written as COM5_.rt1)"},
    OptionEntry{Port, "port", 0, "PORT",
                "a port for read or program; give it more than once or as a comma list (A,B,C): "
                "all ports work at the same time and a summary table follows"},
    OptionEntry{NoVerify, "no-verify", 0, nullptr, "program: do not read back and compare"},
    OptionEntry{NoBackup, "no-backup", 0, nullptr,
                "program: do not read the device into the history first (--each never does)"},
    OptionEntry{Each, "each", 0, nullptr,
                "program: the production loop; on each port, program and verify the device, wait "
                "until it stops answering (unplugged), then until a device answers again, and "
                "program that one; a numbered line per device; runs until interrupted "
                "(" VESK_INTERRUPT_WORDS ")"},
    OptionEntry{Log, "log", 0, "FILE",
                "program --each: append a CSV record per device to FILE (time, port, result, "
                "firmware, differences, file, sha256 (the fingerprint), own_address, "
                "source_address, target_address, failing_byte); a record that cannot be written "
                "stops the loop (status 3), a FILE with other columns is refused"},
    OptionEntry{Plan, "plan", 0, "DIR", "program --each: the plan's files instead of FILE"},
    OptionEntry{Json, "json", 0, nullptr,
                "show: one JSON object, \"source\" (the file or port read), \"fingerprint\" and "
                "\"fields\" (every field with its English key, German name, offset, width, mask, "
                "unit, value, words and set_by_programming)"},
    OptionEntry{Probe, "probe", 0, nullptr, "ports: ask the device on each port"},
    OptionEntry{System, "system", 0, "DIR",
                "plan check: the folder of one system; give it for each of several systems: an "
                "address used in two is an error"},
    OptionEntry{From, "from", 0, "FILE", "plan chain: the template"},
    OptionEntry{First, "first", 0, "ADDR", "plan chain: the first device's source address A (1)"},
    OptionEntry{Force, "force", 0, nullptr,
                "plan chain: replace site files that exist (a link itself, not what it points to) "
                "and remove the sites beyond N; sheet, plan sheet: replace the PDF file; program "
                "--plan: program a plan with errors"},
    OptionEntry{Help, "help", 'h', nullptr, "show this help"},
    OptionEntry{Version, "version", 0, nullptr, "show the program's version"},
};

// "-o, --output FILE", as the help and the manual page lead an option's text.
inline std::string optionLead(const OptionEntry &option)
{
    // The conversion to std::string has to come first, as two character pointers cannot be added.
    std::string lead = std::string("--") + option.name;
    // The braces build the string from single characters, so 'h' gives "-h, " and the lead becomes
    // "-h, --help". Without a short name nothing is put in its place, not even blanks for
    // alignment.
    if (option.shortName)
        lead = std::string{'-', option.shortName, ',', ' '} + lead;
    // A switch must skip this, since appending a null pointer to a string is undefined. The value
    // is shown after a blank, not after an equals sign: "--port PORT".
    if (option.argument)
        lead += std::string(" ") + option.argument;
    return lead;
}

// What a call of one command may look like. The counts and the mask are only outer limits: which
// options go together, or which argument an option replaces, does not fit in here and has to be
// checked apart from the table.
struct CommandEntry
{
    Command command;
    // May be two words with one blank between them. The plan commands share their first word, so
    // that word alone does not pick a row.
    const char *name; // as typed: "plan check"
    // Counts the words after the command's name, not options or their values. It is 0 where an
    // option can stand in for the argument: plan check can be given its folders by --system alone.
    int minArguments;
    // Test for -1 before comparing: any count is greater than -1, so a bare comparison would
    // refuse each call of set, plan check and plan sheet.
    int maxArguments; // -1: no limit
    // An OR of Option bits; 0, as for verify or keys, leaves --help alone. Neither Help nor
    // Version stands in any row's mask.
    unsigned options; // besides --help, which every command takes
    // False for plan chain although it copies a port from its template: there the port is only a
    // stored setting, not an argument.
    bool namesPorts;  // its arguments or options may be ports
    // True for the two commands that write a PDF, sheet and plan sheet.
    bool drawsPages;  // it needs a QGuiApplication
};

// The array's length is deduced from the rows, so each has to spell out CommandEntry. Example: set
// has 2 and -1, a file and at least one KEY=VALUE with no upper limit, and takes only --output.
inline constexpr std::array commandTable{
    CommandEntry{Command::Ports, "ports", 0, 0, Probe | Port, true, false},
    CommandEntry{Command::Read, "read", 0, 1, Output | Port, true, false},
    CommandEntry{Command::Program, "program", 0, 2,
                 Port | NoVerify | NoBackup | Each | Log | Plan | Force, true, false},
    CommandEntry{Command::Verify, "verify", 2, 2, 0, true, false},
    CommandEntry{Command::Show, "show", 1, 1, Json, true, false},
    CommandEntry{Command::Diff, "diff", 2, 2, 0, true, false},
    CommandEntry{Command::Set, "set", 2, -1, Output, false, false},
    CommandEntry{Command::PlanCheck, "plan check", 0, -1, System, false, false},
    CommandEntry{Command::PlanChain, "plan chain", 1, 1, Output | From | First | Force, false,
                 false},
    CommandEntry{Command::History, "history", 0, 0, 0, false, false},
    CommandEntry{Command::Keys, "keys", 0, 0, 0, false, false},
    CommandEntry{Command::Sheet, "sheet", 1, 1, Output | Force, false, true},
    CommandEntry{Command::PlanSheet, "plan sheet", 1, -1, Output | Force, false, true},
};

// One way of calling a command, as the help shows it: the words after
// "vesk01-cli ", and what it does.
struct Form
{
    // Written without the program's name, so whoever prints it has to put that in front.
    const char *synopsis;
    // Can hold letters outside ASCII, as in "Gerät für site-01 anschließen", so its length in
    // bytes is not its width on a terminal when lines are wrapped.
    const char *help;
};

// Gives a Form its command. A command with several ways of calling has several rows, kept next to
// each other, as ports and program do. The form is a struct of its own so that helpForm can exist
// without a Command value.
struct CommandForm
{
    Command command;
    Form form;
};

// In the order of the help.
inline constexpr std::array formTable{
    CommandForm{Command::Ports, {"ports", "list the serial ports found, and SIM"}},
    CommandForm{Command::Ports,
                {"ports --probe [--port P,..]",
                 "ask the device on each port found (or on the ports given) at once, with read "
                 "requests only: its firmware and own address, or why none answered; exit status "
                 "1 when none answered"}},
    CommandForm{Command::Read,
                {"read PORT [-o FILE]",
                 "read the device into an .rt1 file, the same file the window saves after a read "
                 "(standard output without -o)"}},
    CommandForm{Command::Program,
                {"program PORT FILE",
                 "program the device from the file as the window does after loading it, then "
                 "read it back and compare (--no-verify skips the compare); first the device's "
                 "image goes into the history"}},
    CommandForm{Command::Program,
                {"program PORT --plan DIR --each [--log CSV] [--force]",
                 "program the plan's .rt1 files in order, one device each: asks for the device of "
                 "each site (\"Gerät für site-01 anschließen\"), programs and verifies it, says "
                 "\"Gerät abziehen\", and waits until it is gone; a device that fails is followed "
                 "by another for the same site; ends after the last (status 1 when interrupted "
                 "before); a plan that plan check finds an error in is refused"}},
    CommandForm{Command::History,
                {"history",
                 "list the history, newest first: every image the window or a backup read, "
                 "programmed or kept, one .rt1 file each (time, event, port, B, firmware, file, "
                 "short fingerprint)"}},
    CommandForm{Command::Verify,
                {"verify PORT FILE",
                 "compare the device with the file as the window's \"Mit Gerät vergleichen\" "
                 "does"}},
    CommandForm{Command::Show,
                {"show FILE|PORT",
                 "list every setting by name with its value in words and its key (bytes without "
                 "a meaning only when they are not 0; --json gives every field), then the image's "
                 "fingerprint; a file as programmed, the system parameters marked (set by "
                 "programming)"}},
    CommandForm{Command::Diff,
                {"diff A B",
                 "compare two sources, each a file or a port; one line per differing setting; a "
                 "file against a port as programmed, as verify compares"}},
    CommandForm{Command::Set,
                {"set FILE KEY=VALUE... -o OUT",
                 "change settings by key with the window's entry rules and write the result to "
                 "OUT; a value is written as show prints it (\"0,12 s\", \"Timer-Funktion\") or as "
                 "a raw count after raw: (raw:12); a value not stored as written (corrected to "
                 "its bound, or changed by a later setting such as mode=broadcast) gets a warning "
                 "naming what was stored"}},
    CommandForm{Command::Keys,
                {"keys",
                 "list the key of every setting with its German name, its unit and the values set "
                 "takes"}},
    CommandForm{Command::PlanCheck,
                {"plan check FILE|DIR...",
                 "check the .rt1 files of one radio link (a folder stands for the .rt1 files in "
                 "it) against the address, timeout and mode rules: one line per error or "
                 "warning"}},
    CommandForm{Command::PlanChain,
                {"plan chain N --from TEMPLATE -o DIR [--first ADDR] [--force]",
                 "write " VESK_FIRST_SITE_FILE " to site-NN.rt1 for a chain of N devices: every "
                 "setting and the port from the template; device k receives from ADDR+k-1 (A), is "
                 "reached at ADDR+k (B) and sends to ADDR+k+1 (C); site files of an earlier plan "
                 "beyond N are refused"}},
    CommandForm{Command::Sheet,
                {"sheet FILE -o SHEET.pdf",
                 "write the file's site sheet, one A4 page in German: every setting in words, the "
                 "link A -> B -> C with its addresses, firmware, the date and the image's "
                 "fingerprint"}},
    CommandForm{Command::PlanSheet,
                {"plan sheet FILE|DIR... -o PLAN.pdf",
                 "a site sheet of each device of a plan, after an overview page: the devices in "
                 "order with their addresses, and the findings of plan check"}},
};

// The last line of the whole help's commands.
inline constexpr Form helpForm{"help COMMAND", "explain one command"};

} // namespace vesk::cli
