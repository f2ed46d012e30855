/*
 * Fills games with simulated players. Enrolling creates their player records under fixed ids;
 * playing a board then draws, for each of them, the words found, derives scores and experience
 * from these and submits the result like a player's. The draws are seeded from the board and the
 * opponent's index. Enrolling has to come first, because a submission fails when its player has no
 * record.
 */
#include "server/game/PracticeOpponents.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "server/core/Json.h"
#include "server/game/BoardBook.h"
#include "server/game/MatchRules.h"

namespace server {

namespace {

const char* const kNames[] = {"ADA",   "BORIS", "CLARA", "DMITRI", "ELSA", "FARID", "GRETA", "HUGO",  "INGA",
                              "JONAS", "KEIKO", "LUCA",  "MIRA",   "NILS", "OLGA",  "PABLO", "QUINN", "ROSA",
                              "SVEN",  "TARA",  "UMAR",  "VERA",   "WALT", "XENIA", "YUSUF", "ZOE"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

// Chance that an average player finds a word of that many letters in one window.
double findChance(int letters) {
  // Indexed by the number of letters; words of fewer than three letters are never found.
  static const double chances[] = {0, 0, 0, 0.75, 0.65, 0.5, 0.35, 0.22, 0.14, 0.08};
  return letters < 10 ? chances[letters] : 0.05;
}

}  // namespace

PracticeOpponents::PracticeOpponents(Storage& storage, int count)
    : storage_(storage), count_(std::max(0, count)) {}

// Ids count from 1, so index 0 is "practice-1". They must stay the same between runs for enrol to
// recognize players it made earlier.
std::string PracticeOpponents::udidOf(int index) { return "practice-" + std::to_string(index + 1); }

// Players already in storage are skipped, so it can be called again. It stops at the first one
// that cannot be created, and a later call goes on from there.
bool PracticeOpponents::enrol(double now) {
  Periods periods = Periods::at(now);
  for (int i = 0; i < count_; ++i) {
    std::string udid = udidOf(i);
    if (storage_.findPlayer(udid, periods)) continue;
    NewPlayer p;
    p.udid = udid;
    // There are 26 names, so index 26 starts over as "ADA2".
    p.nick = kNames[i % kNameCount] + (i < kNameCount ? std::string() : std::to_string(i / kNameCount + 1));
    p.agent = "practice";
    p.version = "practice";
    p.simulated = true;
    p.rating = rules::kStartRating;
    p.inventory = R"({"0":1,"1":1})";
    if (!storage_.createPlayer(p)) return false;
    storage_.saveAvatar(udid, i % 12);
  }
  return true;
}

// The board must already be known to the board book that matches uses, or its results are turned
// down as an unknown game.
void PracticeOpponents::play(const PreparedBoard& board, MatchService& matches, double now) {
  const auto& facts = board.facts;
  if (facts.wordCount == 0) return;
  for (int i = 0; i < count_; ++i) {
    // Mixing in the index gives each opponent a different seed on the same board. Adding or moving
    // a draw below changes all that follow it.
    std::mt19937_64 random(BoardBook::seedFor(board.language, board.window) ^
                           (0x9E3779B97F4A7C15ull * (i + 1)));
    std::uniform_real_distribution<double> unit(0, 1);
    // Spreads skill from 0.35 to 1.241: index 0 gets 0.35 and index 1 gets 0.683. As 37 and 100
    // share no factor, the first hundred opponents all differ.
    double skill = 0.35 + 0.9 * static_cast<double>((i * 37) % 100) / 100.0;

    ResultBlock r;
    r.gameId = board.window;
    r.gameMode = 1 + static_cast<int64_t>(random() % 4);
    r.ssid = "practice";
    int found = 0;
    int classic = 0;
    bool foundLongest = false;
    for (const auto& word : board.board.words) {
      int letters = static_cast<int>(json::letterCount(word.text));
      // Index 0 finds a five-letter word with a chance of 0.5 * 0.35 = 0.175.
      if (unit(random) >= std::min(0.95, findChance(letters) * skill)) continue;
      ++found;
      classic += rules::classicPoints(letters);
      if (letters == facts.longestLetters) foundLongest = true;
      if (json::letterCount(r.longestWord) < static_cast<size_t>(letters)) r.longestWord = word.text;
    }
    r.classicScore = classic;
    r.rationalScore = found;
    // A found longest word gets a time from 8000 to 80000, always better than the 95000 that
    // stands for none.
    r.idealistScore = foundLongest ? std::round(1000.0 * (8.0 + 72.0 * unit(random))) : rules::kNoLongestWord;
    r.survivalScore = r.gameMode == 4 ? static_cast<int64_t>(random() % 4) : 0;
    double xp = classic;
    // Finding 20 of 80 words on a board with a maximum of 200 gives 50. In mode 3 a time of 19000
    // gives 160, and no longest word gives 0. Neither exceeds the board's maximum, so both stay
    // within xpCap.
    if (r.gameMode == 2) xp = static_cast<double>(found) / facts.wordCount * facts.maxClassic;
    if (r.gameMode == 3)
      xp = (rules::kNoLongestWord - r.idealistScore) / rules::kNoLongestWord * facts.maxClassic;
    r.xp = static_cast<int64_t>(xp);
    r.cds = std::to_string(found) + "|" + std::to_string(static_cast<int>(found * unit(random) * 0.3)) + "|" +
            std::to_string(static_cast<int>(found * unit(random)));
    // The practice flag lets the result in outside the game's submission window. The verdict is
    // not used, so one refused result does not keep the other opponents from playing.
    matches.submit(board.language, udidOf(i), r, now, true);
  }
}

}  // namespace server
