#include "Tally.h"

#include <algorithm>
#include <stdexcept>

namespace vs::parsheet {

int bucketOf(std::int64_t win, std::int64_t stake) {
    if (win <= 0) return 0;
    int b = 1;
    for (std::size_t i = 1; i < kBucketEdges.size(); ++i)
        if (static_cast<Wide>(win) >= static_cast<Wide>(kBucketEdges[i]) * stake) b = static_cast<int>(i) + 1;
    return b;
}

std::string bucketName(int bucket) {
    if (bucket == 0) return "0";
    if (bucket == 1) return "(0,1)";
    if (bucket == kBuckets - 1) return ">=" + std::to_string(kBucketEdges.back());
    return "[" + std::to_string(kBucketEdges[static_cast<std::size_t>(bucket - 1)]) + "," +
           std::to_string(kBucketEdges[static_cast<std::size_t>(bucket)]) + ")";
}

std::string wideToString(Wide v) {
    if (v == 0) return "0";
    const bool neg = v < 0;
    unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    std::string s;
    while (u) {
        s.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    if (neg) s.push_back('-');
    std::reverse(s.begin(), s.end());
    return s;
}

Wide wideFromString(const std::string& s) {
    if (s.empty() || s.size() > 40) throw std::runtime_error("bad number \"" + s + "\"");
    std::size_t i = 0;
    const bool neg = s[0] == '-';
    if (neg) ++i;
    if (i == s.size()) throw std::runtime_error("bad number \"" + s + "\"");
    Wide v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') throw std::runtime_error("bad number \"" + s + "\"");
        v = v * 10 + (s[i] - '0');
    }
    return neg ? -v : v;
}

void Tally::add(const Tally& o) {
    paidSpins += o.paidSpins;
    freeSpins += o.freeSpins;
    stake += o.stake;
    won += o.won;
    wonSq += o.wonSq;
    baseLineWon += o.baseLineWon;
    baseScatterWon += o.baseScatterWon;
    baseBonusWon += o.baseBonusWon;
    freeWon += o.freeWon;
    gambleGain += o.gambleGain;
    hits += o.hits;
    forced += o.forced;
    refusedPaid += o.refusedPaid;
    fallbackPaid += o.fallbackPaid;
    refusedFree += o.refusedFree;
    fallbackFree += o.fallbackFree;
    bonuses += o.bonuses;
    retriggers += o.retriggers;
    retriggeredBonuses += o.retriggeredBonuses;
    maxFreeSpins = std::max(maxFreeSpins, o.maxFreeSpins);
    freeSpinsSq += o.freeSpinsSq;
    bonusWon += o.bonusWon;
    bonusWonSq += o.bonusWonSq;
    maxBonusWin = std::max(maxBonusWin, o.maxBonusWin);
    gambleRounds += o.gambleRounds;
    gambleSteps += o.gambleSteps;
    gambleWon += o.gambleWon;
    gamblePoolLost += o.gamblePoolLost;
    for (int b = 0; b < kBuckets; ++b) buckets[static_cast<std::size_t>(b)] += o.buckets[static_cast<std::size_t>(b)];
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
    if (o.largest.win >= 0 && o.largest.beats(largest)) largest = o.largest;
    series.insert(series.end(), o.series.begin(), o.series.end());
}

void Tally::sortSeries() {
    std::sort(series.begin(), series.end(), [](const Checkpoint& a, const Checkpoint& b) {
        return a.session != b.session ? a.session < b.session : a.spins < b.spins;
    });
}

namespace {
// Integers that may outgrow a double's exact range travel as decimal text.
Json wide(Wide v) { return wideToString(v); }
Wide wideAt(const Json& j, const char* key) { return wideFromString(j.at(key).get<std::string>()); }
}  // namespace

Json Tally::toJson() const {
    Json j;
    j["paid_spins"] = paidSpins;
    j["free_spins"] = freeSpins;
    j["stake"] = wide(stake);
    j["won"] = wide(won);
    j["won_squares"] = wide(wonSq);
    j["base_line_won"] = wide(baseLineWon);
    j["base_scatter_won"] = wide(baseScatterWon);
    j["base_screen_bonus_won"] = wide(baseBonusWon);
    j["free_won"] = wide(freeWon);
    j["gamble_gain"] = wide(gambleGain);
    j["hits"] = hits;
    j["forced_nowin"] = forced;
    j["refused_paid"] = refusedPaid;
    j["fallback_paid"] = fallbackPaid;
    j["refused_free"] = refusedFree;
    j["fallback_free"] = fallbackFree;
    j["bonuses"] = bonuses;
    j["retriggers"] = retriggers;
    j["retriggered_bonuses"] = retriggeredBonuses;
    j["max_free_spins"] = maxFreeSpins;
    j["free_spins_squares"] = wide(freeSpinsSq);
    j["bonus_won"] = wide(bonusWon);
    j["bonus_won_squares"] = wide(bonusWonSq);
    j["max_bonus_win"] = maxBonusWin;
    j["gamble_rounds"] = gambleRounds;
    j["gamble_steps"] = gambleSteps;
    j["gamble_won"] = gambleWon;
    j["gamble_pool_lost"] = gamblePoolLost;
    j["buckets"] = buckets;
    j["free_line_hits"] = freeLineHits;
    Json pays = Json::array();
    for (Wide p : freeLinePays) pays.push_back(wide(p));
    j["free_line_pays"] = pays;
    j["free_scatter_hits"] = freeScatterHits;
    Json spays = Json::array();
    for (Wide p : freeScatterPays) spays.push_back(wide(p));
    j["free_scatter_pays"] = spays;
    Json big;
    big["win"] = largest.win;
    big["session"] = largest.session;
    big["spin"] = largest.spin;
    big["free_spin"] = largest.freeSpin;
    big["screen"] = largest.screen;
    j["largest_round"] = big;
    Json s = Json::array();
    for (const auto& c : series) s.push_back(Json::array({c.session, c.spins, c.stake, c.won}));
    j["series"] = s;
    return j;
}

Tally Tally::fromJson(const Json& j) {
    Tally t;
    try {
        t.paidSpins = j.at("paid_spins").get<std::int64_t>();
        t.freeSpins = j.at("free_spins").get<std::int64_t>();
        t.stake = wideAt(j, "stake");
        t.won = wideAt(j, "won");
        t.wonSq = wideAt(j, "won_squares");
        t.baseLineWon = wideAt(j, "base_line_won");
        t.baseScatterWon = wideAt(j, "base_scatter_won");
        t.baseBonusWon = wideAt(j, "base_screen_bonus_won");
        t.freeWon = wideAt(j, "free_won");
        t.gambleGain = wideAt(j, "gamble_gain");
        t.hits = j.at("hits").get<std::int64_t>();
        t.forced = j.at("forced_nowin").get<std::int64_t>();
        t.refusedPaid = j.at("refused_paid").get<std::int64_t>();
        t.fallbackPaid = j.at("fallback_paid").get<std::int64_t>();
        t.refusedFree = j.at("refused_free").get<std::int64_t>();
        t.fallbackFree = j.at("fallback_free").get<std::int64_t>();
        t.bonuses = j.at("bonuses").get<std::int64_t>();
        t.retriggers = j.at("retriggers").get<std::int64_t>();
        t.retriggeredBonuses = j.at("retriggered_bonuses").get<std::int64_t>();
        t.maxFreeSpins = j.at("max_free_spins").get<std::int64_t>();
        t.freeSpinsSq = wideAt(j, "free_spins_squares");
        t.bonusWon = wideAt(j, "bonus_won");
        t.bonusWonSq = wideAt(j, "bonus_won_squares");
        t.maxBonusWin = j.at("max_bonus_win").get<std::int64_t>();
        t.gambleRounds = j.at("gamble_rounds").get<std::int64_t>();
        t.gambleSteps = j.at("gamble_steps").get<std::int64_t>();
        t.gambleWon = j.at("gamble_won").get<std::int64_t>();
        t.gamblePoolLost = j.at("gamble_pool_lost").get<std::int64_t>();
        t.buckets = j.at("buckets").get<std::array<std::int64_t, kBuckets>>();
        t.freeLineHits = j.at("free_line_hits").get<std::vector<std::int64_t>>();
        t.freeLinePays.clear();
        for (const auto& p : j.at("free_line_pays")) t.freeLinePays.push_back(wideFromString(p.get<std::string>()));
        if (t.freeLinePays.size() != t.freeLineHits.size()) throw std::runtime_error("free line tables differ in size");
        t.freeScatterHits = j.at("free_scatter_hits").get<std::array<std::int64_t, 5>>();
        const auto& sp = j.at("free_scatter_pays");
        if (sp.size() != 5) throw std::runtime_error("free_scatter_pays needs 5 entries");
        for (std::size_t i = 0; i < 5; ++i) t.freeScatterPays[i] = wideFromString(sp[i].get<std::string>());
        const auto& big = j.at("largest_round");
        t.largest.win = big.at("win").get<std::int64_t>();
        t.largest.session = big.at("session").get<std::int64_t>();
        t.largest.spin = big.at("spin").get<std::int64_t>();
        t.largest.freeSpin = big.at("free_spin").get<bool>();
        t.largest.screen = big.at("screen").get<std::vector<int>>();
        for (const auto& c : j.at("series")) {
            if (c.size() != 4) throw std::runtime_error("a series point needs 4 numbers");
            t.series.push_back({c[0].get<std::int64_t>(), c[1].get<std::int64_t>(), c[2].get<std::int64_t>(), c[3].get<std::int64_t>()});
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("malformed sums: ") + e.what());
    }
    return t;
}

}  // namespace vs::parsheet
