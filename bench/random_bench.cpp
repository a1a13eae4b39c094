// The pooled random source: one draw amortised over its refills of 100000.
#include <benchmark/benchmark.h>

#include "client/Common.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"

namespace vs {
namespace {

class RandomRig {
public:
    RandomRig() {
        Services s;
        s.random = &random_;
        Services::install(s);
        Common::reset();
    }
    ~RandomRig() {
        Services::uninstall();
        Common::reset();
    }

private:
    XoshiroRandom random_;
};

void BM_PooledRand(benchmark::State& state) {
    RandomRig rig;
    for (auto _ : state) benchmark::DoNotOptimize(Common::rand(false));
}
// Whole multiples of the pool, so that every refill is counted.
BENCHMARK(BM_PooledRand)->Iterations(100 * Common::kRandPoolSize);

void BM_DirectRand(benchmark::State& state) {
    RandomRig rig;
    for (auto _ : state) benchmark::DoNotOptimize(Common::rand(true));
}
BENCHMARK(BM_DirectRand);

void BM_Xoshiro(benchmark::State& state) {
    XoshiroRandom r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.nextDouble());
}
BENCHMARK(BM_Xoshiro);

}  // namespace
}  // namespace vs

BENCHMARK_MAIN();
