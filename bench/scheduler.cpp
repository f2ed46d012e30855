// One scheduler frame with 1,000 jobs, beside calling 1,000 std::function objects
// directly (the floor: one indirect call per job).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scheduler.h"

namespace {

constexpr int kJobs = 1000;

// Every job is due every frame (interval 0), so each frame calls all of them.
void BM_SchedulerFrameEveryFrameJobs(benchmark::State& state) {
  engine::Scheduler scheduler;
  std::vector<int> targets(kJobs);
  long sum = 0;
  for (int i = 0; i < kJobs; ++i) {
    scheduler.schedule([&sum](float) { ++sum; }, &targets[i], 0.0f, false, "tick");
  }
  for (auto _ : state) {
    scheduler.update(1.0f / 30);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_SchedulerFrameEveryFrameJobs);

// Timers of 0.1 s at 30 frames per second: most frames only count time.
void BM_SchedulerFrameTimedJobs(benchmark::State& state) {
  engine::Scheduler scheduler;
  std::vector<int> targets(kJobs);
  long sum = 0;
  for (int i = 0; i < kJobs; ++i) {
    scheduler.schedule([&sum](float) { ++sum; }, &targets[i], 0.1f, false, "tick");
  }
  for (auto _ : state) {
    scheduler.update(1.0f / 30);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_SchedulerFrameTimedJobs);

void BM_BaselineThousandFunctionCalls(benchmark::State& state) {
  long sum = 0;
  std::vector<std::function<void(float)>> calls(kJobs, [&sum](float) { ++sum; });
  for (auto _ : state) {
    for (auto& call : calls) call(1.0f / 30);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_BaselineThousandFunctionCalls);

}  // namespace
