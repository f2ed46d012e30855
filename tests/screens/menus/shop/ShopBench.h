#pragma once

// What the shop's bench tests share: a player's session on the reference server (levels,
// user info, products, texts), catalogues of the test's own, and the ways to the shop's nodes.
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenPorts.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIViewController.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/UiScreenPorts.h"

namespace shop_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

inline BenchOptions on(Network network) {
  BenchOptions options;
  options.network = network;
  return options;
}

// The game's screens registered and the rules' ports to them installed, as the launch has
// them: the waiting indicator and the pop-ups the purchases ask for are shown.
inline void installScreens() {
  static tavlo2::UiScreenPorts ports;
  tavlo2::registerGameScreens();
  app::installScreenPorts(&ports);
}

// The start-up's catalogues and the player's record from the reference server.
inline void startSession(ScreenBench& bench) {
  static const protocol::RequestSender session{
      "session of the shop tests", 15, 60, 1, false, {6, 1, 2, 10, 12}};
  installScreens();
  protocol::sendCommands(session);
  bench.settle();
  engine::SettingsStore::instance().setBool("isFirst", false);
}

// The session of a player who has reached the shop's level (3) at the server, which sells
// nothing below the level a product needs.
inline void startSessionAtShopLevel(ScreenBench& bench) {
  startSession(bench);
  bench.server().changeRecords("UPDATE players SET xp = 400");
  startSession(bench);
}

// One product of a product list, in the reply's form.
struct ProductSpec {
  int type = 2;
  std::string name;
  int amount = 0;
  double price = 0;
  std::string currency = "gem";
  std::string benefit = "";
  int badge = 0;
  int id = 0;
};

inline std::string productJson(const ProductSpec& p) {
  std::ostringstream json;
  json << "{\"productType\":" << p.type << ",\"itemName\":\"" << p.name << "\",\"amount\":" << p.amount
       << ",\"price\":" << p.price << ",\"currency\":\"" << p.currency << "\",\"requiredBenefit\":\""
       << p.benefit << "\",\"badge\":" << p.badge << ",\"productID\":" << p.id
       << ",\"itemDesctiption\":null}";
  return json.str();
}

// Installs a product list, as a "ProductList" reply would.
inline void installProducts(const std::vector<ProductSpec>& products) {
  std::ostringstream reply;
  reply << "{\"ProductList\":{\"items\":[";
  for (std::size_t i = 0; i < products.size(); ++i) reply << (i ? "," : "") << productJson(products[i]);
  reply << "]}}";
  QenNJResponseManager::ParseData(reply.str());
}

// Installs a level list of levels 1, 2, ... every 100 XP, with the benefits given per level.
inline void installLevels(const std::vector<std::string>& benefits) {
  std::ostringstream reply;
  reply << "{\"LevelList\":{\"items\":[";
  for (std::size_t i = 0; i < benefits.size(); ++i) {
    reply << (i ? "," : "") << "{\"xpofcurrentlevel\":" << i * 100 << ",\"levelID\":" << i + 1
          << ",\"level\":" << i + 1 << ",\"benefits\":\"" << benefits[i] << "\"}";
  }
  reply << "]}}";
  QenNJResponseManager::ParseData(reply.str());
}

// The running timeline of root's manager, else the last completed.
inline std::string shown(const engine::Node* root) {
  const std::string running = tavlo2::timeline::running(root);
  return running.empty() ? tavlo2::timeline::lastCompleted(root) : running;
}

// Paths from the running scene.
inline TagPath screenPath(std::initializer_list<int> below) {
  TagPath path = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};
  path.insert(path.end(), below);
  return path;
}

// A plain screen under the shop, so that the shop's screens have something to go back to.
class Below : public QenUIViewController {
 public:
  static constexpr int kId = 99;  // no screen of the game's
  void FirstInit() override {
    loadLayout(contract());
    screenId = kId;
  }
  static const tavlo2::LayoutContract& contract() {
    static const tavlo2::LayoutContract below{"sample_screen", {}, {}};
    return below;
  }
};

// Shows the screen T above Below, as the main menu's shop button would, and lets its intro end.
template <class T>
T* pushOverBelow(ScreenBench& bench) {
  bench.show<Below>();
  bench.step(1.0);
  engine::Director::getInstance()->pushScene(QenUIViewController::sceneWith<T>());
  bench.step(1.0);
  return dynamic_cast<T*>(bench.running());
}

}  // namespace shop_test
