/*
 * Supplies random draws, a shuffle and the bet and time helpers. A direct draw goes straight to
 * the generator, while a pooled one takes queued values first and then a pool filled in bulk. The
 * shuffle is a merge sort whose comparison is a coin toss on direct draws, so it leaves the pool
 * untouched. Pool, queue and bonusInterval are static and keep their state until reset.
 */
#include "client/Common.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Random.h"

namespace vs {

// Must stay ascending: initStavrelBet searches from the end for the largest bet that fits.
const std::vector<int> Common::stavrelBets = {1, 2, 3, 4, 5, 10, 15, 20, 30, 40, 50, 100, 200, 300};
int Common::bonusInterval = 14400;
const std::vector<int> Common::cardsBonusMultiplier = {1, 25, 50, 150};
const std::vector<int> Common::denominations = {1, 2, 5, 10, 20};
const std::vector<std::string> Common::currenciesTitles = {"CHP", "EUR", "RUR"};
std::vector<double> Common::randArr;
std::deque<Common::Queued> Common::pooledQueue;

namespace {
constexpr int kDefaultBonusInterval = 14400;

// Merge sort by a comparison that may answer at random and contradict itself:
// every step only moves forward through both halves, so it always ends and
// never leaves the list, whatever the comparison says.
template <class Compare>
void mergeSort(std::vector<int>& v, std::vector<int>& tmp, std::size_t lo, std::size_t hi, const Compare& cmp) {
    if (hi - lo < 2) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    mergeSort(v, tmp, lo, mid, cmp);
    mergeSort(v, tmp, mid, hi, cmp);
    std::size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) tmp[k++] = (cmp(v[j], v[i]) < 0) ? v[j++] : v[i++];
    while (i < mid) tmp[k++] = v[i++];
    while (j < hi) tmp[k++] = v[j++];
    for (std::size_t n = lo; n < hi; ++n) v[n] = tmp[n];
}
}  // namespace

// Picks the largest bet whose cost over all lines can be paid twenty times. With 1000 credits and
// 9 lines, 10 needs 1800 and 5 needs 900, so it gives 5. If even 1 costs too much, 1 is still
// returned.
int Common::initStavrelBet(double credits, int lines) {
    for (auto it = stavrelBets.rbegin(); it != stavrelBets.rend(); ++it)
        if (static_cast<double>(*it) * lines * 20 <= credits) return *it;
    return stavrelBets.front();
}

double Common::rand(bool direct) {
    if (direct) return directRandom().nextDouble();
    if (!pooledQueue.empty()) {
        // The entry leaves the queue before its callback runs, so a callback that draws or queues
        // more values cannot meet it again.
        Queued q = std::move(pooledQueue.front());
        pooledQueue.pop_front();
        if (q.onDrawn) q.onDrawn();
        return q.value;
    }
    if (randArr.empty()) {
        randArr.resize(kRandPoolSize);
        directRandom().fill(randArr.data(), randArr.size());
    }
    const double v = randArr.back();
    randArr.pop_back();
    return v;
}

void Common::queuePooled(const std::vector<double>& next) { queuePooled(next, {}); }

void Common::queuePooled(const std::vector<double>& next, std::function<void()> onFirstDrawn) {
    // exchange gives the callback to the first entry and empty ones to the rest; with no values it
    // is dropped unrun.
    for (double v : next) pooledQueue.push_back(Queued{v, std::exchange(onFirstDrawn, {})});
}

int Common::randRange(int min, int max, bool direct) { return scaleToRange(rand(direct), min, max); }

int Common::randCompare(int, int) { return rand(true) > 0.5 ? 1 : -1; }

std::vector<int> Common::shuffleIndexes(int n) { return sortIndexes(n, randCompare); }

std::vector<int> Common::sortIndexes(int n, const std::function<int(int, int)>& compare) {
    std::vector<int> v;
    if (n <= 0) return v;
    v.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v.push_back(i);
    std::vector<int> tmp(v.size());
    mergeSort(v, tmp, 0, v.size(), compare);
    return v;
}

double Common::roundHalfUp(double v) { return std::floor(v + 0.5); }

// 3725 gives 1:02:05; hours are not padded and run on past 24.
std::string Common::secToString(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600;
    const std::int64_t r = seconds % 3600;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(h),
                  static_cast<long long>(r / 60), static_cast<long long>(r % 60));
    return buf;
}

void Common::reset() {
    randArr.clear();
    randArr.shrink_to_fit();
    pooledQueue.clear();
    bonusInterval = kDefaultBonusInterval;
}

}  // namespace vs
