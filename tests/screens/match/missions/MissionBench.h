#pragma once

// The mission panel on its stage, over the reference server's catalogue and a real match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "app/HState.h"
#include "engine/Scene.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/missions/viGamePanelMission.h"
#include "tests/support/ScreenBench.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace mission_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

// The level list's first level with the bonus-word benefit begins at this XP.
constexpr double kUnlockXP = 680;

inline BenchOptions options(Network network = Network::Server) {
  BenchOptions made;
  made.network = network;
  made.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/screens/match/missions/layouts"};
  return made;
}

inline const TagPath kPanel{1982, 503, 105};
inline TagPath at(int tag) {
  TagPath path = kPanel;
  path.push_back(tag);
  return path;
}

// Makes `text` the only word with a bonus weight, so that it is the one drawn.
inline void onlyDrawable(const std::string& text) {
  for (auto& [key, word] : GameManager::getInstance()->getGame()->words)
    word->bonusWeight = key == text ? 1 : 0;
}

// Fetches the catalogue, player and board from the reference server and starts an online match.
inline void startMatch(ScreenBench& bench, double xp = kUnlockXP) {
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  ASSERT_TRUE(bench.settle());
  QenJRUserInfo::getLastData()->XP = xp;
  GameManager::getInstance()->setPlayerType(playerType::Online);
  ASSERT_TRUE(GameManager::getInstance()->CreateGame());
}

struct Stage {
  // The panel over the stage, with its data set and play begun (unless `begin` is false).
  explicit Stage(ScreenBench& bench, bool begin = true) {
    engine::RefPtr<engine::Scene> made = engine::Scene::create();
    scene = made.get();
    engine::Node* root = H::readFile("mission_stage", scene).get();
    bench.present(made);
    panel = viGamePanelMission::createWithNode(root->getChildByTag(503)->getChildByTag(105));
    EXPECT_TRUE(panel->bindingFaults().empty());
    panel->SetData();
    if (begin) tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kPlayBegins);
    bench.step(0.5);
  }
  engine::Scene* scene = nullptr;
  engine::RefPtr<viGamePanelMission> panel;
};

}  // namespace mission_test
