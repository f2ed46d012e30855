#pragma once

// The mode screen and the countdown on the bench over the reference server: the player's
// session, a level list whose levels unlock the modes, the window's seconds left, and a
// stand-in for the game screen that the countdown replaces itself by.

#include <gtest/gtest.h>

#include <string>

#include "match/GClock.h"
#include "match/GameManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/GameCodes.h"

namespace countdown_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

inline BenchOptions on(Network network) {
  BenchOptions options;
  options.network = network;
  return options;
}

// A screen that only sets its number: the game screen where it is not built.
template <int Id>
class StandIn : public QenUIViewController {
 public:
  void FirstInit() override { screenId = Id; }
};

template <int Id>
void registerStandIn(const std::string& name) {
  tavlo2::ScreenEntry entry;
  entry.name = name;
  entry.scene = [] { return QenUIViewController::sceneWith<StandIn<Id>>(); };
  tavlo2::ScreenRegistry::add(std::move(entry));
}

// Rational opens at level 2, Idealist at 3, Survival at 4 (100 XP a level).
inline void installLevels() {
  QenNJResponseManager::ParseData(
      R"({"LevelList":{"items":[)"
      R"({"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":""},)"
      R"({"xpofcurrentlevel":100,"levelID":2,"level":2,"benefits":"UNLOCK_RATIONAL"},)"
      R"({"xpofcurrentlevel":200,"levelID":3,"level":3,"benefits":"UNLOCK_IDEALIST"},)"
      R"({"xpofcurrentlevel":300,"levelID":4,"level":4,"benefits":"UNLOCK_SURVIVOR"},)"
      R"({"xpofcurrentlevel":400,"levelID":5,"level":5,"benefits":""}]}})");
}

class Stage {
 public:
  // standInGame: a stand-in answers to "scnGame"; false keeps the game's own game screen.
  explicit Stage(BenchOptions options = on(Network::Server), bool standInGame = true) : bench(options) {
    if (standInGame) registerStandIn<tavlo2::screenId::scnGame>("scnGame");
  }

  // Server info (the clocks' offset), user info, the window's "GameInfo", tips and texts.
  void signIn() {
    protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo);
    protocol::sendCommands(protocol::senders::RequestStringData);
    ASSERT_TRUE(bench.settle());
    ASSERT_NE(QenJRGameInfo::getLastData(), nullptr);
  }

  void setXP(int xp) { QenNJResponseManager::ParseData(R"({"UserInfo":{"XP":)" + std::to_string(xp) + "}}"); }

  // x of the game the game manager holds, else of the latest game info.
  static double x() {
    QenGameInfo* held = GameManager::getInstance()->getGameInfo();
    return G::getRemaningTime(held ? held : QenJRGameInfo::getLastData());
  }
  static double P() { return G::getPlayableTime(); }

  // Frames until at most `left` seconds are left in the window (never more than a frame
  // below it).
  bool stepToLeft(double left) {
    return bench.stepUntil([left] { return x() <= left + ScreenBench::kFrame * 0.5; },
                           "x down to " + std::to_string(left), 130);
  }

  ScreenBench bench;
};

inline std::string labelText(QenUIButton* button, int index) {
  QenUILabel* label = button ? button->getLabel(index) : nullptr;
  return label ? label->getString() : "<no label>";
}

}  // namespace countdown_test
