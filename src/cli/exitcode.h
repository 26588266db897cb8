#pragma once

namespace vesk::cli {

// What the program's exit status tells a script.
enum ExitCode : int {
    Success = 0,
    TransferFailed = 1, // watchdog, port, or interrupted
    UsageError = 2,
    FileFailed = 3,  // a file that would not load or save, or output that was lost
    Differences = 4, // a compare found differing settings
    PlanErrors = 4,  // plan check found an error
};

// The graver of two outcomes, which decides the exit status.
constexpr int graver(int a, int b)
{
    const auto rank = [](int code) {
        switch (code) {
        case Differences:
            return 1;
        case TransferFailed:
            return 2;
        case FileFailed:
            return 3;
        case UsageError:
            return 4;
        default:
            return 0;
        }
    };
    return rank(b) > rank(a) ? b : a;
}

} // namespace vesk::cli
