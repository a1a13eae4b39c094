/*
 * Sorts round wins into buckets, merges tallies and carries them to and from JSON. Three tables of
 * member pointers drive add, toJson and fromJson, so a plain sum needs one table entry to be
 * merged, written and read. The arrays, the line tables, the largest round and the series are
 * handled by hand in those methods. 128-bit sums pass through wideToString and wideFromString as
 * decimal text.
 */
#include "Tally.h"

#include <algorithm>
#include <stdexcept>

namespace vs::parsheet {

// Compares the win with edge times stake in whole numbers, so no division can round a win across
// an edge. At stake 20 a win of 100 passes edges 1, 2 and 5 and lands in bucket 4, while 19 stays
// in bucket 1.
int bucketOf(std::int64_t win, std::int64_t stake) {
    if (win <= 0) return 0;
    int b = 1;
    // The edges ascend, so the last one passed decides. Edge 0 is left out because the code above
    // has already dealt with it.
    for (std::size_t i = 1; i < kBucketEdges.size(); ++i)
        if (static_cast<Wide>(win) >= static_cast<Wide>(kBucketEdges[i]) * stake) b = static_cast<int>(i) + 1;
    return b;
}

std::string bucketName(int bucket) {
    if (bucket == 0) return "0";
    if (bucket == 1) return "(0,1)";
    if (bucket == kBuckets - 1) return ">=" + std::to_string(kBucketEdges.back());
    // Bucket b runs from edge b - 1 up to but not including edge b, matching bucketOf: bucket 4 is
    // "[5,10)".
    return "[" + std::to_string(kBucketEdges[static_cast<std::size_t>(bucket - 1)]) + "," +
           std::to_string(kBucketEdges[static_cast<std::size_t>(bucket)]) + ")";
}

std::string wideToString(Wide v) {
    if (v == 0) return "0";
    const bool neg = v < 0;
    // The lowest value has no positive counterpart in 128 bits, so one is added before negating
    // and put back once the number is unsigned.
    unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    std::string s;
    while (u) {
        // Digits come out lowest first; the sign goes last, and the reversal puts it in front.
        s.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    if (neg) s.push_back('-');
    std::reverse(s.begin(), s.end());
    return s;
}

Wide wideFromString(const std::string& s) {
    // 40 characters hold a sign and 39 digits, the longest text wideToString can produce.
    if (s.empty() || s.size() > 40) throw std::runtime_error("bad number \"" + s + "\"");
    std::size_t i = 0;
    const bool neg = s[0] == '-';
    if (neg) ++i;
    // Rejects a lone minus sign. A plus sign or a space fails the digit test below.
    if (i == s.size()) throw std::runtime_error("bad number \"" + s + "\"");
    Wide v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') throw std::runtime_error("bad number \"" + s + "\"");
        v = v * 10 + (s[i] - '0');
    }
    return neg ? -v : v;
}

namespace {

// The plain sums by their JSON names: added, written and read alike.
struct CountField {
    const char* name;
    // A pointer to member names the field without an object, so one table serves whichever tally a
    // loop works on.
    std::int64_t Tally::*member;
};
struct WideField {
    const char* name;
    Wide Tally::*member;
};
// The names are the keys in the file, and fromJson requires each of them, so renaming one makes
// files written under the former name fail to load. A field belongs in one table only, or add
// would count it twice.
constexpr CountField kCounts[] = {
    {"paid_spins", &Tally::paidSpins},       {"free_spins", &Tally::freeSpins},
    {"hits", &Tally::hits},                  {"forced_nowin", &Tally::forced},
    {"refused_paid", &Tally::refusedPaid},   {"fallback_paid", &Tally::fallbackPaid},
    {"refused_free", &Tally::refusedFree},   {"fallback_free", &Tally::fallbackFree},
    {"bonuses", &Tally::bonuses},            {"retriggers", &Tally::retriggers},
    {"retriggered_bonuses", &Tally::retriggeredBonuses},
    {"gamble_rounds", &Tally::gambleRounds}, {"gamble_steps", &Tally::gambleSteps},
    {"gamble_won", &Tally::gambleWon},       {"gamble_pool_lost", &Tally::gamblePoolLost},
};
// Largest values: merged by taking the larger.
constexpr CountField kMaxima[] = {{"max_free_spins", &Tally::maxFreeSpins}, {"max_bonus_win", &Tally::maxBonusWin}};
// Integers that may outgrow a double's exact range travel as decimal text.
constexpr WideField kWides[] = {
    {"stake", &Tally::stake},
    {"won", &Tally::won},
    {"won_squares", &Tally::wonSq},
    {"base_line_won", &Tally::baseLineWon},
    {"base_scatter_won", &Tally::baseScatterWon},
    {"base_screen_bonus_won", &Tally::baseBonusWon},
    {"free_won", &Tally::freeWon},
    {"gamble_gain", &Tally::gambleGain},
    {"free_spins_squares", &Tally::freeSpinsSq},
    {"bonus_won", &Tally::bonusWon},
    {"bonus_won_squares", &Tally::bonusWonSq},
};

template <std::size_t N>
Json wideArray(const std::array<Wide, N>& a) {
    Json j = Json::array();
    for (Wide v : a) j.push_back(wideToString(v));
    return j;
}

template <std::size_t N>
std::array<Wide, N> wideArray(const Json& j, const char* name) {
    // The size must match exactly, so a file with another number of buckets is refused rather than
    // filled up or cut.
    if (!j.is_array() || j.size() != N) throw std::runtime_error(std::string(name) + " needs " + std::to_string(N) + " entries");
    std::array<Wide, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = wideFromString(j[i].get<std::string>());
    return a;
}

}  // namespace

void Tally::add(const Tally& o) {
    for (const auto& f : kCounts) this->*f.member += o.*f.member;
    for (const auto& f : kMaxima) this->*f.member = std::max(this->*f.member, o.*f.member);
    for (const auto& f : kWides) this->*f.member += o.*f.member;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        buckets[b] += o.buckets[b];
        bucketWon[b] += o.bucketWon[b];
    }
    // A tally built without a symbol count has empty line tables and grows to the other's size
    // here. If the other is the smaller one, the cells beyond it stay as they are.
    if (freeLineHits.size() < o.freeLineHits.size()) {
        freeLineHits.resize(o.freeLineHits.size(), 0);
        freeLinePays.resize(o.freeLinePays.size(), 0);
    }
    for (std::size_t i = 0; i < o.freeLineHits.size(); ++i) {
        freeLineHits[i] += o.freeLineHits[i];
        freeLinePays[i] += o.freeLinePays[i];
    }
    for (std::size_t i = 0; i < 5; ++i) {
        freeScatterHits[i] += o.freeScatterHits[i];
        freeScatterPays[i] += o.freeScatterPays[i];
    }
    // A tally without a round still has win -1 and is passed over. Ties are settled by session and
    // then spin, so the merge order does not affect the result.
    if (o.largest.win >= 0 && o.largest.beats(largest)) largest = o.largest;
}

Json Tally::toJson() const {
    // The ordered JSON type keeps insertion order, so the keys appear in the file in the order
    // they are set here.
    Json j;
    for (const auto& f : kCounts) j[f.name] = this->*f.member;
    for (const auto& f : kMaxima) j[f.name] = this->*f.member;
    for (const auto& f : kWides) j[f.name] = wideToString(this->*f.member);
    j["buckets"] = buckets;
    j["bucket_won"] = wideArray(bucketWon);
    j["free_line_hits"] = freeLineHits;
    Json pays = Json::array();
    for (Wide p : freeLinePays) pays.push_back(wideToString(p));
    j["free_line_pays"] = pays;
    j["free_scatter_hits"] = freeScatterHits;
    j["free_scatter_pays"] = wideArray(freeScatterPays);
    Json big;
    big["win"] = largest.win;
    big["session"] = largest.session;
    big["spin"] = largest.spin;
    big["free_spin"] = largest.freeSpin;
    big["screen"] = largest.screen;
    j["largest_round"] = big;
    Json s = Json::array();
    // Each point is a triple of spin, stake and won, which fromJson reads back by position.
    for (const auto& c : series) s.push_back(Json::array({c.spin, wideToString(c.stake), wideToString(c.won)}));
    j["series"] = s;
    return j;
}

Tally Tally::fromJson(const Json& j) {
    Tally t;
    try {
        for (const auto& f : kCounts) t.*f.member = j.at(f.name).get<std::int64_t>();
        for (const auto& f : kMaxima) t.*f.member = j.at(f.name).get<std::int64_t>();
        for (const auto& f : kWides) t.*f.member = wideFromString(j.at(f.name).get<std::string>());
        t.buckets = j.at("buckets").get<std::array<std::int64_t, kBuckets>>();
        t.bucketWon = wideArray<kBuckets>(j.at("bucket_won"), "bucket_won");
        t.freeLineHits = j.at("free_line_hits").get<std::vector<std::int64_t>>();
        t.freeLinePays.clear();
        for (const auto& p : j.at("free_line_pays")) t.freeLinePays.push_back(wideFromString(p.get<std::string>()));
        // add walks both tables by the number of hits, so unequal sizes would make it read past
        // the end of the pays.
        if (t.freeLinePays.size() != t.freeLineHits.size()) throw std::runtime_error("free line tables differ in size");
        t.freeScatterHits = j.at("free_scatter_hits").get<std::array<std::int64_t, 5>>();
        t.freeScatterPays = wideArray<5>(j.at("free_scatter_pays"), "free_scatter_pays");
        const auto& big = j.at("largest_round");
        t.largest.win = big.at("win").get<std::int64_t>();
        t.largest.session = big.at("session").get<std::int64_t>();
        t.largest.spin = big.at("spin").get<std::int64_t>();
        t.largest.freeSpin = big.at("free_spin").get<bool>();
        t.largest.screen = big.at("screen").get<std::vector<int>>();
        for (const auto& c : j.at("series")) {
            if (!c.is_array() || c.size() != 3) throw std::runtime_error("a series point needs its spin, stake and win");
            t.series.push_back({c[0].get<std::int64_t>(), wideFromString(c[1].get<std::string>()),
                                wideFromString(c[2].get<std::string>())});
        }
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and wrong types surface as the library's own exceptions and become the
        // promised runtime_error. Those thrown directly above are of another type and pass through
        // unchanged.
        throw std::runtime_error(std::string("malformed sums: ") + e.what());
    }
    return t;
}

}  // namespace vs::parsheet
