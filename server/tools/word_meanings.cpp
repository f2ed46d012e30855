// Share of a day's board words with a meaning: makes the boards of one language for every
// window of the current UTC day, as the server would, and asks WordNet for each distinct word
// the way "WordInfo" does. Prints the share and some of the words without one.
//   tavlo-server-word_meanings [LANGUAGE] [--wordnet DIR]
#include <cstdio>
#include <set>
#include <string>

#include "server/board/Lexicon.h"
#include "server/core/Clock.h"
#include "server/core/WindowSchedule.h"
#include "server/game/BoardBook.h"
#include "server/game/BoardMakerSource.h"
#include "server/words/WordNet.h"

int main(int argc, char** argv) {
  std::string language = "EN", folder = "/usr/share/wordnet";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--wordnet" && i + 1 < argc)
      folder = argv[++i];
    else
      language = argument;
  }
  server::WordNet wordNet(folder);
  if (!wordNet.available()) {
    std::fprintf(stderr, "no WordNet in %s\n", folder.c_str());
    return 1;
  }
  server::SystemClock clock;
  const double dayStart = static_cast<double>(static_cast<int64_t>(clock.nowSeconds()) / 86400 * 86400);
  const int64_t first = server::windows::indexAt(dayStart);
  const int64_t last = server::windows::indexAt(dayStart + 86400 - 1);
  server::BoardMakerSource boards;
  std::set<std::string> words, without;
  long boardWords = 0, boardWordsWithMeaning = 0;
  for (int64_t window = first; window <= last; ++window) {
    auto board = boards.make(language, server::BoardBook::seedFor(language, window));
    if (!board) {
      std::fprintf(stderr, "no board maker for %s\n", language.c_str());
      return 1;
    }
    for (const auto& word : board->words) {
      const bool known = !wordNet.meaningOf(word.text).empty();
      ++boardWords;
      boardWordsWithMeaning += known;
      words.insert(word.text);
      if (!known) without.insert(word.text);
    }
  }
  if (auto lexicon = server::Lexicon::forLanguage(language))
    std::printf("%s: %zu words in the dictionary\n", language.c_str(), lexicon->dictionary().size());
  std::printf("%s: %lld boards of the day, %ld words on them, %.1f %% with a meaning\n", language.c_str(),
              static_cast<long long>(last - first + 1), boardWords,
              100.0 * static_cast<double>(boardWordsWithMeaning) / static_cast<double>(boardWords));
  std::printf("%zu distinct words, %.1f %% with a meaning; some without:", words.size(),
              100.0 * static_cast<double>(words.size() - without.size()) / static_cast<double>(words.size()));
  int shown = 0;
  for (const auto& word : without) {
    if (shown++ == 60) break;
    std::printf(" %s", word.c_str());
  }
  std::printf("\n");
  return 0;
}
