// Settings of every fuzz target. The allocator's defaults are made for
// finding a fault once, not for millions of short runs: filling each new
// block, recording the stack of every allocation and free, and cycling freed
// blocks through 256 MB of fresh pages cost more than the code under test.
// The checks stay as they are; a report then lacks only where a block was
// allocated and freed, and a finding is reproduced with the saved input under
// full settings (ASAN_OPTIONS=malloc_context_size=30).

#include <cstring>
#include <string>
#include <vector>

extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=0:max_malloc_fill_size=0:quarantine_size_mb=32";
}

#ifdef VESK_FUZZ_MAX_LEN
// A target's longest useful input, unless the command line names one. Left
// to itself libFuzzer lets inputs grow to 4096 bytes, and a run then spends
// its time on inputs many times longer than any behaviour needs.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static std::vector<char *> args(*argv, *argv + *argc);
    for (const char *arg : args) {
        if (std::strncmp(arg, "-max_len=", 9) == 0)
            return 0;
    }
    static std::string maxLen = "-max_len=" + std::to_string(VESK_FUZZ_MAX_LEN);
    args.insert(args.begin() + 1, maxLen.data());
    *argc = int(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    return 0;
}
#endif
