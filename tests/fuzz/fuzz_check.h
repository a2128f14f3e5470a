// What a fuzz target does when an invariant breaks: says which, and aborts
// so that libFuzzer keeps the input.
#ifndef TQ_TESTS_FUZZ_CHECK_H
#define TQ_TESTS_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

inline void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

#endif
