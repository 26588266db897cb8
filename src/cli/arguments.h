#pragma once

#include "commandtable.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace vesk::cli {

// One invocation, checked: every field that the command needs is there,
// and no option is given that it does not take.
struct Invocation
{
    Command command = Command::Ports;
    QStringList ports;   // read, program, verify: one or more
    QString file;        // program, verify, set: the .rt1 file; plan chain: --from
    QStringList sources; // show: one; diff: two (a file or a port each); plan check, plan sheet:
                         // files, folders; sheet: one file
    QStringList assignments; // set: KEY=VALUE
    QString output; // read, set, sheet, plan sheet: -o; empty for standard output (read); plan
                    // chain: the folder
    bool json = false;
    bool verify = true;  // program: read back and compare
    bool backup = true;  // program: the device's image into the history first
    bool each = false;   // program: the production loop
    QString log;         // program --each: the CSV file
    QString plan;        // program --each: --plan, the plan's folder (or file)
    QStringList systems; // plan check: --system, one folder each
    int count = 0;       // plan chain: the number of devices
    int first = 1;       // plan chain: --first, the first device's source address
    bool force =
        false; // plan chain, sheet, plan sheet: replace existing files; program: a plan with errors
    bool probe = false; // ports: ask each port's device (the ports found, or --port)
};

// --help, alone or after a command, or the command help: the commands to
// explain, none for the whole help.
struct HelpRequested
{
    QList<Command> commands;
};
struct VersionRequested
{
};
struct UsageProblem
{
    QString message;
};

using ParseOutcome = std::variant<Invocation, HelpRequested, VersionRequested, UsageProblem>;

// arguments without the program name.
ParseOutcome parseArguments(const QStringList &arguments);

// The whole help, or the help of the commands named.
QString helpText(const QList<Command> &commands = {});

// Whether the command's arguments or options may name ports, and whether it
// draws pages, which takes a QGuiApplication.
bool namesPorts(Command command);
bool drawsPages(Command command);

// The file a read of port writes when -o names several ports' files:
// "{port}" in the pattern stands for the port's name without "/dev/" and
// with "/" as "_" ("/dev/pts/3" -> "pts_3"). A file name that Windows keeps for a device
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any extension) gets a "_" after that
// name on every system ("COM5.rt1" -> "COM5_.rt1"), so a command writes the same files on both.
QString outputFor(const QString &pattern, const QString &port);

} // namespace vesk::cli
