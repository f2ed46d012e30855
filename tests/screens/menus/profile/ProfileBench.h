#pragma once

// What the profile and nick tests share: a player's session (user info, levels, upgrades,
// products and texts) from the reference server, either through the game's own exchange or,
// for benches on the scripted transport, fetched from a server of the test's own and read by
// the game's response dispatch; the profile screen shown; and where its pieces are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Inventory.h"
#include "engine/Label.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/profile/scnProfile.h"
#include "tests/server/ServerHarness.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/UiScreenPorts.h"

namespace profile_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;

inline BenchOptions on(Network network) {
  BenchOptions options;
  options.network = network;
  return options;
}

// The session of a new player: through the game's start-up exchange with the bench's server,
// or (scripted benches) from a server of its own.
inline void loadSession(ScreenBench& bench, Network network) {
  tavlo2::registerGameScreens();
  // The rules' pop-ups (the nick replies') through the screens, as the desktop program has them.
  static tavlo2::UiScreenPorts ports;
  app::installScreenPorts(&ports);
  if (network == Network::Server) {
    protocol::sendCommands(protocol::senders::scnDefault::startChecked);
    ASSERT_TRUE(bench.settle());
  } else {
    server_test::ServerHarness harness;
    server_test::TestClient client = harness.client("profile-player");
    server_test::Reply reply = client.send(
        {{"UserInfo", ""}, {"LevelList", ""}, {"UpgradeList", ""}, {"ProductList", ""}, {"StringList", ""}});
    ASSERT_EQ(reply.status, 200);
    QenNJResponseManager::ParseData(reply.body);
  }
  ASSERT_FALSE(QenJRUserInfo::getLastData()->nick.empty());
}

inline Inventory* inventory() { return QenJRUserInfo::getLastData()->getInventory(); }

// Paths from the running scene.
inline TagPath page(int tag) { return {8, 1982, scnProfile::kMainTag, tag}; }
inline TagPath drawer(std::vector<int> tags) {
  TagPath path{8, 1982, scnProfile::kDrawerTag};
  path.insert(path.end(), tags.begin(), tags.end());
  return path;
}
inline const TagPath kSettingsButton{8, 1982, scnProfile::kSettingsTag};

// The profile screen, shown and through its entry.
inline scnProfile* showProfile(ScreenBench& bench) {
  scnProfile* profile = bench.show<scnProfile>();
  EXPECT_NE(profile, nullptr);
  bench.step(1.0);
  if (profile) {
    EXPECT_TRUE(profile->bindingFaults().empty());
  }
  return profile;
}

inline std::string text(ScreenBench& bench, const TagPath& path) {
  auto* label = dynamic_cast<engine::Label*>(bench.find(path));
  return label ? label->getString() : "(no label)";
}

inline QenUIButton* button(ScreenBench& bench, const TagPath& path) {
  return dynamic_cast<QenUIButton*>(bench.find(path));
}

// The state a button (or any designer node) shows: the running timeline, else the last one.
inline std::string state(engine::Node* node) {
  if (auto* view = dynamic_cast<tavlo2::DesignerView*>(node)) {
    const std::string running = view->runningAnimation();
    return running.empty() ? view->lastCompletedAnimation() : running;
  }
  const std::string running = tavlo2::timeline::running(node);
  return running.empty() ? tavlo2::timeline::lastCompleted(node) : running;
}

// The number of the information pop-up shown, 0 for none.
inline int infoShown() {
  auto* info = dynamic_cast<scnInfo*>(QenUIHelper::PopUp);
  return info ? info->getNumber() : 0;
}

}  // namespace profile_test
