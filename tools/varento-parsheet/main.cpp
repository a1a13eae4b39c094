// Par sheet of a slot game: simulates paid spins through the engine the app
// plays with (bet, outcome control, free games, take) and prints the figures,
// with the return computed exactly from the draw beside the simulated one.
//
//   varento-parsheet GAME SPINS [--seed N] [--threads T] [--pool unlimited|AMOUNT]
//                    [--bet B] [--json]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "slots/engine/ExactRtp.h"
#include "slots/engine/OutcomeControl.h"
#include "slots/engine/RandomContext.h"
#include "slots/games/GameCatalog.h"

namespace {

using namespace vs;

// The money side of one simulated machine. Credits are deep enough never to run out.
struct Ledger {
    std::int64_t _credits = std::numeric_limits<std::int64_t>::max() / 4;
    double maxWin = 20000;
    double percentage = 95;
    int denomination = 10;
    std::int64_t credits() const { return _credits; }
    void setCredits(std::int64_t v) { _credits = v; }
};

struct Options {
    std::string game;
    std::int64_t spins = 0;
    std::uint64_t seed = 1;
    int threads = 0;
    bool unlimitedPool = false;
    double pool = 20000;
    int bet = 1;
    bool json = false;
};

struct Tally {
    std::int64_t paidSpins = 0;
    std::int64_t allSpins = 0;
    std::int64_t stake = 0;  // display credits
    std::int64_t won = 0;    // display credits
    double sumSq = 0;        // of each round's win per stake
    std::int64_t hits = 0;
    std::int64_t forced = 0;
    std::int64_t triggers = 0;
    std::int64_t bonuses = 0;
    std::int64_t freeSpins = 0;
    std::int64_t fallbacks = 0;
    double maxRoundWinBets = 0;

    void add(const Tally& o) {
        paidSpins += o.paidSpins;
        allSpins += o.allSpins;
        stake += o.stake;
        won += o.won;
        sumSq += o.sumSq;
        hits += o.hits;
        forced += o.forced;
        triggers += o.triggers;
        bonuses += o.bonuses;
        freeSpins += o.freeSpins;
        fallbacks += o.fallbacks;
        maxRoundWinBets = std::max(maxRoundWinBets, o.maxRoundWinBets);
    }
};

Tally simulate(const GameEntry& game, const Options& opt, int threadIndex, std::int64_t spins) {
    const GameRules& rules = game.rules();
    SimRandomContext rng(opt.seed, static_cast<std::uint64_t>(threadIndex));
    auto record = game.makeProperties(nullptr, rng);
    record->setLines(rules.lineCount());
    record->betPerLine = opt.bet;
    Ledger ledger;
    ledger.maxWin = opt.unlimitedPool ? std::numeric_limits<double>::infinity() : opt.pool;
    Tally t;
    const std::int64_t stake = static_cast<std::int64_t>(record->betPerLine) * record->lines();
    for (std::int64_t i = 0; i < spins; ++i) {
        placeBet(ledger, *record);
        SpinOutcome out = getScrollingGameResult(rules, *record, ledger, rng);
        ++t.paidSpins;
        ++t.allSpins;
        t.forced += out.forcedNoWin;
        t.fallbacks += out.fallback;
        if (out.triggered) {
            ++t.triggers;
            ++t.bonuses;
        }
        while (record->freeSpinPending()) {
            rules.startFreeSpin(*record);
            out = getScrollingGameResult(rules, *record, ledger, rng);
            ++t.allSpins;
            ++t.freeSpins;
            t.fallbacks += out.fallback;
        }
        if (record->freeGames > 0) rules.endBonus(*record);
        const std::int64_t roundWin = record->paid();
        takeWin(ledger, *record);
        if (ledger._credits < std::numeric_limits<std::int64_t>::max() / 8)
            ledger._credits = std::numeric_limits<std::int64_t>::max() / 4;
        t.stake += stake;
        t.won += roundWin;
        const double x = static_cast<double>(roundWin) / static_cast<double>(stake);
        t.sumSq += x * x;
        t.hits += roundWin > 0;
        t.maxRoundWinBets = std::max(t.maxRoundWinBets, x);
    }
    return t;
}

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "%s\nusage: varento-parsheet GAME SPINS [--seed N] [--threads T] "
                 "[--pool unlimited|AMOUNT] [--bet B] [--json]\n  GAME: ",
                 why);
    for (const auto& g : gameCatalog()) std::fprintf(stderr, "%.*s ", static_cast<int>(g.key.size()), g.key.data());
    std::fprintf(stderr, "\n");
    std::exit(2);
}

bool parseInt(const char* s, std::int64_t& out) {
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (!end || *end != '\0' || end == s) return false;
    out = v;
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    if (argc < 3) usage("missing GAME or SPINS");
    o.game = argv[1];
    if (!parseInt(argv[2], o.spins) || o.spins <= 0) usage("SPINS must be a positive integer");
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        std::int64_t v = 0;
        if (a == "--json") o.json = true;
        else if (a == "--seed") {
            if (!parseInt(value(), v)) usage("--seed needs an integer");
            o.seed = static_cast<std::uint64_t>(v);
        } else if (a == "--threads") {
            if (!parseInt(value(), v) || v < 1 || v > 1024) usage("--threads needs 1 to 1024");
            o.threads = static_cast<int>(v);
        } else if (a == "--bet") {
            if (!parseInt(value(), v) || v < 1 || v > 1000000) usage("--bet needs a positive integer");
            o.bet = static_cast<int>(v);
        } else if (a == "--pool") {
            const std::string p = value();
            if (p == "unlimited") o.unlimitedPool = true;
            else {
                char* end = nullptr;
                o.pool = std::strtod(p.c_str(), &end);
                if (!end || *end != '\0' || p.empty() || !std::isfinite(o.pool)) usage("--pool needs unlimited or an amount");
            }
        } else usage(("unknown option " + a).c_str());
    }
    if (o.threads == 0) o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    const GameEntry* game = findGame(opt.game);
    if (!game) usage(("unknown game " + opt.game).c_str());

    const auto start = std::chrono::steady_clock::now();
    std::vector<Tally> tallies(static_cast<std::size_t>(opt.threads));
    std::vector<std::thread> workers;
    for (int i = 0; i < opt.threads; ++i) {
        const std::int64_t share = opt.spins / opt.threads + (i < opt.spins % opt.threads ? 1 : 0);
        workers.emplace_back([&, i, share] { tallies[static_cast<std::size_t>(i)] = simulate(*game, opt, i, share); });
    }
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Tally t;
    for (const auto& x : tallies) t.add(x);

    SimRandomContext exactRng(opt.seed, 0xE7AC7);
    const ExactFigures exact = computeExactRtp(game->rules(), [&] { return game->makeProperties(nullptr, exactRng); });

    const double n = static_cast<double>(t.paidSpins);
    const double rtp = static_cast<double>(t.won) / static_cast<double>(t.stake);
    const double var = std::max(0.0, t.sumSq / n - rtp * rtp);
    const double ci = 1.96 * std::sqrt(var / n);
    const double hit = static_cast<double>(t.hits) / n;
    const double forced = static_cast<double>(t.forced) / n;
    const double trig = static_cast<double>(t.triggers) / n;
    const double meanFree = t.bonuses ? static_cast<double>(t.freeSpins) / static_cast<double>(t.bonuses) : 0.0;
    const double fallback = static_cast<double>(t.fallbacks) / static_cast<double>(t.allSpins);
    const double rate = n / seconds;

    if (opt.json) {
        std::printf("{\"game\":\"%s\",\"spins\":%lld,\"rtp\":%.6f,\"rtp_ci95\":%.6f,\"hit_frequency\":%.6f,"
                    "\"forced_nowin_share\":%.6f,\"bonus_trigger_frequency\":%.6f,"
                    "\"mean_free_games_per_bonus\":%.4f,\"max_round_win_bets\":%.2f,\"fallback_share\":%.8f,"
                    "\"rtp_exact\":%.6f,\"spins_per_second\":%.0f}\n",
                    opt.game.c_str(), static_cast<long long>(t.paidSpins), rtp, ci, hit, forced, trig, meanFree,
                    t.maxRoundWinBets, fallback, exact.totalRtp, rate);
        return 0;
    }
    std::printf("game                      %s\n", opt.game.c_str());
    std::printf("paid spins                %lld  (%d threads, seed %llu, bet per line %d, %d lines)\n",
                static_cast<long long>(t.paidSpins), opt.threads, static_cast<unsigned long long>(opt.seed), opt.bet,
                game->rules().lineCount());
    if (opt.unlimitedPool) std::printf("pool                      unlimited\n");
    else std::printf("pool                      %.1f account units at start\n", opt.pool);
    std::printf("                          simulated        exact (no pool limit)\n");
    std::printf("RTP                       %.4f +- %.4f  %.4f\n", rtp, ci, exact.totalRtp);
    std::printf("base-game RTP                               %.4f\n", exact.baseRtp);
    std::printf("forced no-win share       %.4f           %.4f\n", forced, exact.forcedNoWinShare);
    std::printf("bonus trigger frequency   %.6f         %.6f\n", trig, exact.triggerChance);
    std::printf("mean free games / bonus   %.3f            %.3f\n", meanFree, exact.meanFreeGamesPerBonus);
    std::printf("hit frequency             %.4f\n", hit);
    std::printf("max round win (bets)      %.1f\n", t.maxRoundWinBets);
    std::printf("fallback share            %.8f\n", fallback);
    std::printf("spins per second          %.0f (%.0f per thread)\n", rate, rate / opt.threads);
    return 0;
}
