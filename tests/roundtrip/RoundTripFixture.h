#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "engine/AutoreleasePool.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"
#include "engine/Ref.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/RequestSenders.h"
#include "tests/server/ServerHarness.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingScreenPorts.h"

namespace roundtrip {

// The object a screen would be: the request's callbacks are its member functions.
class Sender : public engine::Ref {
 public:
  void succeeded() { ++successes; }
  void failed() { ++failures; }
  int successes = 0;
  int failures = 0;
};

// The game's own request, transport and response classes against a real game server on a
// loopback port, with the server's clock in the test's hands. The client reaches the server
// as "EN.localhost", so the language travels in the Host header as on a device.
class RoundTripTest : public testing::Test {
 protected:
  explicit RoundTripTest(int opponents = 0) : server(opponents) {}

  void SetUp() override {
    host->answer("getAgent", std::string("Pixel 7"));
    host->answer("getMAC", std::string("02:00:00:00:00:01"));
    host->answer("getMAC2", std::string("02:00:00:00:00:02"));
    host->answer("getSSID", std::string("round-trip-lan"));
    host->answer("getVersion", std::string("2.1.0"));
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
    QenNJRequestManager::setServerBaseUrl("http://EN.localhost:" + std::to_string(server.port()));
  }
  void TearDown() override {
    engine::HttpClient::instance().shutdown();
    engine::AutoreleasePool::current().drain();
    setHostActivity(nullptr);
  }

  // Sends `sender`'s command list as its screen does and waits for the outcome; true when the
  // success callback ran.
  bool exchange(const protocol::RequestSender& sender) {
    auto target = engine::makeRef<Sender>();
    protocol::sendCommands(sender, target.get(), &Sender::succeeded, &Sender::failed);
    return settle(*target);
  }
  // The same for a finished request-class document.
  bool exchange(const protocol::RequestSender& sender, const rapidjson::Document& document) {
    auto target = engine::makeRef<Sender>();
    protocol::sendDocument(sender, document, target.get(), &Sender::succeeded, &Sender::failed);
    return settle(*target);
  }

  // Waits for exchanges the game started on its own (an avatar save, catalogue fetches).
  static bool settleAll() {
    bool settled =
        testing_support::drainUntil([] { return engine::HttpClient::instance().pendingCount() == 0; });
    engine::drainMainThreadQueue();
    return settled;
  }

  // Everything the game handed to the host's analytics error log so far, in order.
  std::vector<std::string> errorLog() const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog"))
      if (call.arguments.size() == 2 && testing_support::textOf(call.arguments[0]) == "error")
        texts.push_back(testing_support::textOf(call.arguments[1]));
    return texts;
  }
  // The lines of the log that report a reply field missing or mistyped, or a failed exchange:
  // between this client and this server there must be none.
  std::vector<std::string> protocolErrors() const {
    std::vector<std::string> found;
    for (const auto& text : errorLog())
      if (text.find("Network") != std::string::npos) found.push_back(text);
    return found;
  }
  // How often information pop-up `number` was asked for.
  int popUps(int number) const { return screens.informationCount(number); }

  // The server's clock `seconds` before the end of the window it started in.
  void moveToSecondsLeft(double seconds) {
    server.clock.set(server_test::ServerHarness::kStart - 10 + 120 - seconds);
  }

  testing_support::FreshInstallation installation;
  std::shared_ptr<testing_support::RecordingHost> host = std::make_shared<testing_support::RecordingHost>();
  testing_support::RecordingScreenPorts screens;
  server_test::ServerHarness server;

 private:
  bool settle(Sender& target) {
    bool finished = testing_support::drainUntil([&] { return target.successes + target.failures > 0; });
    EXPECT_TRUE(finished) << "no outcome";
    return finished && target.successes == 1 && target.failures == 0;
  }
};

// The same with practice players taking part in every window.
class RoundTripWithOpponentsTest : public RoundTripTest {
 protected:
  static constexpr int kOpponents = 6;
  RoundTripWithOpponentsTest() : RoundTripTest(kOpponents) {}
};

}  // namespace roundtrip
