// SPDX-License-Identifier: GPL-3.0-or-later
// AddressSanitizer's defaults for the fuzz targets; ASAN_OPTIONS from the environment still overrides them.
// Freed memory waits in a quarantine of 256 MiB by default, which alone would take the targets near their
// RSS limit after a few seconds and slows every run; a smaller one still catches a use after free of the
// memory that one input allocates.

extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64";
}
