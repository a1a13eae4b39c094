// What a save costs the app thread, and how fast back-to-back saves reach the
// disk with the WAL journal and full sync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/core/CapturingLog.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/sqlite/SqliteStore.h"
#include "properties/PropertiesHolder.h"

namespace vs {
namespace {

// A 40-byte account record, as a long session writes it.
const std::string kRecord = "2147480000#1234567.25#1700000000#12345..";

// Runs the properties holder on a real SQLite store in a temporary directory. Results come back as
// READ_RESULT events while drainUntil turns the loop; the listener counts them and keeps the
// latest value, which is how the benchmarks learn that their saves are done.
class StoreRig {
public:
    StoreRig() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/vs-store-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        store_ = std::make_unique<SqliteStore>(loop_, &log_);
        Services s;
        s.loop = &loop_;
        s.log = &log_;
        s.store = store_.get();
        s.dataDir = dir_;
        Services::install(s);
        // Drops any holder left from before, so that the listener is added to a fresh instance.
        PropertiesHolder::resetInstance();
        PropertiesHolder::instance().addEventListener(PropertiesEvent::READ_RESULT,
                                                      [this](const PropertiesEvent& e) {
                                                          ++completions;
                                                          last = e.data->value;
                                                      });
        PropertiesHolder::instance().getValue("terminal_data");  // opens the database
        drainUntil(1);
        // The opening read counted as one completion; starting again from zero lets callers wait
        // for exactly the number of saves they make.
        completions = 0;
    }
    // The order matters: the holder goes first because its listener captures this rig, then the
    // store while its loop and log still exist, and the directory last. The error_code overload
    // keeps a failed removal from throwing out of the destructor.
    ~StoreRig() {
        PropertiesHolder::resetInstance();
        store_.reset();
        Services::uninstall();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool drainUntil(long n, int timeoutSeconds = 120) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (completions < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Sleeps only when the loop had nothing to run, so a backlog is worked off without
            // pauses.
            if (loop_.runOnce() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return true;
    }
    long completions = 0;
    std::optional<std::string> last;

private:
    std::string dir_;
    RealEventLoop loop_;
    CapturingLog log_;
    std::unique_ptr<SqliteStore> store_;
};

void BM_SetValueAppThreadCost(benchmark::State& state) {
    StoreRig rig;
    PropertiesHolder& holder = PropertiesHolder::instance();
    for (auto _ : state) holder.setValue("terminal_data", kRecord);
    // The timer has stopped: waiting for the disk is not the app thread's cost.
    if (!rig.drainUntil(static_cast<long>(state.iterations()))) state.SkipWithError("completions missing");
}
// A fixed count bounds the backlog that has to be drained after the timer stops.
BENCHMARK(BM_SetValueAppThreadCost)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_TenThousandBackToBackSaves(benchmark::State& state) {
    constexpr long kSaves = 10000;
    for (auto _ : state) {
        // Building and removing the rig falls within the library's time but outside start and
        // seconds, so the two counters describe the saves alone.
        StoreRig rig;
        PropertiesHolder& holder = PropertiesHolder::instance();
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < kSaves - 1; ++i) holder.setValue("terminal_data", kRecord);
        // Swaps the first five characters for five others: same length as the other saves, yet
        // recognisable as the final one.
        holder.setValue("terminal_data", "last#" + kRecord.substr(5));
        if (!rig.drainUntil(kSaves)) state.SkipWithError("completions missing");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["saves_per_s"] = kSaves / seconds;
        // If the saves took 2 seconds, this would be 0.2 ms and saves_per_s 5000.
        state.counters["ms_per_save"] = seconds * 1000 / kSaves;
        if (rig.last != "last#" + kRecord.substr(5)) state.SkipWithError("completion does not carry the last save");

        // The stored value, read back through the store.
        rig.completions = 0;
        holder.getValue("terminal_data");
        rig.drainUntil(1);
        if (rig.last != "last#" + kRecord.substr(5)) state.SkipWithError("the last save is not what is stored");
    }
}
BENCHMARK(BM_TenThousandBackToBackSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vs

BENCHMARK_MAIN();
