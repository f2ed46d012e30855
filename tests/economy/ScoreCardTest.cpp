/*
 * Checks the score card as a JSON document and the rules by which ScoreCardManager updates it.
 * Rule tests install a user with a card, play a match through GameManager, set scores on it, run
 * one Process step and read the card back. The tests of the whole update let a result list arrive
 * instead, which runs the steps in order, saves the card to a local server and then tells the
 * listeners. Installing a user replaces the card, so that comes before the match, and the match
 * before the result list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/ScoreCard.h"
#include "economy/ScoreCardManager.h"
#include "engine/HttpClient.h"
#include "match/GameManager.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRResultList.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/events/Events.h"

namespace economy_test {
namespace {

// The parsed document ends with this statement, so the card has to keep its own copy of the
// values.
engine::RefPtr<ScoreCard> cardOf(const char* json) {
  return engine::RefPtr<ScoreCard>::adopt(ScoreCard::Create(parse(json)));
}

// Reading is not free of side effects: a missing key, or one of the wrong type, is written into
// the card with the default value. A write may also change a key's type, as with sTotal, which
// goes from 3 to "three".
TEST(ScoreCardDocument, ReadingAMissingKeyAddsItAndWritingReplacesWithoutDuplicates) {
  auto card = cardOf(R"({"sTotal":3,"sBestLongestWord":"KALEM","sClassic":"x","sRankFirst":null})");
  EXPECT_EQ(card->GetDouble("sTotal"), 3.0);
  EXPECT_EQ(card->GetDouble("sXpTotal"), 0.0);  // added as the integer 0
  EXPECT_EQ(card->GetDouble("sClassic"), 0.0);  // a text is no number: replaced
  EXPECT_EQ(card->GetString("sBestLongestWord"), "KALEM");
  EXPECT_EQ(card->GetString("sRankFirst"), "");  // null is no text: replaced
  EXPECT_EQ(card->GetString("sNewWord"), "");
  card->SetString("sBestLongestWord", "KALEMLER");
  card->SetString("sTotal", "three");
  card->SetDouble("sXpTotal", 120);
  card->SetDouble("sBonusRatio", 66.5);
  // The four keys of the source text keep their places even when replaced. The others follow in
  // the order of their first use: sXpTotal by a read, sNewWord by a read, then sBonusRatio by a
  // write.
  EXPECT_EQ(
      card->GetScoreCardString(),
      R"({"sTotal":"three","sBestLongestWord":"KALEMLER","sClassic":0,"sRankFirst":"","sXpTotal":120.0,)"
      R"("sNewWord":"","sBonusRatio":66.5})");
  EXPECT_EQ(card->lastText(), card->GetScoreCardString());
}

// JSON has no notation for these numbers. The write is dropped: an existing key keeps its value, 4
// here, and a missing key is not added.
TEST(ScoreCardDocument, NumbersThatJsonCannotHoldAreNotStored) {
  auto card = cardOf(R"({"sBestRating":4})");
  for (double bad :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    card->SetDouble("sBestRating", bad);
    card->SetDouble("sBonusRatio", bad);
  }
  EXPECT_EQ(card->GetScoreCardString(), R"({"sBestRating":4})");
}

// The empty card is a working one: a value can be written to it straight away.
TEST(ScoreCardDocument, SomethingOtherThanAnObjectGivesAnEmptyCard) {
  for (const char* json : {"null", "[1]", "7", "\"card\""}) {
    auto card = cardOf(json);
    EXPECT_EQ(card->GetScoreCardString(), "{}") << json;
    card->SetDouble("sTotal", 1);
    EXPECT_EQ(card->GetScoreCardString(), R"({"sTotal":1.0})") << json;
  }
}

// One word of a board's word list.
struct BoardWord {
  std::string text;
  int type = -1;  // set before play when not -1 (bonus words are chosen during play)
  int bonusStars = 0;
  bool found = false;
};

class ScoreCardRules : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // An accepted update sends a ScoreCardSave, so the requests have to go to this test's server.
    QenNJRequestManager::setServerBaseUrl(server.baseUrl());
    installUser(R"({"rating":"0","XP":0,"scoreCard":{}})");
  }
  // Looked up anew at each call, because installUser() brings a record with another card.
  ScoreCard* card() const { return QenJRUserInfo::getLastData()->getScoreCard(); }
  ScoreCardManager* manager = ScoreCardManager::getInstance();

  // Starts a match of `mode` on `words` and finds the ones marked found, in order.
  Game* play(const std::vector<BoardWord>& words, gameType mode = gameType::Classic) {
    std::string list;
    for (const BoardWord& word : words) {
      if (!list.empty()) list += ',';
      list += R"({"c":"","wt":1,"w":")" + word.text + R"(","s":0,"bs":)" + std::to_string(word.bonusStars) +
              R"(,"fs":1})";
    }
    // The match is created from the last game info, so this comes before CreateGame(). The same
    // sixteen letters serve every match: words are reported as found by their text and need not be
    // traceable on the board.
    QenJRGameInfo::ParseData(
        parse(R"({"nextGame":1000,"gameID":3,"board":"abcdefghijklmnop","words":[)" + list + "]}"));
    GameManager* games = GameManager::getInstance();
    games->setPlayerType(playerType::Online);
    games->setGameType(mode);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_TRUE(games->CreateGame());
    Game* game = games->getGame();
    // Types are set in a loop of their own, so that every word has its type before the first find
    // is announced.
    for (const BoardWord& word : words) {
      if (word.type >= 0) game->findWord(word.text)->type = word.type;
    }
    for (const BoardWord& word : words) {
      if (word.found) tavlo2::emit(tavlo2::ev::kBoardWord, word.text);
    }
    // This is the manager's current match; set its scores before the next play() creates another.
    return game;
  }
  // A result list in which the player is `rank` (counted from 1; 0: no "myStats") of `total`.
  void installResult(int rank, int total, const std::string& rating = "") {
    // The list counts ranks from zero, so rank 1 is sent as 0. A rating is written only together
    // with a rank, inside "myStats": installResult(1, 50, "4.25") gives a rank of 0 and the rating
    // "4.25".
    std::string mine = rank > 0 ? R"(,"myStats":{"rank":)" + std::to_string(rank - 1) : std::string();
    if (rank > 0 && !rating.empty()) mine += R"(,"rating":")" + rating + '"';
    if (rank > 0) mine += '}';
    QenJRResultList::ParseData(parse(R"({"results":[],"friends":[],"stats":{"totalPlayers":)" +
                                     std::to_string(total) + '}' + mine + '}'));
  }
  // Reading a missing key adds it to the card as 0. Compare the card's whole text before calling
  // this for keys that may be absent.
  double value(const char* key) const { return card()->GetDouble(key); }

  // Every save of these tests goes here.
  LoopbackServer server;
};

// Length decides first: "kalemlik" wins although it was found at 90000 against 5000. Between equal
// lengths the lower find value wins, so 3000 replaces 5000 and 6000 does not. Words of two letters
// leave the card without a longest word.
TEST_F(ScoreCardRules, TheLongestWordIsKeptByLettersThenByTheEarlierFind) {
  struct Case {
    const char* card;
    std::string found;
    float idealist;
    std::string word;  // afterwards
    double find;
  } cases[] = {
      {"{}", "kalem", 3000, "kalem", 3000},
      {"{}", "ev", 3000, "", 0},  // two letters are not a longest word
      {R"({"sBestLongestWord":"kitap","sBestLongestWordFind":5000})", "kalem", 3000, "kalem", 3000},
      {R"({"sBestLongestWord":"kitap","sBestLongestWordFind":5000})", "kalem", 6000, "kitap", 5000},
      {R"({"sBestLongestWord":"kitap","sBestLongestWordFind":5000})", "kalemlik", 90000, "kalemlik", 90000},
      {R"({"sBestLongestWord":"kitaplar","sBestLongestWordFind":5000})", "kalem", 1000, "kitaplar", 5000},
      // letters, not bytes: four letters in six bytes lose to five
      {R"({"sBestLongestWord":"a\u011fa\u00e7","sBestLongestWordFind":1000})", "kalem", 2000, "kalem", 2000},
      {R"({"sBestLongestWord":"\u00e7i\u00e7ek","sBestLongestWordFind":1000})", "kalem", 2000,
       "\u00e7i\u00e7ek", 1000},
  };
  for (const Case& c : cases) {
    // A new user for each case, so that the word kept by one case cannot compete in the next.
    installUser(std::string(R"({"scoreCard":)") + c.card + "}");
    Game* game = play({{c.found, -1, 0, true}});
    // The find value stored with the word is the match's idealistScore at the time of the step, so
    // it is set here, after play() and before ProcessLongest().
    game->idealistScore = c.idealist;
    manager->ProcessLongest();
    EXPECT_EQ(card()->GetString("sBestLongestWord"), c.word) << c.card << " + " << c.found;
    EXPECT_EQ(value("sBestLongestWordFind"), c.find) << c.card << " + " << c.found;
  }
}

// 2500 beats 4000, so "kalem" replaces "kitap". The third match ties at 2500, and a tie does not
// replace the word. This goes through ProcessWords(), which includes the longest-word step.
TEST_F(ScoreCardRules, OfTwoEquallyLongWordsInSuccessiveMatchesTheEarlierFoundStays) {
  Game* first = play({{"kitap", -1, 0, true}});
  first->idealistScore = 4000;
  manager->ProcessWords();
  Game* second = play({{"kalem", -1, 0, true}});
  second->idealistScore = 2500;
  manager->ProcessWords();
  Game* third = play({{"defne", -1, 0, true}});
  third->idealistScore = 2500;  // no lower: the card keeps the earlier one
  manager->ProcessWords();
  EXPECT_EQ(card()->GetString("sBestLongestWord"), "kalem");
  EXPECT_EQ(value("sBestLongestWordFind"), 2500);
}

// One word feeds three groups: longest word, bonus figures and letter counts. The whole text is
// compared, so a key counted twice or added by mistake would show. The find value is the match's
// own, as no score is set here.
TEST_F(ScoreCardRules, AFoundThreeLetterBonusWordCountsOnceEverywhere) {
  play({{"abc", WordType::HiddenBonus, 2, true}});
  manager->ProcessWords();
  EXPECT_EQ(
      card()->GetScoreCardString(),
      R"({"sBestLongestWord":"abc","sBestLongestWordFind":95000.0,"sBonusAttempt":1.0,"sBonusSuccess":1.0,)"
      R"("sBonusRatio":100.0,"sBonusStars":2.0,"s3Letter":1.0,"sLetter":1.0})");
}

// Trace of the bonus words in key order: "kalem" is found, 1 of 1, ratio 100; "kedi" is missed, 1
// of 2, ratio untouched; "uzunkelimeler" is found, 2 of 3, ratio 66.7. The stars are 2 + 4. The
// word order in the list therefore matters for the ratio if a miss comes last.
TEST_F(ScoreCardRules, BonusWordsAndWordCountsCoverEveryWordOfTheMatchInKeyOrder) {
  play({
      {"abc", -1, 0, true},
      {"abcdefghij", -1, 0, true},
      {"elma", -1, 0, false},
      {"ev", -1, 0, true},
      {"kalem", WordType::HiddenBonus, 2, true},
      {"kedi", WordType::HiddenBonus, 5, false},
      {"uzunkelimeler", WordType::HiddenLongestBonus, 4, true},
  });
  manager->ProcessWords();
  EXPECT_EQ(value("sBonusAttempt"), 3);
  EXPECT_EQ(value("sBonusSuccess"), 2);
  // Set at each success from the counts so far: last at the third attempt.
  EXPECT_DOUBLE_EQ(value("sBonusRatio"), 2.0 / 3.0 * 100);
  EXPECT_EQ(value("sBonusStars"), 6);  // the missed word's stars are not earned
  EXPECT_EQ(value("s3Letter"), 1);
  EXPECT_EQ(value("s4Letter"), 0);  // only "elma" and "kedi", neither found
  EXPECT_EQ(value("s5Letter"), 1);
  EXPECT_EQ(value("s10Letter"), 1);
  EXPECT_EQ(value("sLetter"), 5);  // the two- and thirteen-letter finds count here only
  EXPECT_EQ(card()->GetString("sBestLongestWord"), "uzunkelimeler");

  // A second match adds to the first.
  play({{"kalem", WordType::HiddenBonus, 3, false}, {"abc", -1, 0, true}});
  manager->ProcessWords();
  EXPECT_EQ(value("sBonusAttempt"), 4);
  EXPECT_EQ(value("sBonusSuccess"), 2);
  // Counts now stand at 2 of 4, but the ratio is not brought down to 50, because it is written at
  // a success only.
  EXPECT_DOUBLE_EQ(value("sBonusRatio"), 2.0 / 3.0 * 100);  // a miss sets no ratio
  EXPECT_EQ(value("s3Letter"), 2);
  EXPECT_EQ(value("sLetter"), 6);
}

// The ratio is score by maximum: 60 of 120 ties with 50 of 100, and the tie goes to the greater
// maximum. A stored maximum of 0 loses to 1 of 100, and a match with maximum 0 changes nothing,
// which keeps a division by zero out of the comparison.
TEST_F(ScoreCardRules, TheBestScoreIsTheBestRatioThenTheGreaterMaximum) {
  struct Case {
    const char* card;
    float xp, maximum;
    double score, scoreMaximum;  // afterwards
  } cases[] = {
      {"{}", 60, 120, 60, 120},
      {R"({"sBestScore":50,"sBestScoreMaxScore":100})", 60, 120, 60, 120},  // same ratio, more at stake
      {R"({"sBestScore":60,"sBestScoreMaxScore":120})", 50, 100, 60, 120},  // same ratio, less at stake
      {R"({"sBestScore":50,"sBestScoreMaxScore":100})", 40, 100, 50, 100},
      {R"({"sBestScore":50,"sBestScoreMaxScore":100})", 80, 100, 80, 100},
      {R"({"sBestScore":10,"sBestScoreMaxScore":0})", 1, 100, 1, 100},   // a stored maximum of 0 is no ratio
      {R"({"sBestScore":50,"sBestScoreMaxScore":100})", 0, 0, 50, 100},  // nothing to score: nothing stored
      {"{}", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    installUser(std::string(R"({"scoreCard":)") + c.card + "}");
    Game* game = play({});
    game->classicScore = c.xp;
    game->maxClassicScore = c.maximum;
    manager->ProcessBestScore();
    EXPECT_EQ(value("sBestScore"), c.score) << c.card << " + " << c.xp << "/" << c.maximum;
    EXPECT_EQ(value("sBestScoreMaxScore"), c.scoreMaximum) << c.card << " + " << c.xp << "/" << c.maximum;
    // No case, including those with a maximum of 0, may leave a null in the saved text.
    EXPECT_EQ(card()->GetScoreCardString().find("null"), std::string::npos);
  }
}

// The three counters are independent. 11 of 200 is within the best tenth but not the first ten; 1
// of 5 is first, yet stands for a fifth of the players, so the tenth is not counted. 10 of 101 is
// just under a tenth, 11 of 100 just over.
TEST_F(ScoreCardRules, RanksCountFirstTopTenAndTheBestTenth) {
  struct Case {
    int rank, total;
    double first, firstTen, tenth;
  } cases[] = {
      {1, 50, 1, 1, 1}, {11, 200, 0, 0, 1}, {11, 100, 0, 0, 0}, {5, 30, 0, 1, 0}, {10, 101, 0, 1, 1},
      {1, 5, 1, 1, 0},  {2, 5, 0, 1, 0},    {1, 0, 1, 1, 0},  // no players counted: no tenth
      {0, 50, 0, 0, 0},                                       // no rank of the player's own: counted nowhere
  };
  for (const Case& c : cases) {
    installUser(R"({"scoreCard":{}})");
    installResult(c.rank, c.total);
    manager->ProcessRank();
    EXPECT_EQ(value("sRankFirst"), c.first) << c.rank << " of " << c.total;
    EXPECT_EQ(value("sRankFirstTen"), c.firstTen) << c.rank << " of " << c.total;
    EXPECT_EQ(value("sRankFirstTenPercent"), c.tenth) << c.rank << " of " << c.total;
  }
}

// The measure is total divided by rank, and a new result has to be strictly greater: 80 by 4
// equals the stored 40 by 2 and is ignored. Rank and player count are stored as a pair, so they
// stay from the same match.
TEST_F(ScoreCardRules, TheBestRankIsTheBestShareOfPlayersBehind) {
  struct Step {
    int rank, total;
    double bestRank, bestPlayers;  // afterwards
  } steps[] = {
      {5, 50, 5, 50},  // 10 players per rank
      {3, 20, 5, 50},  // 6.7: worse
      {2, 40, 2, 40},  // 20: better
      {4, 80, 2, 40},  // 20 again: not better
      {1, 0, 2, 40},   // nobody ranked: no share
      {0, 90, 2, 40},  // no rank of the player's own
  };
  for (const Step& step : steps) {
    // No user is installed between the steps, so each result is judged against the best left by
    // the earlier ones.
    installResult(step.rank, step.total);
    manager->ProcessBestRank();
    EXPECT_EQ(value("sBestRank"), step.bestRank) << step.rank << " of " << step.total;
    EXPECT_EQ(value("sBestRankPlayer"), step.bestPlayers) << step.rank << " of " << step.total;
  }
}

// The steps share one card. The rating is text: leading spaces are skipped and what follows the
// number is ignored, so "12abc" counts as 12. Text without a number, a lower rating and values
// that are not finite, such as "1e400", which exceeds a double, leave the best as it was.
TEST_F(ScoreCardRules, TheBestRatingIsTheHighestLeadingNumberSeen) {
  struct Step {
    const char* rating;
    double best;  // afterwards
  } steps[] = {
      {"1.234", 1.234}, {"abc", 1.234}, {"12abc", 12}, {"7", 12},   {"", 12},
      {"nan", 12},      {"inf", 12},    {"1e400", 12}, {"-50", 12}, {"  13.5 points", 13.5},
  };
  for (const Step& step : steps) {
    QenJRUserInfo::getLastData()->rating = step.rating;
    manager->ProcessRating();
    EXPECT_EQ(value("sBestRating"), step.best) << step.rating;
  }
  // A NaN or infinity in the card would make its text unreadable as JSON.
  EXPECT_FALSE(parse(card()->GetScoreCardString()).HasParseError());
}

// The average is the experience total over the games played: (120 + 60 + 0) / 3 = 60. A match
// worth 0 still counts as a game and lowers it.
TEST_F(ScoreCardRules, GamesAreCountedByModeWithTheAverageXP) {
  struct Step {
    gameType mode;
    float xp;
  } steps[] = {{gameType::Classic, 120}, {gameType::Survival, 60}, {gameType::Classic, 0}};
  for (const Step& step : steps) {
    Game* game = play({}, step.mode);
    game->classicScore = step.xp;
    manager->ProcessGame();
    // The text is compared after the first match, before a value() call can add keys to it. `step`
    // is a reference, so its address identifies the first element.
    if (&step == &steps[0]) {
      EXPECT_EQ(card()->GetScoreCardString(),
                R"({"sClassic":1.0,"sTotal":1.0,"sXpTotal":120.0,"sComplatePercent":120.0})");
    }
  }
  EXPECT_EQ(value("sClassic"), 2);
  EXPECT_EQ(value("sSurvival"), 1);
  EXPECT_EQ(value("sRational"), 0);
  EXPECT_EQ(value("sTotal"), 3);
  EXPECT_EQ(value("sXpTotal"), 180);
  EXPECT_EQ(value("sComplatePercent"), 60);
}

// SetTime() neither changes a time already on the card nor adds a missing one.
TEST_F(ScoreCardRules, TheTimesOfTheBestsAreLeftToTheServer) {
  installUser(R"({"scoreCard":{"sBestRankTime":"2024-01-02"}})");
  manager->SetTime("sBestRankTime");
  manager->SetTime("sBestScoreTime");
  EXPECT_EQ(card()->GetScoreCardString(), R"({"sBestRankTime":"2024-01-02"})");
}

using ScoreCardAfterMatch = ScoreCardRules;

// sTotal starts at 4, so the match makes it 5, while sXpTotal holds this match's 7 alone: the
// average becomes 7 / 5 = 1.4. The best rating is 4.25 from the result list, not the 3.5 of the
// user record.
TEST_F(ScoreCardAfterMatch, TheResultListUpdatesTheCardInOrderAndSavesIt) {
  installUser(R"({"rating":"3.5","XP":0,"scoreCard":{"sTotal":4}})");
  play({{"kalem", WordType::HiddenBonus, 2, true}, {"ev", -1, 0, true}, {"kitap", -1, 0, false}});
  int heard = 0;
  tavlo2::PerInstanceEvents events;
  // sTotal is already on the card, so reading it in the listener adds no key to the text compared
  // below.
  events.on(tavlo2::ev::kQenjrResultList, [&](QenNJResponse*) {
    // Listeners hear of the result list once the card has been updated from it.
    EXPECT_EQ(value("sTotal"), 5);
    ++heard;
  });
  installResult(1, 50, "4.25");
  EXPECT_EQ(heard, 1);
  // Taken before the queue is drained: the update is complete when the result list has been
  // parsed, and this same text has to arrive at the server.
  const std::string card = QenJRUserInfo::getLastData()->getScoreCard()->GetScoreCardString();
  // New keys are added where the update first reads them: their order is the order of the
  // steps, and of the words in key order ("ev" before "kalem").
  EXPECT_EQ(card,
            R"({"sTotal":5.0,"sBestLongestWord":"kalem","sBestLongestWordFind":95000.0,"sLetter":2.0,)"
            R"("sBonusAttempt":1.0,"sBonusSuccess":1.0,"sBonusRatio":100.0,"sBonusStars":2.0,"s5Letter":1.0,)"
            R"("sBestScoreMaxScore":14.0,"sBestScore":7.0,"sRankFirst":1.0,"sRankFirstTen":1.0,)"
            R"("sRankFirstTenPercent":1.0,"sBestRank":1.0,"sBestRankPlayer":50.0,"sBestRating":4.25,)"
            R"("sClassic":1.0,"sXpTotal":7.0,"sComplatePercent":1.4})");
  ASSERT_TRUE(drainUntil([&] { return sentAndSettled(server, 1); }));
  // The wait accepts one request or more; this makes sure the update saved the card once.
  ASSERT_EQ(server.requests(), 1u);
  EXPECT_EQ(commandsOf(server.bodies()[0]),
            R"([{"function":"ScoreCardSave","parameters":{"scoreCardJson":)" + quoted(card) + "}}]");
}

// A user record without a card keeps none: the update must not create one, even with a finished
// match and a rank at hand.
TEST_F(ScoreCardAfterMatch, WithoutACardNothingIsSent) {
  installUser(R"({"rating":"3.5"})");
  play({{"kalem", -1, 0, true}});
  installResult(1, 50);
  EXPECT_EQ(QenJRUserInfo::getLastData()->getScoreCard(), nullptr);
  EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);  // a send would be pending at once
}

// No match is started here. Even the rank and the rating, which come from the result list itself,
// leave the card untouched.
TEST_F(ScoreCardAfterMatch, WithoutAMatchNothingIsUpdatedOrSent) {
  installResult(1, 50, "9");
  EXPECT_EQ(card()->GetScoreCardString(), "{}");
  EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
}

// This step needs neither a match nor a result list: it raises the count from 2 to 3 and sends the
// card by itself.
TEST_F(ScoreCardAfterMatch, EachGemAnimationCountsAndSaves) {
  installUser(R"({"scoreCard":{"sGemEarned":2}})");
  manager->ProcessGemEarned();
  EXPECT_EQ(value("sGemEarned"), 3);
  ASSERT_TRUE(drainUntil([&] { return sentAndSettled(server, 1); }));
  EXPECT_EQ(commandsOf(server.bodies()[0]),
            R"([{"function":"ScoreCardSave","parameters":{"scoreCardJson":"{\"sGemEarned\":3.0}"}}])");
}

}  // namespace
}  // namespace economy_test
