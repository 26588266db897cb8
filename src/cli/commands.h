#pragma once

#include "arguments.h"
#include "model/configimage.h"

#include <QString>

#include <optional>

namespace vesk::plan {
struct LoadedSystem;
}

namespace vesk::cli {

// Runs the command and returns the exit status.
int runCommand(const Invocation &call);

// ports --probe.
int probePortsCommand(const Invocation &call);
int showCommand(const Invocation &call);
int diffCommand(const Invocation &call);
int setCommand(const Invocation &call);
int planCheckCommand(const Invocation &call);
int planChainCommand(const Invocation &call);
int sheetCommand(const Invocation &call);
int planSheetCommand(const Invocation &call);
// Whether the command must leave the existing file at path alone: it said
// so on standard error. --force lets the command replace it.
bool refusedOutput(const QString &command, const QString &path, bool force);
// Says on standard error which files of a plan did not load and which
// folders hold none; true when every file loaded.
bool loadedWhole(const plan::LoadedSystem &loaded);
int historyCommand(const Invocation &call);
int keysCommand(const Invocation &call);
// program --plan: the plan's files into one device each.
int programPlanCommand(const Invocation &call);

} // namespace vesk::cli
