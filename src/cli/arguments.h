#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace vesk::cli {

enum class Command { Ports, Read, Program, Verify, Show, Diff, Set };

// One invocation, checked: every field that the command needs is there,
// and no option is given that it does not take.
struct Invocation
{
    Command command = Command::Ports;
    QStringList ports;       // read, program, verify: one or more
    QString file;            // program, verify, set: the .rt1 file
    QStringList sources;     // show: one; diff: two (a file or a port each)
    QStringList assignments; // set: KEY=VALUE
    QString output;          // read, set: -o; empty for standard output (read)
    bool json = false;
    bool verify = true; // program: read back and compare
    bool each = false;  // program: the production loop
    QString log;        // program --each: the CSV file
};

struct HelpRequested
{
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

QString helpText();

// The file a read of port writes when -o names several ports' files:
// "{port}" in the pattern stands for the port's name without "/dev/" and
// with "/" as "_" ("/dev/pts/3" -> "pts_3").
QString outputFor(const QString &pattern, const QString &port);

} // namespace vesk::cli
