#pragma once

// The game screen from its cached scene over a plain root scene (or the main menu), with
// what the tests read of it: the codes it emits with the window's seconds left at each, its
// requests, and a stand-in for the results screen.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "match/GameStateManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/game/scnGame.h"
#include "tests/support/ScreenBench.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace game_test {

using testing_support::BenchOptions;
using testing_support::BenchRequest;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;
namespace gs = tavlo2::gameState;

inline BenchOptions options(Network network, int opponents = 0) {
  BenchOptions made;
  made.network = network;
  made.opponents = opponents;
  return made;
}

// The results screen as a screen with the results screen's number and nothing else.
class ResultsStandIn : public QenUIViewController {
 public:
  void FirstInit() override { screenId = tavlo2::screenId::scnResult; }
};

// Registers the stand-in as "scnResult" for its life; without one the name has no scene.
class ResultsScreen {
 public:
  explicit ResultsScreen(bool present) {
    if (present)
      add([] { return QenUIViewController::sceneWith<ResultsStandIn>(); });
    else
      add(nullptr);
  }
  ~ResultsScreen() { add(nullptr); }
  ResultsScreen(const ResultsScreen&) = delete;
  ResultsScreen& operator=(const ResultsScreen&) = delete;

 private:
  static void add(std::function<engine::RefPtr<engine::Scene>()> scene) {
    tavlo2::ScreenRegistry::add({"scnResult", std::move(scene), {}, {}, {}});
  }
};

// One word object of a hand-made word list.
inline std::string wordJson(const std::string& text) {
  std::string json = R"({"c":"","wt":1,"w":")";
  json += text;
  json += R"(","s":0,"bs":1,"fs":1})";
  return json;
}

// A "GameInfo" member whose window ends at nextGame on the server's clock.
inline std::string gameInfoJson(double nextGame, const std::string& board = "BOACDOGERCSHTAFI",
                                const std::vector<std::string>& words = {"CAT", "DOG", "FISH"}) {
  std::string list;
  for (const std::string& word : words) {
    if (!list.empty()) list += ',';
    list += wordJson(word);
  }
  std::string json = R"({"nextGame":)";
  json += std::to_string(nextGame);
  json += R"(,"gameID":4242,"board":")";
  json += board;
  json += R"(","words":[)";
  json += list;
  json += "]}";
  return json;
}

inline void installGameInfo(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str());
  ASSERT_FALSE(document.HasParseError()) << json;
  QenJRGameInfo::ParseData(document);
}

class GameScreenStage {
 public:
  explicit GameScreenStage(BenchOptions made) : bench(made) {
    listener.on(tavlo2::ev::kStateChanged, [this](int code) {
      codes.push_back({code, G::getRemaningTime(), bench.now()});
      if (code == gs::kPlayBegins) firstTickShown.push_back(shownTime() - expectedPlayShown());
    });
  }

  // The player's session on the reference server and the current window's game info.
  void signIn() {
    protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo);
    protocol::sendCommands(protocol::senders::RequestStringData);
    protocol::sendCommands(protocol::senders::RequestBoardData);
    ASSERT_TRUE(bench.settle());
    ASSERT_NE(QenJRGameInfo::getLastData(), nullptr);
  }

  // The scripted server: submissions and reports answered, a window with `left` seconds to
  // go installed; everything else refused unless a test scripts it first.
  void scriptSession(double left = 110) {
    bench.script()
        .on("SubmitGame", ScriptedTransport::ok("{}"))
        .on("PunishUser", ScriptedTransport::ok("{}"));
    bench.script().otherwise(ScriptedTransport::refused());
    firstNextGame = G::getServerClock() + left;
    installGameInfo(gameInfoJson(firstNextGame));
  }
  // The fetch's reply: the next window's game info and an empty result list.
  std::string resultsReply() const {
    std::string reply = R"({"GameInfo":)";
    reply += gameInfoJson(firstNextGame + 120, "DOGSCATSFISHBIRD", {"DOGS", "CATS"});
    reply += R"(,"ResultList":{}})";
    return reply;
  }

  void setExtraTime(double seconds) {
    QenJRUserInfo::getLastData()->getInventory()->SetDouble("sExtraTime", seconds);
  }

  void choose(gameType mode, playerType player) {
    GameManager::getInstance()->setGameType(mode);
    GameManager::getInstance()->setPlayerType(player);
  }

  // A plain root scene (or the one given), then the game screen pushed over it.
  scnGame* enter(engine::RefPtr<engine::Scene> root = nullptr) {
    if (!root) root = engine::Scene::create();
    this->root = root.get();
    bench.present(root);
    return enterAgain();
  }
  scnGame* enterAgain() {
    engine::Director::getInstance()->pushScene(scnGame::scene());
    bench.frame();
    return scnGame::cachedController();
  }

  scnGame* screen() const { return scnGame::cachedController(); }
  bool onGameScreen() const {
    return engine::Director::getInstance()->getRunningScene() == scnGame::scene().get();
  }

  // Steps of 0.1 s until the code has been emitted `count` times; false after `bound`.
  bool untilCode(int code, int count = 1, double bound = 140) {
    return bench.stepUntil([&] { return codeCount(code) >= count; },
                           "code " + std::to_string(code) + " x" + std::to_string(count), bound);
  }
  bool untilLeft(double left, double bound = 140) {
    return bench.stepUntil([&] { return G::getRemaningTime() <= left; }, "x <= " + std::to_string(left),
                           bound);
  }

  int codeCount(int code) const {
    int n = 0;
    for (const auto& c : codes) n += c.code == code;
    return n;
  }
  std::vector<int> codeList() const {
    std::vector<int> all;
    for (const auto& c : codes) all.push_back(c.code);
    return all;
  }
  // The seconds left and the bench time at the first emission of code; -1 when never.
  double leftAt(int code) const {
    for (const auto& c : codes)
      if (c.code == code) return c.left;
    return -1;
  }
  double timeOf(int code, int nth = 1) const {
    for (const auto& c : codes)
      if (c.code == code && --nth == 0) return c.at;
    return -1;
  }

  std::vector<BenchRequest> requestsTagged(int tag) const {
    std::vector<BenchRequest> found;
    for (const BenchRequest& request : bench.requests())
      if (request.tag == tag) found.push_back(request);
    return found;
  }

  static bool unsubmitted() {
    return engine::SettingsStore::instance().getBool(scnGame::kUnsubmittedGame, false);
  }

  double shownTime() const {
    scnGame* game = screen();
    if (!game || !game->getPanels().gamePanel) return -1000;
    return game->getPanels().gamePanel->getTimer()->getShownTime();
  }
  static double expectedPlayShown() { return G::getRemaningTime() - 120 + G::getPlayableTime(); }

  struct Code {
    int code;
    double left;
    double at;
  };

  ScreenBench bench;
  engine::Scene* root = nullptr;
  double firstNextGame = 0;
  std::vector<Code> codes;
  // At each code 1: the timer's shown time less x - 120 + P.
  std::vector<double> firstTickShown;

 private:
  tavlo2::PerInstanceEvents listener;
};

}  // namespace game_test
