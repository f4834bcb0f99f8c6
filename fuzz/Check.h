// A fuzz target's own check: says which one failed, then stops the run as a crash.
#pragma once
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(c)                                                              \
    do {                                                                           \
        if (!(c)) {                                                                \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #c); \
            std::abort();                                                          \
        }                                                                          \
    } while (0)
