#pragma once

// What a fuzz target states about every input: a broken statement ends the run with its text,
// so that libFuzzer keeps the input as a crash.

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : fuzzCheckFailed(#condition, __FILE__, __LINE__))

[[noreturn]] void fuzzCheckFailed(const char *condition, const char *file, int line);
