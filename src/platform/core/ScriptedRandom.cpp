#include "platform/core/ScriptedRandom.h"

namespace vs {

ScriptedRandom::ScriptedRandom(std::vector<double> values, double fallback)
    : script_(values.begin(), values.end()), fallback_(fallback) {}

double ScriptedRandom::nextDouble() {
    ++draws_;
    if (script_.empty()) return fallback_;
    const double v = script_.front();
    script_.pop_front();
    return v;
}

}  // namespace vs
