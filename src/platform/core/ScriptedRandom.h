#pragma once
// A random source for tests: gives the queued floats in order, then those of
// the source behind it, or a fixed fallback for ever when there is none.
// Counts its draws so a test can see who drew what.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Random.h"

namespace vs {

class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values = {}, double fallback = 0.0);
    // Nothing queued yet: every draw is `after`'s until values are pushed, so
    // a run stays the generator's own except where a draw was chosen.
    explicit ScriptedRandom(std::unique_ptr<RandomSource> after);

    double nextDouble() override;
    void fill(double* out, std::size_t n) override;

    void push(double v) { script_.push_back(v); }
    void push(const std::vector<double>& vs) { script_.insert(script_.end(), vs.begin(), vs.end()); }
    void setFallback(double v) { fallback_ = v; }
    std::size_t left() const { return script_.size(); }
    std::size_t draws() const { return draws_; }

private:
    std::deque<double> script_;
    std::unique_ptr<RandomSource> after_;
    double fallback_ = 0.0;
    std::size_t draws_ = 0;
};

}  // namespace vs
