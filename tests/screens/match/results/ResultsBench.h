#pragma once

// What the results tests share: a player's record, levels that unlock the network and friends
// tabs, a match of our own on the match clock, a result list written by the test, and the
// results screen pushed above a plain screen, as the game screen pushes it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "app/ScreenPorts.h"
#include "engine/Director.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/results/scnResult.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIViewController.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/UiScreenPorts.h"

namespace results_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;

inline BenchOptions scripted() {
  BenchOptions options;
  options.network = Network::Scripted;
  return options;
}

inline void installScreens() {
  static tavlo2::UiScreenPorts ports;
  tavlo2::registerGameScreens();
  app::installScreenPorts(&ports);
}

inline void parse(const std::string& reply) {
  rapidjson::Document check;
  check.Parse(reply.c_str());
  ASSERT_FALSE(check.HasParseError()) << reply;
  QenNJResponseManager::ParseData(reply);
}

// The English texts of the game, installed as a "StringList" reply would install them.
inline void installTexts() {
  std::ifstream file(std::string(TAVLO_TEST_DATA_DIR) + "/../assets/server/strings/EN.txt");
  ASSERT_TRUE(file.good());
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("StringList");
  w.StartObject();
  w.Key("items");
  w.StartArray();
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t equals = line.find(" = ");
    if (line.empty() || line[0] == '#' || line[0] == '@' || equals == std::string::npos) continue;
    w.StartObject();
    w.Key("screen");
    w.String("");
    w.Key("stringKey");
    w.String(line.substr(0, equals).c_str());
    w.Key("stringValue");
    w.String(line.substr(equals + 3).c_str());
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
  parse(buffer.GetString());
}

// Levels 1 ... 10 every 100 XP: the network tab opens at level 3, the friends tab at 4.
constexpr int kNetworkLevel = 3;
constexpr int kFriendsLevel = 4;
inline void installLevels() {
  std::ostringstream reply;
  reply << "{\"LevelList\":{\"items\":[";
  for (int i = 0; i < 10; ++i) {
    const char* benefit = i + 1 == kNetworkLevel   ? "UNLOCK_LOCALPLAY"
                          : i + 1 == kFriendsLevel ? "UNLOCK_FRIEND"
                                                   : "";
    reply << (i ? "," : "") << "{\"xpofcurrentlevel\":" << i * 100 << ",\"levelID\":" << i + 1
          << ",\"level\":" << i + 1 << ",\"benefits\":\"" << benefit << "\"}";
  }
  reply << "]}}";
  parse(reply.str());
}

// XP for a level of the list above.
inline int xpOfLevel(int level) { return (level - 1) * 100 + 10; }

inline void installUser(const std::string& nick, int level, const std::vector<std::string>& friends = {},
                        double gems = 50) {
  std::ostringstream reply;
  reply << "{\"UserInfo\":{\"nick\":\"" << nick
        << "\",\"udid\":\"self-udid\",\"rating\":\"1500.00\",\"XP\":" << xpOfLevel(level)
        << ",\"gems\":" << gems << ",\"stars\":200,\"avatar\":3,\"cup\":1,\"friends\":[";
  for (std::size_t i = 0; i < friends.size(); ++i) reply << (i ? "," : "") << "\"" << friends[i] << "\"";
  reply << "]}}";
  parse(reply.str());
}

// A match of our own: words of 3, 4 and 5 letters (a Classic maximum of their points), the
// window ending secondsLeft from now on the match clock.
inline void startMatch(gameType mode, double secondsLeft,
                       const std::vector<std::string>& words = {"CAT", "DOGS", "BIRDS"}) {
  std::ostringstream reply;
  reply.precision(17);
  reply << "{\"GameInfo\":{\"nextGame\":" << G::getServerClock() + secondsLeft
        << ",\"gameID\":4242,\"board\":\"CATSDOGSBIRDFISH\",\"words\":[";
  for (std::size_t i = 0; i < words.size(); ++i)
    reply << (i ? "," : "") << R"({"c":"","wt":1,"w":")" << words[i] << R"(","s":0,"bs":1,"fs":1})";
  reply << "]}}";
  parse(reply.str());
  GameManager* manager = GameManager::getInstance();
  manager->setGameType(mode);
  manager->setPlayerType(playerType::Online);
  ASSERT_TRUE(manager->CreateGame());
}

struct PlayerSpec {
  std::string nick;
  std::string udid;
  int mode = 1;
  double classic = 0;
  double rational = 0;
  double idealist = 95000;
  int survival = 0;
  std::string longest = "";
  std::string rating = "1500.00";
  int xp = 10;
  int avatar = 1;
  int cup = 0;
  bool old = false;
};

inline std::string playerJson(const PlayerSpec& p) {
  std::ostringstream json;
  json.precision(17);
  json << "{\"nick\":\"" << p.nick << "\",\"udid\":\"" << p.udid << "\",\"gameMode\":" << p.mode
       << ",\"classicScore\":" << p.classic << ",\"rationalScore\":" << p.rational
       << ",\"idealistScore\":" << p.idealist << ",\"survivalScore\":" << p.survival << ",\"longestWord\":\""
       << p.longest << "\",\"rating\":\"" << p.rating << "\",\"XP\":" << p.xp << ",\"dailyXP\":" << p.xp
       << ",\"weeklyXP\":" << p.xp << ",\"monthlyXP\":" << p.xp << ",\"avatar\":" << p.avatar
       << ",\"cup\":" << p.cup << ",\"version\":\"" << (p.old ? "old" : "now") << "\"}";
  return json.str();
}

inline std::string listJson(const std::vector<PlayerSpec>& players) {
  // By stream: g++ 12 warns wrongly on a literal added to a string here.
  std::ostringstream json;
  json << "[";
  for (std::size_t i = 0; i < players.size(); ++i) json << (i ? "," : "") << playerJson(players[i]);
  json << "]";
  return json.str();
}

// `count` players named P1, P2 ... with falling scores (of the three-word board's 11 points).
inline std::vector<PlayerSpec> ranked(int count, int mode = 1) {
  std::vector<PlayerSpec> players;
  for (int i = 0; i < count; ++i) {
    PlayerSpec p;
    std::ostringstream nick, udid;
    nick << "P" << i + 1;
    udid << "udid-" << i + 1;
    p.nick = nick.str();
    p.udid = udid.str();
    p.mode = mode;
    p.classic = std::max(1, 11 - i);
    p.rational = 3;
    p.idealist = 40000 + 1000 * i;
    p.survival = i;
    p.longest = "BIRDS";
    p.avatar = i % 12;
    p.cup = i % 3 == 0 ? 2 : 0;
    players.push_back(p);
  }
  return players;
}

struct ResultSpec {
  std::vector<PlayerSpec> results;
  std::vector<PlayerSpec> network;
  std::vector<PlayerSpec> friends;
  int rank = 1;  // counted from 1
  int totalPlayers = 0;
  int gemEarned = 0;
};

inline void installResults(const ResultSpec& r) {
  std::ostringstream reply;
  reply << "{\"ResultList\":{\"results\":" << listJson(r.results)
        << ",\"ssidfriends\":" << listJson(r.network) << ",\"friends\":" << listJson(r.friends)
        << ",\"stats\":{\"totalPlayers\":"
        << (r.totalPlayers ? r.totalPlayers : static_cast<int>(r.results.size()))
        << "},\"myStats\":{\"rank\":" << r.rank - 1
        << ",\"rating\":\"1500.00\",\"XP\":" << QenJRUserInfo::getLastData()->XP
        << ",\"starEarned\":0,\"gemEarned\":" << r.gemEarned << "}}}";
  parse(reply.str());
}

// The game screen's place: a plain screen the results screen goes back to.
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

// The results screen pushed over Below, as the game screen pushes it; `settle` seconds pass.
inline scnResult* pushResults(ScreenBench& bench, double settle = 1.0) {
  bench.show<Below>();
  bench.step(0.5);
  engine::Director::getInstance()->pushScene(scnResult::scene());
  bench.step(settle);
  return dynamic_cast<scnResult*>(bench.running());
}

inline std::string shown(const engine::Node* root) {
  const std::string running = tavlo2::timeline::running(root);
  return running.empty() ? tavlo2::timeline::lastCompleted(root) : running;
}

inline TagPath screenPath(std::initializer_list<int> below) {
  TagPath path = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};
  path.insert(path.end(), below);
  return path;
}

inline TagPath rowPath(int index) {
  return screenPath({scnResult::kTableTag, viResultPanelTable::kTag, viResultPanelTable::kTableViewTag,
                     viResultPanelTable::kContainerTag, viResultPanelTable::kFirstRowTag + index,
                     QenUIViewController::kLayoutTag, viResultPanelTableCell::kRowTag});
}

inline TagPath tabPath(int tag) { return screenPath({scnResult::kResultPanelTag, tag}); }

}  // namespace results_test
