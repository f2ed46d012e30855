#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HostBridge.h"
#include "engine/AutoreleasePool.h"
#include "engine/HttpClient.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingScreenPorts.h"

namespace economy_test {

using testing_support::drainUntil;
using testing_support::LoopbackServer;

// The command list a body carried, as compact text ("" when it has none).
inline std::string commandsOf(const std::string& body) {
  rapidjson::Document document;
  document.Parse(body.c_str(), body.size());
  if (document.HasParseError() || !document.IsObject() || !document.HasMember("commands")) return "";
  return tavlo2::toStr(document["commands"]);
}

// `text` as a JSON string value.
inline std::string quoted(const std::string& text) {
  rapidjson::Document document;
  document.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator());
  return tavlo2::toStr(document);
}

// The server has had `requests` requests and every completion has been handed over.
inline bool sentAndSettled(const LoopbackServer& server, std::size_t requests) {
  return server.requests() >= requests && engine::HttpClient::instance().pendingCount() == 0;
}

inline rapidjson::Document parse(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// One level of a level list: where it starts and its benefits text (none when null).
struct LevelEntry {
  double xp;
  const char* benefits = nullptr;
};

// Installs a level list numbered 1, 2, 3 … in list order.
inline void installLevels(const std::vector<LevelEntry>& levels) {
  std::string items;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) items += ',';
    const std::string number = std::to_string(i + 1);
    items += R"({"xpofcurrentlevel":)" + std::to_string(levels[i].xp) + R"(,"levelID":)" + number +
             R"(,"level":)" + number;
    if (levels[i].benefits) items += R"(,"benefits":")" + std::string(levels[i].benefits) + '"';
    items += '}';
  }
  QenJRLevelList::ParseData(parse(R"({"items":[)" + items + "]}"));
}

// Installs the user record `json` as the current user info.
inline QenJRUserInfo* installUser(const std::string& json) {
  QenJRUserInfo::ParseData(parse(json));
  return QenJRUserInfo::getLastData();
}

// A server info whose clock reads `serverTime` (seconds since 1970, UTC).
inline void installServerTime(double serverTime) {
  QenJRServerInfo::ParseData(parse(R"({"serverTime":)" + std::to_string(serverTime) + "}"));
}

// A fresh installation with a host that records its analytics log.
class EconomyTest : public testing::Test {
 protected:
  void SetUp() override {
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
  }
  void TearDown() override {
    engine::AutoreleasePool::current().drain();
    setHostActivity(nullptr);
  }

  // The values logged with `kind` ("error", "event"), in order.
  std::vector<std::string> logged(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog")) {
      if (call.arguments.size() == 2 && testing_support::textOf(call.arguments[0]) == kind) {
        texts.push_back(testing_support::textOf(call.arguments[1]));
      }
    }
    return texts;
  }
  // The information pop-ups asked of the screens, in order.
  std::vector<std::string> popups() const {
    std::vector<std::string> shown;
    for (int number : screens.information()) shown.push_back(std::to_string(number));
    return shown;
  }

  testing_support::FreshInstallation installation;
  std::shared_ptr<testing_support::RecordingHost> host = std::make_shared<testing_support::RecordingHost>();
  testing_support::RecordingScreenPorts screens;
};

}  // namespace economy_test
