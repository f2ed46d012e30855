// The end-of-match word table over the game screen's layout: its two orders, the row
// timers, the highlighter, touches that light a word's path, and the dictionary.
#include "screens/match/wordtable/viGameResultTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/responses/QenJRServerInfo.h"
#include "tests/screens/match/endgame/EndOfMatchStage.h"
#include "tests/support/RecordingScreenPorts.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/UiScreenPorts.h"

namespace {

using namespace endgame_test;
using Table = viGameResultTable;
using Row = viGameResultTableCell;
using testing_support::RecordingScreenPorts;

// Keeps the order of the input, so comparing the result with a literal list checks the sorting as
// well as the contents.
std::vector<std::string> texts(const std::vector<engine::RefPtr<Word>>& words) {
  std::vector<std::string> out;
  for (const auto& word : words) out.push_back(word->text);
  return out;
}

// Paints heard, as the board hears them.
struct Paints {
  // Both handlers capture this, so a Paints has to stay where it was built while its subscriptions
  // last. A null word is recorded as "?" rather than dereferenced, so it still counts as a paint.
  Paints() {
    events.on(tavlo2::ev::kPaintWord,
              [this](const Word* word) { painted.push_back(word ? word->text : "?"); });
    events.on(tavlo2::ev::kUnpaintWord, [this] { ++unpainted; });
  }
  tavlo2::PerInstanceEvents events;
  std::vector<std::string> painted;
  int unpainted = 0;
};

// The row showing `index` in the table view.
Row* rowAt(Table* table, int index) { return dynamic_cast<Row*>(table->getTableView()->cellAtIndex(index)); }
// Names the timeline that finished last, not one still running, so a test has to step the bench
// after a change before it reads the new state.
std::string rowState(Row* row) { return tavlo2::timeline::lastCompleted(row->stateNode); }
// The tags are read from the live tree on every call, because the row's place among the view's
// cells can change when the table scrolls or is rebuilt. The row is not checked for null, so the
// index must be one on show.
TagPath rowPath(Table* table, int index) {
  Row* row = rowAt(table, index);
  engine::Node* container = row->getParent();
  return inPanel(kTableTag, {Table::kTableTag, container->getTag(), row->getTag()});
}

// The second value is the word's category, the third its stars; DOGFISH is category 3 with two
// stars. Lengths and categories overlap on purpose: GOBLIN and ZEBRAS tie on length, while ANT is
// short but of the top category, so each sort key can be seen to decide.
const std::vector<BoardWord> kBoard = {{"CAT"},          {"DOG", 1, 1},    {"EARS", 2},       {"BIRD", 1},
                                       {"TOAST", 2},     {"GOBLIN", 3, 1}, {"DOGFISH", 3, 2}, {"ANT", 3},
                                       {"BUTTERFLY", 2}, {"ZEBRAS", 1}};

// Found at play time, shown at code 3.
GameStage* showFound(ScreenBench& bench, const std::vector<std::string>& found) {
  GameStage* stage = bench.show<GameStage>();
  if (!startMatch(kBoard)) return nullptr;
  find(found);
  for (int code : {state::kPlayBegins, state::kPlayOver, state::kGamePanelsOut}) {
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
    bench.step(0.6);
  }
  bench.step(2.0);
  return stage;
}

// Seven words, with a tie at each of the lengths 6, 4 and 3. GOBLIN goes before ZEBRAS because
// category 3 beats 1, EARS before BIRD because 2 beats 1, and ANT before CAT for the same reason.
TEST(WordTableOrders, FoundWordsLongestFirstThenHigherCategory) {
  ScreenBench bench;
  GameStage* stage = showFound(bench, {"CAT", "ANT", "EARS", "BIRD", "DOGFISH", "ZEBRAS", "GOBLIN"});
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(texts(stage->table->getWords()),
            (std::vector<std::string>{"DOGFISH", "GOBLIN", "ZEBRAS", "EARS", "BIRD", "ANT", "CAT"}));
  EXPECT_TRUE(bench.find(inPanel(kTableTag))->isVisible());
  ASSERT_NE(rowAt(stage->table.get(), 0), nullptr);
  EXPECT_EQ(rowAt(stage->table.get(), 0)->wordLabel->getString(), "DOGFISH");
  EXPECT_EQ(rowAt(stage->table.get(), 0)->starsLabel->getString(), "2");
  EXPECT_EQ(rowAt(stage->table.get(), 0)->pointsLabel->getString(), "21");
  // The "Star" ending goes with words that have stars: DOGFISH has two, EARS in row 3 has none.
  EXPECT_EQ(rowState(rowAt(stage->table.get(), 0)), "foundStar");
  EXPECT_EQ(rowState(rowAt(stage->table.get(), 3)), "found");
  // The colour follows the category: 3 is green (DOGFISH), 2 is orange (EARS), 1 is red (BIRD).
  EXPECT_EQ(tavlo2::timeline::lastCompleted(rowAt(stage->table.get(), 0)->colourNode), "green");
  EXPECT_EQ(tavlo2::timeline::lastCompleted(rowAt(stage->table.get(), 3)->colourNode), "orange");
  EXPECT_EQ(tavlo2::timeline::lastCompleted(rowAt(stage->table.get(), 4)->colourNode), "red");
  // Every row takes the full height; the first one sits 10 below the table's top.
  engine::TableView* view = stage->table->getTableView();
  for (int i = 0; i < view->numberOfCells(); ++i) EXPECT_EQ(view->rectForIndex(i).size.height, 53.0f) << i;
  EXPECT_EQ(bench.find(inPanel(kTableTag))->getContentSize().height - view->getContentSize().height,
            Table::kTopInset);
  bench.screenshot("table-found");
}

TEST(WordTableOrders, WordsNotFoundByCategoryThenLength) {
  ScreenBench bench(withServer());
  startSession(bench);
  GameStage* stage = showFound(bench, {"CAT"});
  ASSERT_NE(stage, nullptr);
  // The found rows are sent out first and given a second to leave, and only then is the second
  // list built.
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
  bench.step(1.0);
  stage->table->CreateResults1();
  bench.step(1.5);
  const auto words = texts(stage->table->getWords());
  // CAT is left out because it was found. Category now comes first and length second: category 3
  // gives DOGFISH, GOBLIN, ANT; category 2 gives BUTTERFLY, TOAST, EARS; category 1 gives ZEBRAS,
  // BIRD, DOG.
  EXPECT_EQ(words, (std::vector<std::string>{"DOGFISH", "GOBLIN", "ANT", "BUTTERFLY", "TOAST", "EARS",
                                             "ZEBRAS", "BIRD", "DOG"}));
  // The pair that tells the two orders apart: three letters ahead of nine, because category 3
  // beats category 2. Sorting by length first would swap them.
  EXPECT_LT(std::find(words.begin(), words.end(), "ANT"), std::find(words.begin(), words.end(), "BUTTERFLY"));
  EXPECT_EQ(rowState(rowAt(stage->table.get(), 0)), "defaultStar");
  EXPECT_EQ(rowState(rowAt(stage->table.get(), 2)), "default");
  // Visibility is read from the child tagged 1982, the part of a row that is shown and hidden as
  // the row comes in and leaves.
  for (Row* row : {rowAt(stage->table.get(), 0), rowAt(stage->table.get(), 5)})
    EXPECT_TRUE(row->getChildByTag(1982)->isVisible());
  bench.screenshot("table-not-found");
}

TEST(WordTableBench, RowsComeInOneAfterAnotherAndEveryOtherOneSounds) {
  ScreenBench bench;
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch(kBoard), nullptr);
  find({"CAT", "ANT", "EARS", "BIRD", "DOGFISH"});
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kGamePanelsOut);
  // A single frame, so that the row timers have only just begun when the visible rows are counted.
  bench.frame();
  const auto& cells = stage->table->getCells();
  ASSERT_EQ(cells.size(), 5u);
  // Row i waits i / 40 seconds.
  int shown = 0;
  for (const auto& cell : cells) shown += cell->getChildByTag(1982)->isVisible() ? 1 : 0;
  // Row 0 has no wait and row 1 waits 0.025 s, so two rows at most may be up after one frame; row
  // 2 is not due until 0.05 s.
  EXPECT_LE(shown, 2);
  // The last of the five rows waits 4 / 40 = 0.1 s, so 0.2 s is enough for all of them.
  bench.step(0.2);
  for (const auto& cell : cells) EXPECT_TRUE(cell->getChildByTag(1982)->isVisible());
  const auto sounds = bench.sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("FitiFiti.mp3")), 3) << "rows 0, 2 and 4";
  // Code 4 sends them out; each is hidden once its outro ends.
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
  bench.step(0.6);
  for (const auto& cell : cells) EXPECT_FALSE(cell->getChildByTag(1982)->isVisible());
}

TEST(WordTableBench, TheHighlighterCyclesThroughTheRowsAndTouchesLightTheTouchedWord) {
  ScreenBench bench;
  // Offline, a lit row ends in "selected" or "selectedStar"; with the dictionary at hand it would
  // be "selectedDictionary" instead.
  H::isOnline = false;
  Paints paints;
  GameStage* stage = showFound(bench, {"CAT", "EARS", "DOGFISH"});
  ASSERT_NE(stage, nullptr);
  Table* table = stage->table.get();
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kEndPanelsIn);
  // One call more than there are rows, so the fourth has to wrap from CAT back to DOGFISH.
  for (int i = 0; i < 4; ++i) table->LightWord();
  EXPECT_EQ(paints.painted, (std::vector<std::string>{"DOGFISH", "EARS", "CAT", "DOGFISH"}));
  EXPECT_EQ(table->getSelectedCell(), rowAt(table, 0));
  bench.step(0.1);
  EXPECT_EQ(rowState(rowAt(table, 0)), "selectedStar");
  // CAT was lit by the third call and let go by the fourth. It returns to the plain "found"
  // because it has no stars.
  EXPECT_EQ(rowState(rowAt(table, 2)), "found") << "deselected";

  // Touches count only once the game screen enables them.
  paints.painted.clear();
  bench.tap(rowPath(table, 1));
  EXPECT_TRUE(paints.painted.empty());
  table->EnableTable();
  bench.tap(rowPath(table, 1));
  EXPECT_EQ(paints.painted, std::vector<std::string>{"EARS"});
  // The unpaint counter is not cleared along with the painted words, so this 1 covers the whole
  // test: the four LightWord calls and the ignored tap included.
  EXPECT_EQ(paints.unpainted, 1);
  EXPECT_TRUE(bench.heard(tavlo2::ev::kPaintWord));
  bench.step(0.1);
  EXPECT_EQ(rowState(rowAt(table, 1)), "selected");
  EXPECT_EQ(rowState(rowAt(table, 0)), "foundStar");
  EXPECT_FALSE(rowAt(table, 1)->dictionaryButton->isVisible()) << "no dictionary offline";
  bench.screenshot("table-selected");

  // The game board's outro stops the highlighter.
  tavlo2::emit(tavlo2::ev::kGameBoardOutro, 0);
  // The count stays at the one paint from the tap on EARS, so this call must send nothing.
  table->LightWord();
  EXPECT_EQ(paints.painted.size(), 1u);
}

// Whether the dictionary is at hand: online, and the server offers it.
class Dictionary : public ::testing::TestWithParam<std::pair<bool, bool>> {};

TEST_P(Dictionary, IsOfferedOnlyWhenOnlineWithTheService) {
  const auto [online, service] = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  H::isOnline = online;
  // The flag is written into the server info already received, so the session has to be started
  // first. It is set before the table is shown, so the rows are built and lit under the case's
  // conditions.
  QenJRServerInfo::getLastData()->hasDictionaryService = service;
  GameStage* stage = showFound(bench, {"CAT", "EARS", "DOGFISH"});
  ASSERT_NE(stage, nullptr);
  for (int i = 0; i < 3; ++i) {
    stage->table->LightWord();
    bench.step(0.1);
    const std::string look = rowState(rowAt(stage->table.get(), i));
    // Comparing two booleans checks both directions: the dictionary look must appear with both
    // conditions met and must be absent in the other three cases.
    EXPECT_EQ(look == "selectedDictionary", online && service) << look;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Dictionary,
                         ::testing::Values(std::pair{false, false}, std::pair{false, true},
                                           std::pair{true, false}, std::pair{true, true}),
                         [](const auto& info) {
                           // Gives names such as OnlineWithoutService for {true, false}. They must
                           // be unique and free of punctuation, as the test framework requires of
                           // parameter names.
                           return std::string(info.param.first ? "Online" : "Offline") +
                                  (info.param.second ? "WithService" : "WithoutService");
                         });

TEST(WordTableBench, OneDefinitionRequestIsOpenAtATime) {
  ScreenBench bench(withServer());
  RecordingScreenPorts ports;
  startSession(bench);
  QenJRServerInfo::getLastData()->hasDictionaryService = true;
  GameStage* stage = showFound(bench, {"CAT", "EARS", "DOGFISH"});
  ASSERT_NE(stage, nullptr);
  Table* table = stage->table.get();
  table->EnableTable();
  // Builds the path anew each time, from the row down to its dictionary button, since the row's
  // own tags may differ after a rebuild.
  const auto dictionaryOf = [&](int index) {
    TagPath path = rowPath(table, index);
    path.insert(path.end(), {1982, Row::kFaceTag, Row::kDictionaryTag});
    return path;
  };
  // The row has to be selected before its dictionary button can be tapped.
  bench.tap(rowPath(table, 0));
  bench.step(0.2);
  ASSERT_EQ(rowState(rowAt(table, 0)), "selectedDictionary");
  ASSERT_TRUE(rowAt(table, 0)->dictionaryButton->isVisible());
  bench.screenshot("table-dictionary");

  bench.tap(dictionaryOf(0));
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kDictionary});
  EXPECT_EQ(H::wordInfo, "DOGFISH");
  // The open request is kept for the class, not for one row, which is why it also blocks other
  // rows and outlasts a rebuild of the table.
  EXPECT_TRUE(Row::hasDictRequest());
  // While it is open, another row asks in vain, and so does a rebuilt table.
  bench.step(1.1);
  bench.tap(rowPath(table, 2));
  bench.step(0.2);
  bench.tap(dictionaryOf(2));
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
  bench.step(1.0);
  table->CreateResults1();
  bench.step(2.5);
  EXPECT_EQ(ports.informationCount(tavlo2::infoPopup::kDictionary), 1);
  // The refused taps must not overwrite the word either, as the open pop-up is still about
  // DOGFISH.
  EXPECT_EQ(H::wordInfo, "DOGFISH");

  // Once the pop-up has closed, the next word may be asked about.
  tavlo2::emit(tavlo2::ev::kInfoExit);
  EXPECT_FALSE(Row::hasDictRequest());
  table->EnableTable();
  bench.tap(rowPath(table, 1));
  bench.step(0.2);
  bench.tap(dictionaryOf(1));
  EXPECT_EQ(ports.informationCount(tavlo2::infoPopup::kDictionary), 2);
  // The table was rebuilt with the words not found, so row 1 is no longer EARS. By category and
  // then length the list starts with GOBLIN and ANT, which makes this ANT.
  EXPECT_EQ(H::wordInfo, table->getWords()[1]->text);
}

TEST(WordTableBench, SixtyWordsRebuiltWhileTheirRowsLeave) {
  ScreenBench bench;
  std::vector<BoardWord> board;
  std::vector<std::string> found;
  for (int i = 0; i < 70; ++i) {
    std::string text = "W";
    // Writes i in base 26, lowest digit first, padded with A to three characters: 0 gives WAA, 1
    // gives WBA, 26 gives WAB and 69 gives WRC. All 70 words are distinct and equally long.
    for (int n = i; n > 0 || text.size() < 3; n /= 26) text += static_cast<char>('A' + n % 26);
    // Categories cycle through 1, 2, 3 and every fourth word has a star; word 4 gets category 2
    // and one star.
    board.push_back({text, 1 + i % 3, i % 4 == 0 ? 1 : 0, 0});
    // The first 60 are found, which leaves the 10 that the rebuilt table must list.
    if (i < 60) found.push_back(text);
  }
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch(board), nullptr);
  find(found);
  for (int code : {state::kPlayBegins, state::kPlayOver, state::kGamePanelsOut}) {
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
    bench.step(0.6);
  }
  Table* table = stage->table.get();
  ASSERT_EQ(table->getWords().size(), 60u);
  bench.step(2.0);
  // Scrolled to the end and back, so that rows are recycled.
  engine::TableView* view = table->getTableView();
  view->setContentOffset({0, 0});
  bench.step(0.2);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
  bench.step(1.0);  // mid-outro
  table->CreateResults1();
  // Called before the new rows have come in, so the highlighter must cope with a table that has
  // just replaced its rows.
  table->LightWord();
  bench.step(2.0);
  EXPECT_EQ(table->getWords().size(), 10u);
  EXPECT_EQ(table->getTableView()->numberOfCells(), 10);
  for (int i = 0; i < 10; ++i) {
    Row* row = rowAt(table, i);
    ASSERT_NE(row, nullptr) << i;
    EXPECT_TRUE(row->getChildByTag(1982)->isVisible()) << i;
    // Compares the objects, not their texts: a recycled row still holding a word of the old list
    // would fail here.
    EXPECT_EQ(row->word.get(), table->getWords()[static_cast<std::size_t>(i)].get());
  }
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kNextMatch);
  bench.step(1.0);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kShowResults);
  EXPECT_FALSE(bench.find(inPanel(kTableTag))->isVisible());
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kPlayBegins);
  // The start of play drops the view and its cells, so row or view pointers taken earlier must not
  // be used after this point.
  EXPECT_EQ(table->getTableView(), nullptr);
  EXPECT_TRUE(table->getCells().empty());
}

}  // namespace
