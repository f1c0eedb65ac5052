// Linked into every fuzz target. AddressSanitizer keeps freed memory aside
// (its quarantine) so that a later use of it is caught; by default 256 MB.
// A run frees a few hundred kilobytes (the archives and images it copies),
// so the default has every allocation land on memory not touched for
// hundreds of runs, and page faults and cache misses took two thirds of a
// run. 16 MB still holds what the last several dozen runs freed, which
// covers a use after free within one input. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
