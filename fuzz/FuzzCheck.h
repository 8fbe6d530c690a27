#pragma once
#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds the code to. libFuzzer counts an abort as a finding and keeps the input, so
// a broken property is reported the same way as a crash or a sanitizer's report.
#define FUZZ_REQUIRE(condition, what)                                                             \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "fuzz: %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
