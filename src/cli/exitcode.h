#pragma once

namespace vesk::cli {

// What the program's exit status tells a script.
enum ExitCode : int {
    Success = 0,
    TransferFailed = 1, // watchdog, port, or interrupted
    UsageError = 2,
    FileFailed = 3,  // a file that would not load or save
    Differences = 4, // a compare found differing settings
};

} // namespace vesk::cli
