#pragma once
// A random context whose pooled values come from a script (then a generator)
// and whose direct values come from the generator; it counts what each source
// gave.

#include <cstdint>
#include <deque>

#include "slots/engine/RandomContext.h"

namespace vs::test {

class ScriptedPool final : public RandomContext {
public:
    explicit ScriptedPool(std::deque<double> script = {}, std::uint64_t seed = 5)
        : script_(std::move(script)), gen_(seed) {}
    double direct() override {
        ++directDraws;
        return gen_.direct();
    }
    double pooled() override {
        ++pooledDraws;
        if (script_.empty()) return gen_.pooled();
        const double v = script_.front();
        script_.pop_front();
        return v;
    }
    int directDraws = 0;
    int pooledDraws = 0;

private:
    std::deque<double> script_;
    SimRandomContext gen_;
};

}  // namespace vs::test
