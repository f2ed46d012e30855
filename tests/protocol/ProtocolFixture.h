/*
 * Gives the protocol tests a common starting point: before a test runs, a recording host is loaded
 * with fixed identity answers and installed as the host activity, and afterwards it is taken away
 * again. The constants pair raw device values with the texts that request documents carry for
 * them, so expectations can be written out in full. What the game logs reaches the host as
 * analyticsLog calls, and logged() reads the texts back from that record.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "engine/AutoreleasePool.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingScreenPorts.h"

namespace protocol_testing {

// Identity values the fixture's host gives, and the texts the documents carry for them.
inline constexpr const char* kAgentText = "Pixel 7";
// kAgentText with its space removed, behind the platform prefix.
inline constexpr const char* kAgent = "Android_Pixel7";
inline constexpr const char* kMac = "02:00:00:00:00:01";
// Spelled out rather than computed here, so a change in the digesting fails the comparison instead
// of changing both sides alike.
inline constexpr const char* kMacDigest = "664af1a949e673a78e2e548696f69cd8";
inline constexpr const char* kMac2 = "02:00:00:00:00:02";
inline constexpr const char* kMac2Digest = "00865256196d82d9663ead08c67ce04e";
inline constexpr const char* kNetwork = "tavlo-lan";
inline constexpr const char* kNetworkDigest = "f746e4aef61c67f78c5c3c051cec83f9";
inline constexpr const char* kVersion = "2.1.0";

// A fresh installation with a recording host that answers the identity methods.
class ProtocolTest : public testing::Test {
 protected:
  void SetUp() override {
    host->answer("getAgent", std::string(kAgentText));
    host->answer("getMAC", std::string(kMac));
    host->answer("getMAC2", std::string(kMac2));
    host->answer("getSSID", std::string(kNetwork));
    host->answer("getVersion", std::string(kVersion));
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
  }
  void TearDown() override {
    // Pooled objects go while the host is still installed, so a destructor that calls the host
    // still finds it.
    engine::AutoreleasePool::current().drain();
    setHostActivity(nullptr);
  }

  // The values logged with `kind` ("error", "event"), in order.
  std::vector<std::string> logged(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog")) {
      // The first argument is the kind and the second the text. A call with another argument count
      // is passed over, which keeps both index reads in range.
      if (call.arguments.size() == 2 && testing_support::textOf(call.arguments[0]) == kind) {
        texts.push_back(testing_support::textOf(call.arguments[1]));
      }
    }
    return texts;
  }
  std::vector<std::string> errors() const { return logged("error"); }

  testing_support::FreshInstallation installation;
  std::shared_ptr<testing_support::RecordingHost> host = std::make_shared<testing_support::RecordingHost>();
  testing_support::RecordingScreenPorts screens;
};

}  // namespace protocol_testing
