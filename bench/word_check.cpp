// The whole word check on a board of 400 words ("board-word" emitted, the match updated,
// "board-update" heard back), beside a bare std::map look-up of the same words (the floor:
// the word check is one such look-up plus the scoring and three to five event deliveries).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "ui/events/Events.h"

namespace {

constexpr int kWords = 400;

// 400 distinct words of 3 to 10 letters over a 16-letter alphabet.
std::vector<std::string> boardWords() {
  std::vector<std::string> words;
  for (int i = 0; i < kWords; ++i) {
    std::string text = {static_cast<char>('a' + i % 16), static_cast<char>('a' + (i / 16) % 16),
                        static_cast<char>('a' + i / 256)};
    text.append(static_cast<std::size_t>(i % 8), 'p');
    words.push_back(text);
  }
  return words;
}

void startMatch(const std::vector<std::string>& words) {
  std::string reply = R"({"nextGame":1e12,"gameID":1,"board":"abcdefghijklmnop","words":[)";
  for (int i = 0; i < kWords; ++i) {
    if (i > 0) reply += ',';
    reply += R"({"c":"","wt":1,"w":")" + words[static_cast<std::size_t>(i)] + R"(","s":)" +
             std::to_string(i % 10 == 0 ? 1 : 0) + R"(,"bs":2,"fs":1})";
  }
  reply += "]}";
  rapidjson::Document document;
  document.Parse(reply.c_str());
  QenJRGameInfo::ParseData(document);
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  manager->CreateGame();
}

void perWordCounter(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWords);
  state.counters["time_per_word"] =
      benchmark::Counter(kWords, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WordCheck(benchmark::State& state) {
  const std::vector<std::string> words = boardWords();
  startMatch(words);
  Game* game = GameManager::getInstance()->getGame();
  std::vector<std::pair<Word*, int32_t>> hiddenCodes;
  for (auto& [text, word] : game->words) hiddenCodes.emplace_back(word.get(), word->type);
  tavlo2::PerInstanceEvents screen;
  int correct = 0;
  screen.on(tavlo2::ev::kBoardUpdate, [&correct](int result) { correct += result == 1; });
  for (auto _ : state) {
    for (const std::string& word : words) tavlo2::emit(tavlo2::ev::kBoardWord, word);
    state.PauseTiming();
    // Hide the words again, so that every draw takes the full path of a correct word.
    for (auto& [word, code] : hiddenCodes) word->type = code;
    game->longestFound = false;
    game->foundBonusWords.clear();
    state.ResumeTiming();
  }
  if (correct != static_cast<int>(state.iterations()) * kWords) state.SkipWithError("a word was not found");
  perWordCounter(state);
}
BENCHMARK(BM_WordCheck);

void BM_BaselineMapLookup(benchmark::State& state) {
  const std::vector<std::string> words = boardWords();
  std::map<std::string, int> map;
  for (int i = 0; i < kWords; ++i) map[words[static_cast<std::size_t>(i)]] = i;
  long sum = 0;
  for (auto _ : state) {
    for (const std::string& word : words) {
      auto found = map.find(word);
      sum += found == map.end() ? 0 : found->second;
    }
    benchmark::DoNotOptimize(sum);
  }
  perWordCounter(state);
}
BENCHMARK(BM_BaselineMapLookup);

}  // namespace
