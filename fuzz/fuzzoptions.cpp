// Sanitizer settings of every fuzz target. The allocator's defaults are made
// for finding a fault once, not for millions of short runs: filling each new
// block and recording a deep stack for it cost more than the code under test.
// A finding is reproduced with the saved input under full settings.

extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=4:max_malloc_fill_size=0";
}
