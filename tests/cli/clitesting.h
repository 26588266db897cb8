#pragma once

// Runs the built vesk01-cli as a separate process against simulated devices
// on pseudo-terminals, which it opens like any serial port.
#include "ptydevice.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace vesk::clitest {

struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The user's data folder of every run of a test program: the backups
// before programming never go into the real user's history.
inline const QTemporaryDir &cliDataFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// The history the runs keep.
inline QString cliHistoryFolder()
{
    return cliDataFolder().filePath(QStringLiteral("vesk01/history"));
}

// The user's settings file of the runs; the real user's choices never steer
// a test.
inline QString cliSettingsFile()
{
    return cliDataFolder().filePath(QStringLiteral("config/vesk01/vesk01.conf"));
}

inline void startCli(QProcess &process, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), cliDataFolder().path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), cliDataFolder().filePath("config"));
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(VESK01_CLI));
    process.setArguments(arguments);
    process.start();
}

// What a started run left once it ended; killed after timeoutMs.
inline CliResult finishCli(QProcess &process, int timeoutMs = 30000)
{
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    process.waitForFinished();
    const bool normal = process.exitStatus() == QProcess::NormalExit;
    return {normal ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

inline CliResult runCli(const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    startCli(process, arguments);
    return finishCli(process, timeoutMs);
}

// A run in folder, so that the tool names the files as given.
inline CliResult runCliIn(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    startCli(process, arguments);
    return finishCli(process);
}

} // namespace vesk::clitest
