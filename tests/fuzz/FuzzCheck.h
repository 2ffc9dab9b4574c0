#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target: when it does not hold, say which and stop, so libFuzzer keeps the
// input that broke it.
inline void FuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
