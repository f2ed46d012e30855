#pragma once

// What the end-of-match panel tests share: the game screen's layout with the three panels
// built over their children as the game screen builds them, a player's session on the
// reference server, and matches on boards whose words the test chooses.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "app/HState.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/footer/viGamePanelFooter.h"
#include "screens/match/summary/viGamePanelSummary.h"
#include "screens/match/wordtable/viGameResultTable.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIViewController.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace endgame_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;
namespace state = tavlo2::gameState;

constexpr int kBoardTag = 501;
constexpr int kSummaryTag = 504;
constexpr int kTableTag = 505;
constexpr int kFooterTag = 506;

// The game screen's layout with the end-of-match panels built over 504, 505 and 506.
class GameStage : public QenUIViewController {
 public:
  void FirstInit() override {
    H::readFile("06_game", this);
    screenId = tavlo2::screenId::scnGame;
    engine::Node* root = getNode();
    summary = viGamePanelSummary::createWithNode(root->getChildByTag(kSummaryTag));
    table = viGameResultTable::createWithNode(root->getChildByTag(kTableTag));
    footer = viGamePanelFooter::createWithNode(root->getChildByTag(kFooterTag));
  }
  // The game screen's own entry is not part of these tests: the panels need only the tree.
  void onEnter() override {
    engine::Node::onEnter();
    H::activeScn = screenId;
    tavlo2::setEventDispatcherEnabled(true);
  }
  engine::RefPtr<viGamePanelSummary> summary;
  engine::RefPtr<viGameResultTable> table;
  engine::RefPtr<viGamePanelFooter> footer;
};

// Paths from the running scene.
inline TagPath inPanel(int panel, std::vector<int> below = {}) {
  TagPath path = {8, 1982, panel};
  path.insert(path.end(), below.begin(), below.end());
  return path;
}

inline BenchOptions withServer() {
  BenchOptions options;
  options.network = Network::Server;
  return options;
}

// Level list, server info, the player's record, the English texts and the upgrade list,
// as the start-up fetches them.
inline void startSession(ScreenBench& bench) {
  static const protocol::RequestSender session{
      "session of the end-of-match tests", 15, 60, 1, false, {6, 1, 2, 12, 11}};
  protocol::sendCommands(session);
  bench.settle();
  engine::SettingsStore::instance().setBool("isFirst", false);
}

// No free life left today: no daily bonus.
inline void spendTodaysFreeLives() { engine::SettingsStore::instance().setInt(G::getTime(), 0); }
inline void giveFreeLife() { engine::SettingsStore::instance().setInt(G::getTime(), 1); }

// One word of a board: letters, category, stars, bonus stars.
struct BoardWord {
  std::string text;
  int category = 1;
  int stars = 0;
  int bonusStars = 0;
};

// A match on a board of these words (a game info as the server sends it), online.
inline Game* startMatch(const std::vector<BoardWord>& words, playerType player = playerType::Online) {
  std::string list;
  for (const BoardWord& word : words) {
    if (!list.empty()) list += ",";
    list += R"({"w":")" + word.text + R"(","c":"","wt":)" + std::to_string(word.category) + R"(,"s":)" +
            std::to_string(word.stars) + R"(,"bs":)" + std::to_string(word.bonusStars) + R"(,"fs":1.0})";
  }
  rapidjson::Document info;
  info.Parse(
      (R"({"nextGame":1,"gameID":15000000,"board":"abcdefghijklmnop","words":[)" + list + "]}").c_str());
  QenJRGameInfo::ParseData(info);
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  if (!manager->CreateGame()) return nullptr;
  // Training plays stored boards; here it plays this one.
  manager->setPlayerType(player);
  return manager->getGame();
}

// A match on the reference server's board of the window, online, 30 seconds into it.
inline Game* startServerMatch(ScreenBench& bench) {
  static const protocol::RequestSender gameInfo{"game info of the end-of-match tests", 4, 10, 1, false, {5}};
  protocol::sendCommands(gameInfo);
  bench.settle();
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  if (!manager->CreateGame()) return nullptr;
  bench.step(20.0);
  return manager->getGame();
}

// The result goes in as the game screen sends it when play is over.
inline void submitMatch(ScreenBench& bench) {
  protocol::sendCommands(protocol::senders::scnGame::CreateSubmit);
  bench.settle();
}

// Changes the player's stored record on the server, then fetches the session again.
inline void onServer(ScreenBench& bench, const std::string& sql) {
  bench.server().changeRecords(sql);
  startSession(bench);
}

// Finds the words as the board reports them; `bonus` ones were the match's bonus words.
inline void find(const std::vector<std::string>& words, const std::vector<std::string>& bonus = {}) {
  Game* game = GameManager::getInstance()->getGame();
  for (const std::string& text : bonus)
    if (Word* word = game->findWord(text)) word->type = WordType::HiddenBonus;
  for (const std::string& text : words) tavlo2::emit(tavlo2::ev::kBoardWord, text);
}

// The window's codes up to the summary, as the game screen sends them: play over, panels
// out, end panels in, waiting; the summary answers 5 itself.
inline void playToSummary(ScreenBench& bench) {
  for (int code : {state::kPlayBegins, state::kPlayOver, state::kGamePanelsOut}) {
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
    bench.step(0.6);
  }
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kEndPanelsIn);
  bench.step(0.5);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
}

inline std::string text(ScreenBench& bench, const TagPath& path) {
  auto* label = dynamic_cast<engine::Label*>(bench.find(path));
  return label ? label->getString() : "(no label)";
}

inline Inventory* inventory() { return QenJRUserInfo::getLastData()->getInventory(); }

}  // namespace endgame_test
