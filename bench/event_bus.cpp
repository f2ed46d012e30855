// Emitting one event to 1, 10 and 100 listeners, beside a plain std::function call
// (the floor: one indirect call per listener).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/events/Events.h"

namespace {

// Both benchmarks add 1 to a local sum once per listener and count iterations times listeners as
// items, so their items per second compare directly at the same argument.
void BM_EmitInt(benchmark::State& state) {
  const auto listeners = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<tavlo2::PerInstanceEvents>> owners;
  int sum = 0;
  for (std::size_t i = 0; i < listeners; ++i) {
    // Every listener gets an owner of its own: Arg(100) means 100 objects with one handler each,
    // not one object with 100.
    owners.push_back(std::make_unique<tavlo2::PerInstanceEvents>());
    owners.back()->on(tavlo2::ev::kBoardUpdate, [&sum](int value) { sum += value; });
  }
  for (auto _ : state) {
    tavlo2::emit(tavlo2::ev::kBoardUpdate, 1);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmitInt)->Arg(1)->Arg(10)->Arg(100);

void BM_BaselineFunctionCalls(benchmark::State& state) {
  const auto listeners = static_cast<std::size_t>(state.range(0));
  int sum = 0;
  std::vector<std::function<void(int)>> calls(listeners, [&sum](int value) { sum += value; });
  for (auto _ : state) {
    for (auto& call : calls) call(1);
    // Makes the compiler assume memory was touched, so additions to sum cannot be folded across
    // iterations.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
