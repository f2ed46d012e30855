// The tutorial on the screen bench: the hand's demonstration over the practice board (from
// tile 0, across the board, after back-tracking, with no word to show), the player's touch
// that stops it, the word check the tutorial makes instead of the game manager, play-now into
// the mode screen, and every language's practice board.
#include "screens/menus/tutorial/scnTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "match/GLetters.h"
#include "match/GameManager.h"
#include "protocol/QenNJResponseManager.h"
#include "server/app/GameServer.h"
#include "server/catalogue/StringFile.h"
#include "tests/server/ServerHarness.h"
#include "tests/support/ScreenBench.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenBench;
using testing_support::TagPath;

TagPath tilePath(int index) {
  return {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag, scnTutorial::kBoardTag,
          viGamePanelBoard::kBoardNodeTag, viGamePanelBoard::kFirstTileTag + index};
}
const TagPath kPlay = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag,
                       scnTutorial::kPlayTag};

// The practice texts as the server's string list would bring them.
void installTexts(const std::string& board, const std::string& word) {
  auto item = [](const std::string& key, const std::string& value) {
    return R"({"screen":"tutorial","stringKey":")" + key + R"(","stringValue":")" + value + R"("})";
  };
  const std::string reply = R"({"StringList":{"items":[)" + item("board", board) + "," +
                            item("hiddenword", word) + "," + item("header", "TUTORIAL") + "," +
                            item("hdr_desc", "HOW TO PLAY") + "," +
                            item("lbl_desc", "Slide your finger over neighbouring letters to spell %@.") +
                            "," + item("btn_playnow", "PLAY NOW") + "]}}";
  QenNJResponseManager::ParseData(reply);
  ASSERT_EQ(Localization::ReadString("tutorialboard"), board);
}

// A language's own texts, fetched from its host of the reference server.
void installLanguage(const std::string& language) {
  server_test::ServerHarness harness;
  server_test::Reply reply = harness.client("tutorial-" + language, language).send({{"StringList", ""}});
  ASSERT_EQ(reply.status, 200);
  QenNJResponseManager::ParseData(reply.body);
}

engine::Vec2 world(const engine::Node* node, engine::Vec2 local) {
  return node->getParent()->convertToWorldSpace(local);
}

// The world centre of a tile's node.
engine::Vec2 tileCentre(const viGamePanelBoard* board, int index) {
  const engine::Node* node = board->getTile(index)->getNode();
  const engine::Vec2 size{node->getContentSize().width, node->getContentSize().height};
  return node->convertToWorldSpace(size * 0.5f);
}

// Where the hand's tip is, in world coordinates.
engine::Vec2 tip(const scnTutorial* tutorial) {
  return world(tutorial->getFinger(), tutorial->getFinger()->getPosition());
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

int boardUpdates(const ScreenBench& bench, const std::string& result) {
  int count = 0;
  for (const auto& heard : bench.heardEvents(tavlo2::ev::kBoardUpdate))
    if (heard.arguments == std::vector<std::string>{result}) ++count;
  return count;
}

// One touch of the hand: the tile it added to the board's path and where its tip was.
struct Touch {
  int tile;
  engine::Vec2 at;
};

// Steps one demonstration from its start (the repeat timer stops) to the hand's way home
// (it counts again), recording each tile the hand lights and where its tip was.
std::vector<Touch> watchDemonstration(ScreenBench& bench, scnTutorial* tutorial) {
  std::vector<Touch> touches;
  if (!bench.stepUntil([&] { return !tutorial->isScheduled(scnTutorial::kTimerJob); }, "a demonstration"))
    return touches;
  std::vector<bool> lit(viGamePanelBoard::kTileCount, false);
  bench.stepUntil(
      [&] {
        for (int i = 0; i < viGamePanelBoard::kTileCount; ++i) {
          const bool on = tutorial->getBoard()->getTile(i)->getState() != 0;
          if (on && !lit[static_cast<std::size_t>(i)]) touches.push_back({i, tip(tutorial)});
          lit[static_cast<std::size_t>(i)] = lit[static_cast<std::size_t>(i)] || on;
        }
        return tutorial->isScheduled(scnTutorial::kTimerJob);
      },
      "the hand's way home");
  return touches;
}

struct Demonstration {
  const char* name;
  std::string board;
  std::string word;
  std::vector<int> path;
};

void PrintTo(const Demonstration& demonstration, std::ostream* out) { *out << demonstration.name; }

class scnTutorialDemonstration : public testing::TestWithParam<Demonstration> {};

TEST_P(scnTutorialDemonstration, TheHandDrawsTheWordTileByTileAndGoesHome) {
  ScreenBench bench;
  installTexts(GetParam().board, GetParam().word);
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->bindingFaults().empty());
  EXPECT_EQ(tutorial->getPath(), GetParam().path);
  // The search's route is copied, not left on the board for the hand to draw over.
  EXPECT_TRUE(tutorial->getBoard()->getSelectedButtons().empty());
  EXPECT_FALSE(tutorial->getFinger()->isVisible());
  EXPECT_EQ(tutorial->getBoard()->getTutorialMode(), 1);

  const std::vector<Touch> touches = watchDemonstration(bench, tutorial);
  ASSERT_EQ(touches.size(), GetParam().path.size());
  for (std::size_t i = 0; i < touches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(touches[i].tile, GetParam().path[i]);
    EXPECT_LT(distance(touches[i].at, tileCentre(tutorial->getBoard(), touches[i].tile)), 2.0f)
        << "the tip is not on the tile it draws";
  }
  // The word showed as correct once; the board is cleared and the hand is on its way home.
  EXPECT_EQ(boardUpdates(bench, "1"), 1);
  EXPECT_TRUE(tutorial->getBoard()->getSelectedButtons().empty());
  for (int i = 0; i < viGamePanelBoard::kTileCount; ++i)
    EXPECT_EQ(tutorial->getBoard()->getTile(i)->getState(), 0);
  bench.step(1.1);
  EXPECT_LT(distance(tutorial->getFinger()->getPosition(), tutorial->getFingerStart()), 0.5f);

  // Five seconds later the hand draws the word again.
  EXPECT_EQ(watchDemonstration(bench, tutorial).size(), GetParam().path.size());
  EXPECT_EQ(boardUpdates(bench, "1"), 2);
  EXPECT_FALSE(bench.heard(tavlo2::ev::kCorrectWordFound)) << "the hand's word is not the player's";
  EXPECT_FALSE(engine::SettingsStore::instance().getBool(scnTutorial::kDoneSetting, false));
}

INSTANTIATE_TEST_SUITE_P(
    Words, scnTutorialDemonstration,
    testing::Values(Demonstration{"FromTileZero", "WORDSEATLINKGAME", "WORD", {0, 1, 2, 3}},
                    Demonstration{"AcrossTheDiagonal", "ABCDEFGHIJKLMNOP", "AFKP", {0, 5, 10, 15}},
                    Demonstration{"UpwardsFromTheLastTile", "ABCDEFGHIJKLMNOP", "PKGC", {15, 10, 6, 2}},
                    Demonstration{"AfterBackTracking", "QAQQQQQQQABQQQQC", "ABC", {9, 10, 15}},
                    Demonstration{"OneLetter", "ABCDEFGHIJKLMNOP", "G", {6}}),
    [](const testing::TestParamInfo<Demonstration>& info) { return std::string(info.param.name); });

TEST(scnTutorial, WithoutTheWordOnTheBoardTheHandStopsAtTileZero) {
  ScreenBench bench;
  installTexts("ABCDEFGHIJKLMNOP", "ZAP");
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->getPath().empty());
  bench.step(2.5);
  EXPECT_TRUE(tutorial->getFinger()->isVisible());
  EXPECT_LT(distance(tip(tutorial), tileCentre(tutorial->getBoard(), 0)), 2.0f);
  bench.step(12);
  EXPECT_LT(distance(tip(tutorial), tileCentre(tutorial->getBoard(), 0)), 2.0f);
  EXPECT_TRUE(tutorial->getBoard()->getSelectedButtons().empty());
  EXPECT_FALSE(bench.heard(tavlo2::ev::kBoardUpdate));
  EXPECT_FALSE(tutorial->isScheduled(scnTutorial::kTimerJob));
}

TEST(scnTutorial, ATouchStopsTheHandAndAOneLetterReleaseIsAWrongWord) {
  ScreenBench bench;
  installTexts("WORDSEATLINKGAME", "WORD");
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  bench.step(2.0);  // mid-way to the first tile
  ASSERT_TRUE(tutorial->getFinger()->isVisible());
  const int wrongBefore = H::wrongWord;

  bench.tap(tilePath(5));
  EXPECT_TRUE(bench.heard(tavlo2::ev::kUserInterruptsTutorial));
  const auto words = bench.heardEvents(tavlo2::ev::kBoardWord);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].arguments, std::vector<std::string>{"E"});
  // Judged here alone: one answer, and the game manager counted nothing.
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kBoardUpdate).size(), 1u);
  EXPECT_EQ(boardUpdates(bench, "0"), 1);
  EXPECT_EQ(H::wrongWord, wrongBefore);
  EXPECT_EQ(tutorial->getBoard()->getTile(5)->getState(), 5);
  EXPECT_FALSE(tutorial->getFinger()->isVisible());

  bench.step(4.5);
  EXPECT_FALSE(tutorial->getFinger()->isVisible()) << "the demonstration resumed early";
  EXPECT_TRUE(tutorial->getBoard()->getSelectedButtons().empty());
  bench.step(0.6);
  EXPECT_TRUE(tutorial->getFinger()->isVisible());
  EXPECT_EQ(watchDemonstration(bench, tutorial).size(), 4u);
}

TEST(scnTutorial, ATouchBeforeTheFirstDemonstrationKeepsItFromStarting) {
  ScreenBench bench;
  installTexts("WORDSEATLINKGAME", "WORD");
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  bench.step(0.85);  // the board's intro is over, the hand has not come yet
  ASSERT_TRUE(tutorial->getBoard()->getEnabled());
  bench.drag({tilePath(0), tilePath(1), tilePath(2)});
  EXPECT_EQ(boardUpdates(bench, "0"), 1);
  bench.step(1.0);
  EXPECT_FALSE(tutorial->getFinger()->isVisible());
  EXPECT_TRUE(tutorial->getBoard()->getSelectedButtons().empty());
}

// The mode screen as the countdown branch keeps it: one cached scene whose controller
// counts the entries that ran its "intro".
class CachedModes : public QenUIViewController {
 public:
  static const tavlo2::LayoutContract& contract() {
    static const tavlo2::LayoutContract modes{"sample_screen", {}, {"intro"}};
    return modes;
  }
  void FirstInit() override {
    loadLayout(contract());
    screenId = tavlo2::screenId::scnGameType;
  }
  void AnimationHandler() override {
    QenUIViewController::AnimationHandler();
    if (lastCompletedAnimation() == "intro") ++intros;
  }
  int intros = 0;
};

TEST(scnTutorial, TheWordDrawnOffersPlayNowIntoTheModeScreenForAnOnlineMatch) {
  ScreenBench bench;
  auto modes = std::make_shared<engine::RefPtr<engine::Scene>>(QenUIViewController::sceneWith<CachedModes>());
  tavlo2::ScreenEntry entry;
  entry.name = "scnGameType";
  entry.scene = [modes] { return *modes; };
  tavlo2::ScreenRegistry::add(std::move(entry));
  auto* cached = dynamic_cast<CachedModes*>(QenUIViewController::controllerOf(modes->get()));
  ASSERT_NE(cached, nullptr);
  // An earlier visit of the mode screen has played its entry.
  bench.show("scnGameType");
  ASSERT_TRUE(bench.stepUntil([&] { return cached->intros == 1; }, "the mode screen's first intro"));

  installTexts("WORDSEATLINKGAME", "WORD");
  GameManager::getInstance()->setPlayerType(playerType::Training);
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->getPlayButton()->isVisible());
  bench.step(3.0);  // the hand is drawing
  auto texts = bench.visibleTexts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "PLAY NOW"), texts.end());
  bench.screenshot("demonstrating");

  bench.drag({tilePath(0), tilePath(1), tilePath(2), tilePath(3)});
  const auto found = bench.heardEvents(tavlo2::ev::kCorrectWordFound);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].arguments, std::vector<std::string>{"WORD"});
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kBoardUpdate).back().arguments, std::vector<std::string>{"1"});
  EXPECT_TRUE(tutorial->isSolved());
  EXPECT_TRUE(engine::SettingsStore::instance().getBool(scnTutorial::kDoneSetting, false));
  EXPECT_TRUE(tutorial->getPlayButton()->isVisible());
  EXPECT_TRUE(tutorial->getPlayButton()->isEnabled());
  EXPECT_EQ(tutorial->getPlayButton()->runningAnimation(), "intro");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tutorial->getBoard()->getTile(i)->getState(), 3);

  // No more demonstrations: the hand, hidden since the touch, stays hidden.
  bench.step(12);
  EXPECT_FALSE(tutorial->getFinger()->isVisible());
  EXPECT_FALSE(tutorial->isScheduled(scnTutorial::kTimerJob));
  texts = bench.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "PLAY NOW"), texts.end());
  bench.screenshot("solved");

  bench.tap(kPlay);
  EXPECT_EQ(GameManager::getInstance()->getPlayerType(), playerType::Online);
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnGameType));
  EXPECT_EQ(bench.running(), cached);
  ASSERT_TRUE(bench.stepUntil([&] { return cached->intros == 2; }, "the mode screen's intro on this visit"));

  // Gone from the screen, the tutorial no longer keeps the game manager from its words.
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("WORD"));
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kBoardUpdate).back().arguments, std::vector<std::string>{"0"});
  // Later tests get a mode screen of their own.
  entry = {};
  entry.name = "scnGameType";
  entry.scene = [] { return QenUIViewController::sceneWith<CachedModes>(); };
  tavlo2::ScreenRegistry::add(std::move(entry));
}

TEST(scnTutorial, ShowsItsTextsAndOnlyPlayNowLeavesIt) {
  ScreenBench bench;
  installTexts("WORDSEATLINKGAME", "WORD");
  scnTutorial* tutorial = bench.show<scnTutorial>();
  ASSERT_NE(tutorial, nullptr);
  bench.step(1.0);
  const std::vector<std::string> texts = bench.visibleTexts();
  for (const char* text :
       {"TUTORIAL", "HOW TO PLAY", "Slide your finger over neighbouring letters to spell WORD."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "PLAY NOW"), texts.end());
  EXPECT_FALSE(tutorial->getHeader()->getBackButton()->isVisible());
  EXPECT_FALSE(tutorial->getHeader()->getExitButton()->isVisible());
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnTutorial);
}

// Every visit is a new screen: its path comes from the texts of that visit.
TEST(scnTutorial, EachVisitBuildsItsPathFromTheBoardAnew) {
  ScreenBench bench;
  installTexts("WORDSEATLINKGAME", "WORD");
  bench.show("scnTutorial");
  auto* first = dynamic_cast<scnTutorial*>(bench.running());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPath(), (std::vector<int>{0, 1, 2, 3}));
  bench.step(3.0);

  installTexts("ABCDEFGHIJKLMNOP", "PKGC");
  bench.show("scnTutorial");
  auto* second = dynamic_cast<scnTutorial*>(bench.running());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getPath(), (std::vector<int>{15, 10, 6, 2}));
  EXPECT_EQ(second->getPathStep(), 0);
  EXPECT_FALSE(second->isSolved());
  EXPECT_TRUE(second->getBoard()->getSelectedButtons().empty());
  EXPECT_EQ(second->getBoard()->getTile(15)->getLetter(), "P");
}

// Each language's practice board, as its host serves it, holds its hidden word on a path of
// neighbouring tiles that the hand can draw.
TEST(scnTutorial, EveryLanguagesHiddenWordLiesOnItsBoard) {
  const fs::path folder = fs::path(server::GameServerOptions::defaultAssetsFolder()) / "strings";
  int checked = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".txt") continue;
    const std::string language = file.path().stem().string();
    SCOPED_TRACE(language);
    std::string error;
    const auto texts = server::StringFile::read(file.path().string(), &error);
    ASSERT_TRUE(texts) << error;
    if (!texts->texts.count("tutorialboard") || !texts->texts.count("tutorialhiddenword")) continue;
    ScreenBench bench;
    installLanguage(language);
    const std::string word = Localization::ReadString("tutorialhiddenword");
    ASSERT_EQ(word, texts->texts.at("tutorialhiddenword"));
    scnTutorial* tutorial = bench.show<scnTutorial>();
    ASSERT_NE(tutorial, nullptr);
    const std::vector<int>& path = tutorial->getPath();
    ASSERT_EQ(static_cast<int>(path.size()), G::getLength(word));
    std::string spelled;
    for (std::size_t i = 0; i < path.size(); ++i) {
      spelled += tutorial->getBoard()->getTile(path[i])->getLetter();
      if (i > 0) {
        const int dc = std::abs(path[i] % 4 - path[i - 1] % 4);
        const int dr = std::abs(path[i] / 4 - path[i - 1] / 4);
        EXPECT_LE(std::max(dc, dr), 1)
            << "tiles " << path[i - 1] << " and " << path[i] << " are not neighbours";
      }
    }
    EXPECT_EQ(spelled, word);
    if (language == "KO") {
      bench.step(3.0);
      bench.screenshot("korean");
    }
    ++checked;
  }
  EXPECT_GE(checked, 2) << "English and Korean at least";
}

}  // namespace
