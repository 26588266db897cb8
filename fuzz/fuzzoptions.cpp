// Sanitizer settings of every fuzz target. The allocator's defaults are made
// for finding a fault once, not for millions of short runs: filling each new
// block, recording a deep stack for it and cycling freed blocks through 256 MB
// of fresh pages cost more than the code under test.
// A finding is reproduced with the saved input under full settings.

extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=4:max_malloc_fill_size=0:quarantine_size_mb=32";
}
