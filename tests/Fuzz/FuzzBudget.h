#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

// How long each fuzz target runs. By default a fixed number of cases from a fixed seed, so a plain test
// run is repeatable; PIZZERIA_FUZZ_SEED picks another seed, PIZZERIA_FUZZ_SECONDS runs each target for
// that long instead (at least the default cases), PIZZERIA_FUZZ_CASES sets the count.
struct FuzzBudget {
    uint64_t seed = 1;
    int cases = 150;
    double seconds = 0;

    static FuzzBudget FromEnvironment() {
        FuzzBudget b;
        if (const char* s = std::getenv("PIZZERIA_FUZZ_SEED")) b.seed = std::strtoull(s, nullptr, 10);
        if (const char* s = std::getenv("PIZZERIA_FUZZ_CASES")) b.cases = std::atoi(s);
        if (const char* s = std::getenv("PIZZERIA_FUZZ_SECONDS")) b.seconds = std::atof(s);
        return b;
    }

    // True while case `done` should still run.
    bool More(int done, std::chrono::steady_clock::time_point start) const {
        if (done < cases) return true;
        return seconds > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds;
    }
};

} // namespace fuzz
