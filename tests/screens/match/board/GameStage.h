#pragma once

// The game screen's layout with its board and in-game panels built by the construction
// code the game screen uses, over a real match, and a stand-in for the game screen's clock:
// its timer job's table (refreshing the timer and emitting the "state-changed" codes at
// the window's times) and the screen's own timelines that lead to codes 3 and 33.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "app/HLayout.h"
#include "engine/Scene.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "match/GameStateManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/panels/GamePanels.h"
#include "tests/support/ScreenBench.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace board_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

inline BenchOptions serverOptions() {
  BenchOptions options;
  options.network = Network::Server;
  return options;
}

// One word object of a hand-made word list.
inline std::string wordJson(const std::string& text) {
  std::string json = R"({"c":"","wt":1,"w":")";
  json += text;
  json += R"(","s":0,"bs":1,"fs":1})";
  return json;
}

class GameStage {
 public:
  // Tag paths from the running scene: the layout root is the scene's child 1982.
  static TagPath tilePath(int index) {
    return {1982, GamePanels::kBoardTag, 1982, viGamePanelBoard::kFirstTileTag + index};
  }

  explicit GameStage(BenchOptions options = serverOptions()) : bench(options) {}

  // The player's session on the reference server: server info (the clocks' offset), user
  // info, versions, the current window's "GameInfo" and the interface texts.
  void signIn() {
    protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo);
    protocol::sendCommands(protocol::senders::RequestStringData);
    ASSERT_TRUE(bench.settle());
    ASSERT_NE(QenJRGameInfo::getLastData(), nullptr);
  }

  // A game info of our own, parsed as the server's would be, whose window ends
  // `secondsLeft` from now on the match clock.
  void installBoard(const std::string& board, const std::vector<std::string>& words,
                    double secondsLeft = 100) {
    std::string list;
    for (const std::string& word : words) {
      if (!list.empty()) list += ',';
      list += wordJson(word);
    }
    const double nextGame = G::getServerClock() + secondsLeft;
    std::string reply = R"({"nextGame":)";
    reply += std::to_string(nextGame);
    reply += R"(,"gameID":4242,"board":")";
    reply += board;
    reply += R"(","words":[)";
    reply += list;
    reply += "]}";
    rapidjson::Document document;
    document.Parse(reply.c_str());
    ASSERT_FALSE(document.HasParseError()) << reply;
    QenJRGameInfo::ParseData(document);
  }

  void setExtraTime(double seconds) {
    QenJRUserInfo::getLastData()->getInventory()->SetDouble("sExtraTime", seconds);
  }

  // The game screen's layout and panels in a scene of their own, shown.
  void build() {
    scene = engine::Scene::create();
    root = H::readFile("06_game", scene.get()).get();
    const std::vector<tavlo2::BindingFault> missing =
        tavlo2::checkContract(root, GamePanels::contract(), "06_game");
    ASSERT_TRUE(missing.empty()) << missing.front();
    panels = GamePanels::build(root);
    ASSERT_TRUE(panels.faults().empty()) << panels.faults().front();
    panels.SetData();
    bench.present(scene);
    listener.on(tavlo2::ev::kStateChanged, [this](int code) { screenStateHandler(code); });
    tavlo2::timeline::setCompletion(root, [this] { screenAnimationHandler(); });
  }

  // The match starts as the game screen's entry starts it; the first tick follows.
  void startMatch(gameType mode, playerType player = playerType::Online) {
    GameManager* manager = GameManager::getInstance();
    manager->setGameType(mode);
    manager->setPlayerType(player);
    ASSERT_TRUE(manager->CreateGame());
    GameStateManager::ResetGameState();
    if (mode == gameType::Survival) G::setSurvivalTime();
    firstEnter = false;
    tick();
  }

  double x() const { return G::getRemaningTime(); }
  double P() const { return G::getPlayableTime(); }

  // One run of the game screen's timer job (its Survival form in Survival mode).
  void tick() {
    const double left = x();
    const double p = P();
    viGamePanelGame& game = *panels.gamePanel;
    const bool survival = GameManager::getInstance()->getGameType() == gameType::Survival;
    const int g = survival ? GameStateManager::GetSurvivalState(left, G::getSurvivaRemaningTime())
                           : GameStateManager::GetGameState(left);
    const double s = G::getSurvivaRemaningTime();
    auto refreshPlay = [&](int kind) {
      if (survival) {
        game.RefreshTimer(left - 120 + p, p, kind, s);
      } else {
        game.RefreshTimer(left - 120 + p, p, kind);
      }
    };
    switch (g) {
      case 1:
      case 9:
        if (!firstEnter) {
          refreshPlay(viGameCountdownTimer::kNewPhase);
          emitCode(tavlo2::gameState::kPlayBegins);
        }
        break;
      case 2:
      case 10:
      case 12:
        refreshPlay(viGameCountdownTimer::kUpdate);
        break;
      case 11:
        if (GameManager::getInstance()->getGame()->HiddenWordCounts() > 0) {
          emitCode(tavlo2::gameState::kSurvivalTimeOut);
          refreshPlay(viGameCountdownTimer::kSurvivalTimeOut);
        }
        break;
      case 3:
        game.RefreshTimer(left - 12.5, 120 - p - 12.5, viGameCountdownTimer::kEndOfPlay);
        emitCode(tavlo2::gameState::kPlayOver);
        break;
      case 4:
      case 6:
        game.RefreshTimer(left - 12.5, 120 - p - 12.5, viGameCountdownTimer::kUpdate);
        break;
      case 5:
        emitCode(tavlo2::gameState::kWaiting);
        break;
      case 7:
        emitCode(tavlo2::gameState::kFinal);
        break;
      default:
        break;
    }
  }

  // Virtual time in steps of the timer job's 0.1 seconds, a tick after each.
  void run(double seconds) {
    const int ticks = static_cast<int>(seconds * 10 + 0.5);
    for (int i = 0; i < ticks; ++i) {
      bench.step(0.1);
      tick();
    }
  }
  // Ticks until the window has at most `left` seconds; false when it never gets there.
  bool runUntilLeft(double left) {
    for (int i = 0; i < 3000 && x() > left; ++i) run(0.1);
    return x() <= left;
  }

  void emitCode(int code) {
    emitted.emplace_back(x(), code);
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
  }
  std::vector<int> codes() const {
    std::vector<int> all;
    for (const auto& [at, code] : emitted) all.push_back(code);
    return all;
  }
  // The window's seconds left when code was first emitted, -1 if never.
  double leftAt(int code) const {
    for (const auto& [at, c] : emitted)
      if (c == code) return at;
    return -1;
  }

  ScreenBench bench;
  engine::RefPtr<engine::Scene> scene;
  engine::Node* root = nullptr;
  GamePanels panels;
  std::vector<std::pair<double, int>> emitted;
  int lastStateCode = 0;
  bool firstEnter = true;

 private:
  // The part of the game screen's phase handling that moves its own timelines and the
  // nothing-found notice.
  void screenStateHandler(int code) {
    lastStateCode = code;
    const bool nothing = GameManager::getInstance()->getGame()->classicScore == 0;
    switch (code) {
      case tavlo2::gameState::kPlayBegins:
        panels.nothingFound->getNode()->setVisible(false);
        panels.nothingFound->playOutro();
        tavlo2::timeline::run(root, "introGame");
        break;
      case tavlo2::gameState::kPlayOver:
        tavlo2::timeline::run(root, "outroGame");
        break;
      case tavlo2::gameState::kGamePanelsOut:
        tavlo2::timeline::run(root, "introEndgame");
        if (nothing) {
          panels.nothingFound->getNode()->setVisible(true);
          panels.nothingFound->playIntro();
        }
        break;
      case tavlo2::gameState::kWaiting:
        if (nothing) panels.nothingFound->playOutro();
        break;
      case tavlo2::gameState::kFinal:
        tavlo2::timeline::run(root, "outroEndgame");
        break;
      case tavlo2::gameState::kNextMatch:
        GameStateManager::ResetGameState();
        GameManager::getInstance()->CreateGame();
        tavlo2::timeline::run(root, "outroEndgame");
        break;
      default:
        break;
    }
  }
  void screenAnimationHandler() {
    const std::string done = tavlo2::timeline::lastCompleted(root);
    if (done == "outroGame") emitCode(tavlo2::gameState::kGamePanelsOut);
    if (done == "introEndgame") emitCode(tavlo2::gameState::kEndPanelsIn);
    if (done == "outroEndgame" && lastStateCode == tavlo2::gameState::kNextMatch) {
      if (GameManager::getInstance()->getGameType() == gameType::Survival) G::setSurvivalTime();
      emitCode(tavlo2::gameState::kPlayBegins);
    }
  }

  tavlo2::PerInstanceEvents listener;
};

}  // namespace board_test
