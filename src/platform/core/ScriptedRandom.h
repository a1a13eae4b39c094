#pragma once
// A random source for tests: gives the listed floats in order, then the
// fallback for ever. Counts its draws so a test can see who drew what.

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/core/Random.h"

namespace vs {

class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values = {}, double fallback = 0.0);

    double nextDouble() override;

    void push(double v) { script_.push_back(v); }
    void push(const std::vector<double>& vs) { script_.insert(script_.end(), vs.begin(), vs.end()); }
    void setFallback(double v) { fallback_ = v; }
    std::size_t left() const { return script_.size(); }
    std::size_t draws() const { return draws_; }

private:
    std::deque<double> script_;
    double fallback_;
    std::size_t draws_ = 0;
};

}  // namespace vs
