#pragma once
// The raw sums of a run, all integers, so that adding sessions, threads or
// jobs in any order gives the same bits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vs::parsheet {

using Wide = __int128;
using Json = nlohmann::ordered_json;

// Round win buckets in total bets: 0, (0,1), [1,2), [2,5), ... [500,1000), 1000 and more.
inline constexpr std::array<int, 10> kBucketEdges = {0, 1, 2, 5, 10, 20, 50, 100, 500, 1000};
inline constexpr int kBuckets = 11;
int bucketOf(std::int64_t win, std::int64_t stake);
std::string bucketName(int bucket);

// The largest round win and where it fell; ties go to the earlier round.
struct LargestRound {
    std::int64_t win = -1;  // display credits
    std::int64_t session = -1;
    std::int64_t spin = -1;  // paid spin within the session, 0-based
    bool freeSpin = false;   // its best-paying screen was a free spin's
    std::vector<int> screen;
    bool beats(const LargestRound& o) const {
        if (win != o.win) return win > o.win;
        if (session != o.session) return session < o.session;
        return spin < o.spin;
    }
};

// The running return at one of the run's checkpoints: `spin` counts the run's
// paid spins up to it; stake and won are the part's (a session's, a job's or
// the run's) from its first spin up to there.
struct Checkpoint {
    std::int64_t spin = 0;
    Wide stake = 0;
    Wide won = 0;
};

struct Tally {
    std::int64_t paidSpins = 0;
    std::int64_t freeSpins = 0;
    Wide stake = 0;  // display credits, as are all amounts
    Wide won = 0;    // as taken, the double-up included
    Wide wonSq = 0;  // of each round's win
    Wide baseLineWon = 0, baseScatterWon = 0, baseBonusWon = 0, freeWon = 0;
    Wide gambleGain = 0;  // what the double-up added (negative when it lost more)
    std::int64_t hits = 0;          // rounds that won before any double-up
    std::int64_t forced = 0;        // forced no-win paid spins
    std::int64_t refusedPaid = 0;   // paid spins on which the pool refused a screen
    std::int64_t fallbackPaid = 0;  // of those, landed on a no-win screen
    std::int64_t refusedFree = 0;
    std::int64_t fallbackFree = 0;
    std::int64_t bonuses = 0;
    std::int64_t retriggers = 0;
    std::int64_t retriggeredBonuses = 0;
    std::int64_t maxFreeSpins = 0;
    Wide freeSpinsSq = 0;  // of each bonus's free spins
    Wide bonusWon = 0;     // the free spins' wins of every bonus
    Wide bonusWonSq = 0;
    std::int64_t maxBonusWin = 0;
    std::int64_t gambleRounds = 0, gambleSteps = 0, gambleWon = 0, gamblePoolLost = 0;
    std::array<std::int64_t, kBuckets> buckets{};
    std::array<Wide, kBuckets> bucketWon{};  // the rounds' wins by bucket
    // Free spins' line wins by symbol * 5 + run - 1, and scatter wins by count - 1.
    std::vector<std::int64_t> freeLineHits;
    std::vector<Wide> freeLinePays;
    std::array<std::int64_t, 5> freeScatterHits{};
    std::array<Wide, 5> freeScatterPays{};
    LargestRound largest;
    std::vector<Checkpoint> series;  // in order; added up by SeriesSums, not by add

    explicit Tally(int symbols = 0)
        : freeLineHits(static_cast<std::size_t>(symbols * 5), 0), freeLinePays(static_cast<std::size_t>(symbols * 5), 0) {}
    // Counts one round's win (display credits) in its bucket.
    void addRound(std::int64_t win, std::int64_t stake) {
        // Most rounds win nothing: bucket 0 without the search over the edges.
        const auto b = static_cast<std::size_t>(win > 0 ? bucketOf(win, stake) : 0);
        ++buckets[b];
        bucketWon[b] += win;
    }
    // Adds o's sums, all but the series; the order of adding changes nothing.
    void add(const Tally& o);
    Json toJson() const;
    // Throws std::runtime_error on a malformed file.
    static Tally fromJson(const Json& j);
};

std::string wideToString(Wide v);
Wide wideFromString(const std::string& s);
inline double toDouble(Wide v) { return static_cast<double>(v); }

}  // namespace vs::parsheet
