/*
 * Drives the functions that carry calls from the game to its host against a recording host, which
 * notes each call and plays back answers prepared by method name. The fixture installs that host
 * and a log sink before a test; the test then prepares answers or exceptions, calls the functions
 * and compares their results or the recorded calls. The text functions share one table, so
 * success, a missing method, no host and a thrown exception are checked over the same rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HLog.h"
#include "app/HostBridge.h"
#include "engine/SettingsStore.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/RecordingHost.h"

using testing_support::RecordingHost;
using testing_support::textOf;

namespace {

class HostBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    host = std::make_shared<RecordingHost>();
    setHostActivity(host);
    // The sink appends to this fixture's own list, so a test can clear the list and then see just
    // the lines of its next operation.
    H::setLogSink([this](const std::string& text) { logged.push_back(text); });
  }
  // Declared first, so it is constructed before the host pointer and the log list and destroyed
  // after them.
  testing_support::FreshInstallation installation;
  std::shared_ptr<RecordingHost> host;
  std::vector<std::string> logged;
};

// Pairs the method name the host sees with the function that should reach it. The names differ in
// places: nUDID() asks for "getMAC".
struct TextOperation {
  const char* method;
  std::string (*operation)();
};

// The lambdas capture nothing, which lets them convert to the plain function pointer; arguments
// such as those of decryptData are fixed inside.
const TextOperation textOperations[] = {
    {"getMAC", [] { return nUDID(); }},       {"getMAC2", [] { return getMacaddress2(); }},
    {"getAgent", [] { return Agent(); }},     {"getSSID", [] { return getSSID(); }},
    {"getVersion", [] { return Version(); }}, {"Decode", [] { return decryptData("e30=", 4); }},
};

TEST_F(HostBridgeTest, EveryTextOperationReachesItsMethodAndLogsTheAnswer) {
  for (const auto& [method, operation] : textOperations) {
    SCOPED_TRACE(method);
    // The answer contains the method's name, so a function that asked for another row's method
    // could not match.
    host->answer(method, std::string("answer of ") + method);
    // Without this the lines of earlier rows would remain and the comparison with a one-element
    // list would fail from the second row on.
    logged.clear();
    EXPECT_EQ(operation(), std::string("answer of ") + method);
    EXPECT_EQ(host->methodsCalled().back(), method);
    EXPECT_EQ(logged, std::vector<std::string>{std::string("answer of ") + method});
  }
}

// No answers are prepared here: texts come back empty and booleans false.
TEST_F(HostBridgeTest, MissingMethodsGiveTheNeutralAnswer) {
  for (const auto& [method, operation] : textOperations) {
    SCOPED_TRACE(method);
    EXPECT_EQ(operation(), "");
  }
  EXPECT_FALSE(isGameCenterLoginAlready());
  EXPECT_FALSE(canShowIncentive(1));
  // Operations without an answer are simply no-ops.
  SendMail("a@b.c", "hello");
  RateUs();
  analyticsLogError("x");
  ExitGame();
  showIncentive(2);
  // The methods are asked for even though none has an answer. The text conversions made for
  // SendMail do not appear in this list, while calls() in the argument test below does count them.
  EXPECT_EQ(host->methodsCalled(),
            (std::vector<std::string>{"getMAC", "getMAC2", "getAgent", "getSSID", "getVersion", "Decode",
                                      "isGameCenterLoginAlready", "canShowIncentive", "SendMail", "RateUs",
                                      "analyticsLog", "ExitGame", "showIncentive"}));
}

TEST_F(HostBridgeTest, WithoutAnyHostEveryOperationIsNeutral) {
  setHostActivity(nullptr);
  EXPECT_EQ(getHostActivity(), nullptr);
  for (const auto& [method, operation] : textOperations) EXPECT_EQ(operation(), "") << method;
  // Empty even for a non-empty text, because the conversion itself is the host's work.
  EXPECT_EQ(toJString("text"), "");
  EXPECT_FALSE(isGameCenterLoginAlready());
  EXPECT_FALSE(canShowIncentive(2));
  SendMail("a", "b");
  ExitGame();
}

TEST_F(HostBridgeTest, NothingTheHostThrowsReachesTheGame) {
  for (bool nonStandard : {false, true}) {
    for (const auto& [method, operation] : textOperations) {
      host->throwFrom(method, nonStandard);
      EXPECT_EQ(operation(), "") << method;
    }
    // The conversion throws too, so SendMail and analyticsLogEvent must survive a failure while
    // their arguments are prepared, not just one in the final call.
    for (const char* method : {"isGameCenterLoginAlready", "canShowIncentive", "SendMail", "RateUs",
                               "analyticsLog", "ExitGame", "showIncentive", "toJNISafeString"}) {
      host->throwFrom(method, nonStandard);
    }
    EXPECT_FALSE(isGameCenterLoginAlready());
    EXPECT_FALSE(canShowIncentive(1));
    EXPECT_NO_THROW(SendMail("a", "b"));
    EXPECT_NO_THROW(RateUs());
    EXPECT_NO_THROW(analyticsLogEvent("e"));
    EXPECT_NO_THROW(ExitGame());
    EXPECT_NO_THROW(showIncentive(1));
    EXPECT_EQ(toJString("x"), "");
  }
}

// Answers are not converted between types: the number 7 is no text, and neither the text "true"
// nor the number 1 counts as a true boolean.
TEST_F(HostBridgeTest, AnAnswerOfTheWrongTypeIsNeutral) {
  host->answer("getVersion", 7);
  host->answer("isGameCenterLoginAlready", std::string("true"));
  host->answer("canShowIncentive", 1);
  EXPECT_EQ(Version(), "");
  EXPECT_FALSE(isGameCenterLoginAlready());
  EXPECT_FALSE(canShowIncentive(1));
}

TEST_F(HostBridgeTest, TextArgumentsCrossAsSafeStringsInArgumentOrder) {
  host->answer("SendMail", std::monostate{});
  SendMail("support@tavlo.example", "Merhaba dünya");
  const auto& calls = host->calls();
  // Two conversions, then the mail itself. The check must stop the test on a mismatch, since the
  // lines below index the list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "toJNISafeString");
  const std::string address = "support@tavlo.example";
  EXPECT_EQ(std::get<HostBytes>(calls[0].arguments.at(0)), HostBytes(address.begin(), address.end()));
  EXPECT_EQ(calls[1].method, "toJNISafeString");
  // The ü takes two bytes in UTF-8, so the 13 characters cross as 14 bytes and the comparison
  // covers more than ASCII.
  const std::string body = "Merhaba dünya";
  EXPECT_EQ(std::get<HostBytes>(calls[1].arguments.at(0)), HostBytes(body.begin(), body.end()));
  EXPECT_EQ(calls[2].method, "SendMail");
  ASSERT_EQ(calls[2].arguments.size(), 2u);
  EXPECT_EQ(textOf(calls[2].arguments[0]), address);
  EXPECT_EQ(textOf(calls[2].arguments[1]), body);
}

// Both arguments arrive as "converted" instead of "kind" and "value", which shows that the result
// of the conversion is passed on and not the original text.
TEST_F(HostBridgeTest, TheArgumentsAreWhatTheSafeStringConversionGives) {
  host->answer("toJNISafeString", std::string("converted"));
  analyticsLogAny("kind", "value");
  const auto log = host->callsOf("analyticsLog");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(textOf(log[0].arguments.at(0)), "converted");
  EXPECT_EQ(textOf(log[0].arguments.at(1)), "converted");
}

// Three of the functions supply the kind themselves; analyticsLogAny takes it from its caller.
TEST_F(HostBridgeTest, TheAnalyticsOperationsDifferOnlyInTheKind) {
  analyticsLogScreen("scnMain");
  analyticsLogEvent("tap");
  analyticsLogError("Network Error 022 1 - EN");
  analyticsLogAny("custom", "v");
  const auto log = host->callsOf("analyticsLog");
  ASSERT_EQ(log.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {
      {"screen", "scnMain"}, {"event", "tap"}, {"error", "Network Error 022 1 - EN"}, {"custom", "v"}};
  for (size_t i = 0; i < log.size(); ++i) {
    ASSERT_EQ(log[i].arguments.size(), 2u);
    EXPECT_EQ(textOf(log[i].arguments[0]), expected[i].first);
    EXPECT_EQ(textOf(log[i].arguments[1]), expected[i].second);
  }
}

TEST_F(HostBridgeTest, NumbersAndBooleansCrossAsTheyAre) {
  // The answer is computed from the argument, so true for 2 and false for 1 prove that the number
  // arrives unchanged and as an int.
  host->answerWith("canShowIncentive", [](const std::vector<HostValue>& arguments) -> HostValue {
    return arguments.size() == 1 && std::get<int>(arguments[0]) == 2;
  });
  host->answer("isGameCenterLoginAlready", true);
  host->answer("Decode", std::string("{}"));
  EXPECT_TRUE(canShowIncentive(2));
  EXPECT_FALSE(canShowIncentive(1));
  EXPECT_TRUE(isGameCenterLoginAlready());
  showIncentive(1);
  EXPECT_EQ(std::get<int>(host->callsOf("showIncentive").at(0).arguments.at(0)), 1);
  EXPECT_EQ(decryptData("e30=", 4), "{}");
  const auto decode = host->callsOf("Decode").at(0);
  ASSERT_EQ(decode.arguments.size(), 2u);
  EXPECT_EQ(textOf(decode.arguments[0]), "e30=");
  EXPECT_EQ(std::get<int>(decode.arguments[1]), 4);
}

TEST_F(HostBridgeTest, TheHardwareAddressIsStoredAsNudid) {
  host->answer("getMAC", std::string("00:11:22:33:44:55"));
  EXPECT_EQ(nUDID(), "00:11:22:33:44:55");
  // The fallback "none" differs from the address, so a value that was never stored would show.
  EXPECT_EQ(engine::SettingsStore::instance().getString("nudid", "none"), "00:11:22:33:44:55");
}

// calls() would also hold text conversions, so its being empty shows that not even the three texts
// of NewVersionPopup are passed to the host.
TEST_F(HostBridgeTest, PlatformOperationsWithoutAHostCallAskNothing) {
  GCAuthenticate();
  ReloadGame();
  submitRating(1500);
  NewVersionPopup("t", "x", "b");
  EXPECT_TRUE(host->calls().empty());
}

}  // namespace
