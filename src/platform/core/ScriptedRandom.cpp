/*
 * Draws one by one and in bulk take from the front of the same queue and count every value
 * wherever it comes from, so a test can mix both.
 */
#include "platform/core/ScriptedRandom.h"

#include <algorithm>

namespace vs {

ScriptedRandom::ScriptedRandom(std::vector<double> values, double fallback)
    : script_(values.begin(), values.end()), fallback_(fallback) {}

ScriptedRandom::ScriptedRandom(std::unique_ptr<RandomSource> after) : after_(std::move(after)) {}

double ScriptedRandom::nextDouble() {
    ++draws_;
    if (!script_.empty()) {
        const double v = script_.front();
        script_.pop_front();
        return v;
    }
    return after_ ? after_->nextDouble() : fallback_;
}

void ScriptedRandom::fill(double* out, std::size_t n) {
    // With 2 values queued and n = 5, the first 2 come from the script and the other 3 from after_
    // or the fallback.
    const std::size_t queued = std::min(n, script_.size());
    std::copy_n(script_.begin(), queued, out);
    script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(queued));
    draws_ += n;
    if (after_) after_->fill(out + queued, n - queued);
    else std::fill(out + queued, out + n, fallback_);
}

}  // namespace vs
