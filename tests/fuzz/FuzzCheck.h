#pragma once
// What a harness holds true: a broken rule ends the run as a crash, and
// libFuzzer keeps the input that broke it.

#include <cstdlib>

namespace vs::fuzz {

inline void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace vs::fuzz
