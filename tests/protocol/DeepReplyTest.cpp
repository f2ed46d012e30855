/*
 * Feeds replies nested far beyond the JSON depth limit to the request and response managers and
 * checks that they are turned down without a crash or a large use of memory. The parameterised
 * test runs whole exchanges against a loopback server: a deep body is retried and reported as a
 * failure, then a normal one succeeds on the same server. The other tests call the parser
 * directly, for the exact limit, for decoded text, and for deep text inside a reply or the
 * settings store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/BoundedJson.h"
#include "engine/HttpClient.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRBoardList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/protocol/ProtocolFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace protocol_testing;
using testing_support::drainUntil;
using testing_support::LoopbackServer;

class Sender : public engine::Ref {
 public:
  void succeeded() { outcomes.push_back("success"); }
  void failed() { outcomes.push_back("failure"); }
  std::vector<std::string> outcomes;
};

const char* const kServerInfo =
    R"({"ServerInfo":{"serverStatus":1,"onlineUserCount":7,"serverMessage":"","serverTime":100,)"
    R"("registeredUserCount":70,"minimumRequiredVersion":"1.0"}})";

constexpr int kDeep = 100000;

// A depth of 3 gives "[[[]]]", so the body is twice the depth in bytes.
std::string deepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// A depth of 2 gives {"a":{"a":0}}; at six bytes a level, kDeep makes about 600 kB.
std::string deepObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "0" + std::string(depth, '}');
}

// The peak resident size of this process so far, in kB.
long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The six characters skipped are the label itself; stol passes over the blanks before the
    // number and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct DeepReply {
  const char* name;
  std::string body;
};

class DeepReplyTest : public ProtocolTest, public testing::WithParamInterface<DeepReply> {
 protected:
  void TearDown() override {
    engine::HttpClient::instance().shutdown();
    ProtocolTest::TearDown();
  }
  // Runs one exchange and returns once a callback has been recorded. The outcomes must be empty on
  // entry, or the wait ends at once on an old result. A failed assertion leaves only this helper,
  // not the calling test.
  void exchange(const std::string& baseUrl, int attempts) {
    QenNJRequestManager::setServerBaseUrl(baseUrl);
    QenNJRequestManager* manager = QenNJRequestManager::CreateRequestFrom({1, 2});
    manager->setCallbacks(sender.get(), &Sender::succeeded, &Sender::failed);
    manager->setTag(3);
    manager->setMaxAttempts(attempts);
    manager->Perform();
    ASSERT_TRUE(drainUntil([&] { return !sender->outcomes.empty(); }));
  }
  engine::RefPtr<Sender> sender = engine::makeRef<Sender>();
};

// A reply too deep to read is taken as no reply: retried, then reported as such, and the
// next exchange goes on as usual.
TEST_P(DeepReplyTest, IsNoReplyAndTheGameGoesOn) {
  const std::string deep = GetParam().body;
  bool deepServed = true;
  LoopbackServer server([&](const httplib::Request&, httplib::Response& response, int) {
    response.set_content(deepServed ? deep : std::string(kServerInfo), "application/json");
  });
  // Built from nothing here, which logs its missing fields before the exchange starts.
  QenJRUserInfo* before = QenJRUserInfo::getLastData();
  // Errors pile up over the test, so their number is kept to compare only what the exchange adds.
  const size_t loggedBefore = errors().size();
  const long peakBefore = peakKilobytes();

  exchange(server.baseUrl(), 2);
  // Two attempts are made but the sender hears of one failure: the retries stay inside the
  // manager.
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_EQ(server.requests(), 2);
  const auto logged = errors();
  EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<long>(loggedBefore), logged.end()),
            std::vector<std::string>{"NetworkError 007 3 - EN"});
  // Some of the bodies carry a UserInfo member, so an unchanged pointer shows that nothing was
  // installed from a reply that was turned down.
  EXPECT_EQ(QenJRUserInfo::getLastData(), before);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  // Text that is not JSON would be handed to the decoder; text that is too deep is not.
  EXPECT_TRUE(host->callsOf("Decode").empty());
  // Two replies of some hundred kB each: the exchange stays within a few MB.
  const long grown = peakKilobytes() - peakBefore;
  RecordProperty("peak_growth_kB", std::to_string(grown));
  // The peak never falls, so the difference counts only memory beyond the highest use before the
  // exchange; the bound is 32 MB.
  EXPECT_LT(grown, 32 * 1024);

  deepServed = false;
  sender->outcomes.clear();
  exchange(server.baseUrl(), 1);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_TRUE(H::isOnline);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DeepReplyTest,
    testing::Values(DeepReply{"arrays", deepArrays(kDeep)}, DeepReply{"objects", deepObjects(kDeep)},
                    DeepReply{"in_user_info", R"({"UserInfo":)" + deepObjects(kDeep) + "}"},
                    DeepReply{"in_string_list", R"({"StringList":{"items":)" + deepArrays(kDeep) + "}}"},
                    DeepReply{"unclosed", R"({"UserInfo":)" + std::string(kDeep, '[')}),
    [](const testing::TestParamInfo<DeepReply>& info) { return info.param.name; });

// Tests declared with TEST_F on this fixture have no parameter, so GetParam must not be called in
// them.
TEST_F(DeepReplyTest, AReplyAtTheDepthLimitIsDispatched) {
  // The member's own object plus its nested field fill the limit exactly.
  const std::string nested = deepArrays(engine::kJsonDepthLimit - 2);
  const std::string body = R"({"UserInfo":{"rating":"1500","XP":3,"extra":)" + nested + "}}";
  EXPECT_TRUE(QenNJResponseManager::ParseData(body));
  ASSERT_NE(QenJRUserInfo::getLastData(), nullptr);
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "1500");
}

TEST_F(DeepReplyTest, ADecodedReplyTooDeepIsNoReplyEither) {
  // The text given to the parser is not JSON, so it is decoded first, and the limit then applies
  // to the decoder's answer. The parser returns false and leaves the network error id alone,
  // unlike for a decoded text that cannot be read.
  host->answerWith("Decode", [](const std::vector<HostValue>&) -> HostValue { return deepObjects(kDeep); });
  EXPECT_FALSE(QenNJResponseManager::ParseData("not json"));
  EXPECT_EQ(H::networkErrorId, "");
  EXPECT_TRUE(errors().empty());
}

// Text read again later (a board's game data, a cached member) is held to the same limit.
TEST_F(DeepReplyTest, DeepTextInsideAReplyOrTheCacheIsUnusableNotFatal) {
  // Brackets within a string add no depth to the reply, so it parses and the board list is
  // installed. Only reading the game data itself fails, which is logged.
  const std::string boards = R"({"BoardList":{"items":[{"gameData":")" + std::string(kDeep, '[') + R"("}]}})";
  EXPECT_TRUE(QenNJResponseManager::ParseData(boards));
  ASSERT_NE(QenJRBoardList::getLastData(), nullptr);
  EXPECT_EQ(errors(), std::vector<std::string>{"Network Error 0381 - EN"});

  engine::SettingsStore::instance().setString("QenJRUserInfo", deepArrays(kDeep));
  QenJRUserInfo* rebuilt = QenJRUserInfo::getLastData();
  ASSERT_NE(rebuilt, nullptr);
  // The unusable text is replaced in the store by "null", the same as when the user info is built
  // with nothing stored.
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUserInfo"), "null");
}

}  // namespace
