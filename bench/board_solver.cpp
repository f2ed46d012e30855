// Boards solved per second with the full English list: the trie solver beside the naive
// solver (each dictionary word looked for by a path search) on the same boards, one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "server/board/BoardSolver.h"
#include "server/board/LetterDraw.h"
#include "server/board/Lexicon.h"
#include "server/board/NaiveBoardSolver.h"

namespace {

// Boards drawn the way the server draws them: by the dictionary's letter frequencies.
const std::vector<server::BoardLetters>& boards(const server::Lexicon& lexicon) {
  static const std::vector<server::BoardLetters> drawn = [&lexicon] {
    const server::LetterDraw draw(lexicon.dictionary().letterCounts());
    std::mt19937_64 random(2024);
    std::vector<server::BoardLetters> result(1024);
    for (auto& board : result) {
      for (auto& letter : board) letter = draw.draw(random);
    }
    return result;
  }();
  return drawn;
}

void BM_TrieSolver(benchmark::State& state) {
  const auto lexicon = server::Lexicon::forLanguage("EN");
  if (!lexicon) return state.SkipWithError("no English word list on this machine");
  const auto& set = boards(*lexicon);
  server::BoardSolver solver(lexicon->trie());
  std::size_t next = 0;
  std::size_t words = 0;
  for (auto _ : state) {
    words += solver.solve(set[next]).size();
    next = (next + 1) % set.size();
  }
  benchmark::DoNotOptimize(words);
  state.SetItemsProcessed(state.iterations());
  state.counters["words/board"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrieSolver);

void BM_NaiveSolver(benchmark::State& state) {
  const auto lexicon = server::Lexicon::forLanguage("EN");
  if (!lexicon) return state.SkipWithError("no English word list on this machine");
  const auto& set = boards(*lexicon);
  const server::NaiveBoardSolver solver(lexicon->dictionary());
  std::size_t next = 0;
  std::size_t words = 0;
  for (auto _ : state) {
    words += solver.solve(set[next]).size();
    next = (next + 1) % set.size();
  }
  benchmark::DoNotOptimize(words);
  state.SetItemsProcessed(state.iterations());
  state.counters["words/board"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NaiveSolver)->MinTime(2.0);

// Keeps each run's boards per second so that the ratio can be printed after the table.
class RateKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const auto rate = run.counters.find("items_per_second");
      if (rate != run.counters.end()) rates[run.benchmark_name()] = rate->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Names may carry arguments ("BM_NaiveSolver/min_time:2.000"): matched by their start.
  const auto rateOf = [&reporter](const std::string& name) {
    for (const auto& [run, rate] : reporter.rates) {
      if (run.rfind(name, 0) == 0) return rate;
    }
    return 0.0;
  };
  const double trie = rateOf("BM_TrieSolver");
  const double naive = rateOf("BM_NaiveSolver");
  if (trie > 0 && naive > 0) {
    std::printf("trie solver %.0f boards/s, naive solver %.0f boards/s: %.0fx\n", trie, naive, trie / naive);
  }
  return 0;
}
