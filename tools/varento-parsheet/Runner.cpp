#include "Runner.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "SeriesSums.h"
#include "Simulation.h"

namespace vs::parsheet {

namespace {

// Hands out sessions in order with their streams: session k's stream is the
// seed's generator jumped k times.
class SessionDealer {
public:
    // Jumps over the sessions before `first`, so a job that starts at session 40 deals the same
    // stream for it as the whole run would.
    SessionDealer(std::uint64_t seed, std::int64_t first, std::int64_t last) : gen_(seed), next_(first), last_(last) {
        for (std::int64_t k = 0; k < first; ++k) gen_.jump();
    }
    // Index and stream are taken under one lock: split apart, two workers could pair a session
    // with another's stream.
    bool deal(std::int64_t& index, Xoshiro256StarStar& stream) {
        std::lock_guard<std::mutex> lock(m_);
        if (next_ >= last_) return false;
        index = next_++;
        stream = gen_;
        gen_.jump();
        return true;
    }

private:
    std::mutex m_;
    Xoshiro256StarStar gen_;
    std::int64_t next_, last_;
};

std::string duration(double s) {
    char buf[32];
    if (s < 0 || !std::isfinite(s)) return "?";
    const long long t = static_cast<long long>(s + 0.5);
    if (t >= 3600) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    else std::snprintf(buf, sizeof buf, "%lld:%02lld", t / 60, t % 60);
    return buf;
}

}  // namespace

Result runSessions(const RunPlan& run, const std::optional<JobPlan>& job, const RunControl& control, Speed& speed) {
    Result r;
    r.run = run;
    r.job = job;
    const JobPlan part = job.value_or(JobPlan{});
    const std::int64_t first = part.firstSession(run), last = part.lastSession(run);
    std::int64_t total = 0;
    for (std::int64_t k = first; k < last; ++k) total += run.sessionSpins(k);

    const GameEntry& game = *findShippedGame(run.game);
    Progress progress;
    // Built once for the run, each state the first time a session draws it.
    std::optional<ScreenTables> screens;
    if (run.stream == 2) screens.emplace(game.rules());
    SessionContext ctx{game, run, control.screenBonus, control.stop, &progress, screens ? &*screens : nullptr};
    SessionDealer dealer(run.seed, first, last);
    const int threads = static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(control.threads, last - first)));
    speed.threads = threads;
    // Each worker adds its sessions up as they end: the sums are integers and
    // the series is added up by position, so the order they end in changes
    // nothing, and the memory stays the same however many sessions there are.
    const int symbols = game.rules().tables().symbolCount();
    std::vector<Tally> sums(static_cast<std::size_t>(threads), Tally(symbols));
    std::vector<SeriesSums> series(static_cast<std::size_t>(threads), SeriesSums(run));
    std::atomic<int> running{threads};
    const auto start = std::chrono::steady_clock::now();
    auto work = [&](int w) {
        std::int64_t k = 0;
        Xoshiro256StarStar stream(0);
        Tally& mine = sums[static_cast<std::size_t>(w)];
        while (!(control.stop && control.stop->load()) && dealer.deal(k, stream)) {
            const Tally session = runSession(ctx, k, stream);
            mine.add(session);
            series[static_cast<std::size_t>(w)].addPart(k, k + 1, session);
        }
        --running;
    };
    std::vector<std::thread> workers;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Built for node without threads: the sessions run on this thread, dealt
    // as to one worker, so the sums are the same as with any number of them.
    speed.threads = 1;
    running = 1;
    work(0);
#else
    for (int w = 0; w < threads; ++w) workers.emplace_back(work, w);
#endif

    // Progress on stderr at most once a second while the workers run.
    const bool tty = isatty(STDERR_FILENO);
    auto lastReport = start;
    bool reported = false;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = std::chrono::steady_clock::now();
        if (control.quiet || now - lastReport < std::chrono::seconds(1)) continue;
        lastReport = now;
        const double secs = std::chrono::duration<double>(now - start).count();
        const double spins = static_cast<double>(progress.spins.load());
        const double rate = secs > 0 ? spins / secs : 0;
        const double stake = progress.stake.load();
        std::fprintf(stderr, "%s%.0f of %lld paid spins, %.2f M/s, %s left, return %.5f%s", tty ? "\r" : "", spins,
                     static_cast<long long>(total), rate / 1e6,
                     duration(rate > 0 ? (static_cast<double>(total) - spins) / rate : -1).c_str(),
                     stake > 0 ? progress.won.load() / stake : 0.0, tty ? "   " : "\n");
        std::fflush(stderr);
        reported = true;
    }
    for (auto& w : workers) w.join();
    if (reported && tty) std::fprintf(stderr, "\n");
    speed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    r.sums = Tally(symbols);
    SeriesSums all(run);
    for (int w = 0; w < threads; ++w) {
        r.sums.add(sums[static_cast<std::size_t>(w)]);
        all.add(series[static_cast<std::size_t>(w)]);
    }
    r.sums.series = all.points(first, last);
    r.partial = r.sums.paidSpins != total;
    return r;
}

}  // namespace vs::parsheet
