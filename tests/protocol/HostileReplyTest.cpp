#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <functional>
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

std::string deepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string deepObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "0" + std::string(depth, '}');
}

// The peak resident memory of this process so far, in KiB.
long peakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// How far the peak may grow while the game takes the hostile replies (two attempts each).
// The address sanitizer keeps freed blocks in quarantine and adds shadow memory; both stay
// far below the 200 MB that the largest reply would take unbounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthBoundKib = 160 * 1024;
#else
constexpr long kGrowthBoundKib = 48 * 1024;
#endif

using Serve = std::function<void(httplib::Response&)>;

Serve text(std::string body) {
  return [body = std::move(body)](httplib::Response& response) {
    response.set_content(body, "application/json");
  };
}

// Filler written a piece at a time, so the server itself never holds the reply: `total`
// bytes with or without a declared length, or (total 0) without end until the game hangs up.
Serve filler(std::size_t total, bool declared) {
  return [total, declared](httplib::Response& response) {
    auto write = [total](std::size_t offset, httplib::DataSink& sink) {
      static const std::string piece(64 * 1024, ' ');
      const std::size_t size = total == 0 ? piece.size() : std::min(piece.size(), total - offset);
      if (size == 0) {
        sink.done();
        return true;
      }
      return sink.write(piece.data(), size);
    };
    if (declared) {
      response.set_content_provider(
          total, "application/json",
          [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
    } else {
      response.set_chunked_content_provider(
          "application/json",
          [write](std::size_t offset, httplib::DataSink& sink) { return write(offset, sink); });
    }
  };
}

struct HostileReply {
  const char* name;
  Serve serve;
};

class HostileReplyTest : public ProtocolTest, public testing::WithParamInterface<HostileReply> {
 protected:
  void TearDown() override {
    engine::HttpClient::instance().shutdown();
    ProtocolTest::TearDown();
  }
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

// A reply too deep to read, or larger than the game takes, or without end, is taken as no
// reply: retried, then reported as such, and the next exchange goes on as usual.
TEST_P(HostileReplyTest, IsNoReplyAndTheGameGoesOn) {
  std::atomic<bool> hostile{true};
  const Serve serve = GetParam().serve;
  LoopbackServer server([&](const httplib::Request&, httplib::Response& response, int) {
    hostile ? serve(response) : text(kServerInfo)(response);
  });
  // Built from nothing here, which logs its missing fields before the exchange starts.
  QenJRUserInfo* before = QenJRUserInfo::getLastData();
  const size_t loggedBefore = errors().size();
  const long peakBefore = peakResidentKib();

  exchange(server.baseUrl(), 2);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_EQ(server.requests(), 2);
  const auto logged = errors();
  EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<long>(loggedBefore), logged.end()),
            std::vector<std::string>{"NetworkError 007 3 - EN"});
  EXPECT_EQ(QenJRUserInfo::getLastData(), before);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  EXPECT_TRUE(host->callsOf("Decode").empty());
  const long grown = peakResidentKib() - peakBefore;
  RecordProperty("peakGrowthKiB", std::to_string(grown));
  EXPECT_LT(grown, kGrowthBoundKib) << "peak memory grew by " << grown << " KiB";

  hostile = false;
  sender->outcomes.clear();
  exchange(server.baseUrl(), 1);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_TRUE(H::isOnline);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileReplyTest,
    testing::Values(HostileReply{"deep_arrays", text(deepArrays(kDeep))},
                    HostileReply{"deep_objects", text(deepObjects(kDeep))},
                    HostileReply{"deep_in_user_info", text(R"({"UserInfo":)" + deepObjects(kDeep) + "}")},
                    HostileReply{"deep_in_string_list",
                                 text(R"({"StringList":{"items":)" + deepArrays(kDeep) + "}}")},
                    HostileReply{"deep_unclosed", text(R"({"UserInfo":)" + std::string(kDeep, '['))},
                    HostileReply{"huge_declared", filler(200u << 20, true)},
                    HostileReply{"one_byte_over_the_cap", filler(engine::kMaxReplyBytes + 1, false)},
                    HostileReply{"endless", filler(0, false)}),
    [](const testing::TestParamInfo<HostileReply>& info) { return info.param.name; });

TEST_F(HostileReplyTest, AReplyAtTheDepthLimitIsDispatched) {
  // The member's own object plus its nested field fill the limit exactly.
  const std::string nested = deepArrays(engine::kJsonDepthLimit - 2);
  const std::string body = R"({"UserInfo":{"rating":"1500","XP":3,"extra":)" + nested + "}}";
  EXPECT_TRUE(QenNJResponseManager::ParseData(body));
  ASSERT_NE(QenJRUserInfo::getLastData(), nullptr);
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "1500");
}

TEST_F(HostileReplyTest, ADecodedReplyTooDeepIsNoReplyEither) {
  host->answerWith("Decode", [](const std::vector<HostValue>&) -> HostValue { return deepObjects(kDeep); });
  EXPECT_FALSE(QenNJResponseManager::ParseData("not json"));
  EXPECT_EQ(H::networkErrorId, "");
  EXPECT_TRUE(errors().empty());
}

// Text read again later (a board's game data, a cached member) is held to the same limit.
TEST_F(HostileReplyTest, DeepTextInsideAReplyOrTheCacheIsUnusableNotFatal) {
  const std::string boards = R"({"BoardList":{"items":[{"gameData":")" + std::string(kDeep, '[') + R"("}]}})";
  EXPECT_TRUE(QenNJResponseManager::ParseData(boards));
  ASSERT_NE(QenJRBoardList::getLastData(), nullptr);
  EXPECT_EQ(errors(), std::vector<std::string>{"Network Error 0381 - EN"});

  engine::SettingsStore::instance().setString("QenJRUserInfo", deepArrays(kDeep));
  QenJRUserInfo* rebuilt = QenJRUserInfo::getLastData();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUserInfo"), "null");
}

}  // namespace
