// The request manager's retries, time-outs and failures over the scripted transport: every
// wait is a step of engine::clock, none is real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/protocol/ProtocolFixture.h"
#include "tests/support/ScriptedTransport.h"

namespace {

using namespace protocol_testing;
using testing_support::ScriptedTransport;

// Keeps the outcomes in the order they came, so comparing the whole list proves which callback ran
// and also that it ran exactly once.
class Sender : public engine::Ref {
 public:
  void succeeded() { outcomes.push_back("success"); }
  void failed() { outcomes.push_back("failure"); }
  std::vector<std::string> outcomes;
};

const char* const kReply =
    R"({"ServerInfo":{"serverStatus":1,"onlineUserCount":7,"serverMessage":"","serverTime":100,)"
    R"("registeredUserCount":70,"minimumRequiredVersion":"1.0"}})";

class ScriptedExchangeTest : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    engine::clock::setFixedMillis(kStart);
  }

  // Sends the server-info command with these settings, as a screen's sender does.
  engine::RefPtr<QenNJRequestManager> send(int attempts, int timeout, int tag = 3, Sender* from = nullptr) {
    // The returned RefPtr keeps the manager readable after its exchange has ended and the
    // autorelease pool is drained. The settings go in before Perform, which sends the first
    // attempt with them.
    engine::RefPtr<QenNJRequestManager> manager(QenNJRequestManager::CreateRequestFrom({1}));
    manager->setCallbacks(from ? from : sender.get(), &Sender::succeeded, &Sender::failed);
    manager->setTag(tag);
    manager->setMaxAttempts(attempts);
    manager->setTimeout(timeout);
    manager->Perform();
    return manager;
  }
  // One frame's worth of the bench: time passes, the transport is polled, completions run.
  // A retry sent from a completion is answered in a later round, as in a later frame.
  void step(int64_t millis) {
    engine::clock::advanceMillis(millis);
    // The sum calls both functions in each round, and the loop ends only when neither had work.
    // Stopping after one round would leave a retry, sent by a completion, without its scripted
    // answer.
    while (transport.poll() + engine::drainMainThreadQueue() > 0) {
    }
  }

  static constexpr int64_t kStart = 1'700'000'000'000;
  ScriptedTransport& transport = ScriptedTransport::install();
  engine::RefPtr<Sender> sender = engine::makeRef<Sender>();
};

TEST_F(ScriptedExchangeTest, AFailedFirstAttemptIsSentAgainAndTheSecondReplyIsDispatched) {
  transport.next(ScriptedTransport::serverError()).next(ScriptedTransport::ok(kReply));
  auto manager = send(2, 20);
  step(0);
  ASSERT_EQ(transport.requests().size(), 2u);
  for (const auto& sent : transport.requests()) {
    EXPECT_EQ(sent.body, manager->getBody());
    EXPECT_EQ(sent.url, QenNJRequestManager::serverUrl("EN"));
    EXPECT_EQ(sent.tag, 3);
    EXPECT_EQ(sent.connectSeconds, 20);
    EXPECT_EQ(sent.readSeconds, 20);
  }
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_TRUE(errors().empty()) << "a retried failure logs nothing";
}

TEST_F(ScriptedExchangeTest, AReplyHeldPastTheTimeOutFailsEachAttemptOnTheVirtualClock) {
  // Given as a rule for the name rather than as one queued reply, so the second attempt is held as
  // well.
  transport.on("ServerInfo", ScriptedTransport::held(ScriptedTransport::ok(kReply)));
  auto manager = send(2, 10);
  // One millisecond short of the 10-second limit. The step of 1 that follows reaches it exactly,
  // which already counts as timed out, and the retry starts at kStart + 10'000.
  step(9'999);
  EXPECT_EQ(transport.requests().size(), 1u) << "the first attempt timed out early";
  EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 1u);
  step(1);
  ASSERT_EQ(transport.requests().size(), 2u) << "the time-out did not start the second attempt";
  EXPECT_EQ(transport.requests()[1].startedMillis, kStart + 10'000);
  EXPECT_TRUE(sender->outcomes.empty());
  step(10'000);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_TRUE(manager->hasFailed());
  EXPECT_EQ(manager->getAttemptsMade(), 2);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  EXPECT_EQ(errors(), std::vector<std::string>{"NetworkError 007 3 - EN"});
  EXPECT_EQ(transport.heldCount(), 0u);
  // The pool's hold on the manager goes here, so a count of 1 leaves just the local RefPtr.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(manager->getReferenceCount(), 1u) << "the exchange still holds the manager";
}

TEST_F(ScriptedExchangeTest, HeldRepliesReleasedWithinTheTimeOutSucceed) {
  transport.on("ServerInfo", ScriptedTransport::held(ScriptedTransport::ok(kReply)));
  auto other = engine::makeRef<Sender>();
  // The returned RefPtr is dropped at once; the running exchange holds its manager. Tags 3 and 4
  // tell the two otherwise equal requests apart.
  send(1, 10, 3);
  send(1, 10, 4, other.get());
  step(9'000);
  ASSERT_EQ(transport.heldCount(), 2u);
  // Releasing by tag answers the second request first, so the replies come back out of sending
  // order and each must still reach its own sender.
  EXPECT_EQ(transport.releaseTagged(4), 1);
  step(0);
  EXPECT_TRUE(sender->outcomes.empty());
  EXPECT_EQ(other->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_EQ(transport.releaseOldest(), 1);
  step(0);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(transport.releaseAll(), 0);
}

TEST_F(ScriptedExchangeTest, ALateReplyArrivesWhenDueUnlessTheTimeOutComesFirst) {
  struct Case {
    double delaySeconds;
    const char* outcome;
  };
  // Frames are 100 ms and the limit is 5 s: the reply due at 4.5 s comes with the 45th step,
  // before the limit at the 50th. At 5.0 s both fall due together and the time-out wins.
  for (const Case c : {Case{4.5, "success"}, Case{5.0, "failure"}, Case{30.0, "failure"}}) {
    SCOPED_TRACE(c.delaySeconds);
    sender->outcomes.clear();
    transport.next(ScriptedTransport::after(c.delaySeconds, ScriptedTransport::ok(kReply)));
    send(1, 5);
    // The cap of 300 frames, 30 s of virtual time, turns an exchange that never ends into a failed
    // expectation instead of an endless loop.
    for (int frame = 0; frame < 300 && sender->outcomes.empty(); ++frame) step(100);
    EXPECT_EQ(sender->outcomes, std::vector<std::string>{c.outcome});
  }
}

TEST_F(ScriptedExchangeTest, EachScriptedFaultTakesItsOwnFailurePath) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    const char* outcome;
    std::vector<std::string> logged;
    std::vector<int> information;
  };
  // A refusal has no status to report, so it logs one line, while an HTTP error logs its status
  // and then its text. A body that cannot be read still counts as a delivered reply: the sender
  // hears of a success, and pop-up 29 reports the problem.
  const Case cases[] = {
      {"refused connection", ScriptedTransport::refused(), "failure", {"NetworkError 007 13 - EN"}, {}},
      {"HTTP 500",
       ScriptedTransport::serverError(),
       "failure",
       {"NetworkError 009 13 - EN - 500", "NetworkError 010 13 - EN - HTTP status 500"},
       {}},
      {"a body that is not JSON", ScriptedTransport::notJson(), "success", {}, {29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log grows across the cases, so only the lines added since this count are compared.
    const std::size_t before = errors().size();
    sender->outcomes.clear();
    screens.clear();
    transport.next(c.reply);
    send(1, 10, 13);
    step(0);
    EXPECT_EQ(sender->outcomes, std::vector<std::string>{c.outcome});
    const auto logged = errors();
    EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<long>(before), logged.end()), c.logged);
    EXPECT_EQ(screens.information(), c.information);
  }
}

TEST_F(ScriptedExchangeTest, AChosenValuableSaveStatusReachesTheResponse) {
  struct Case {
    const char* status;
    int lastStatus;
  };
  for (const Case c : {Case{"OK", 0}, Case{"NOT_ENOUGH", 7}}) {
    SCOPED_TRACE(c.status);
    transport.on("ValuableSave", ScriptedTransport::valuableSave(c.status, 70, 3), 1);
    // Parsed anew in each case, which puts gems back to 50 and awardLevel back to 1. XP 15 passes
    // the threshold of 10 for level 2, whose 10 gems are then due, so ValidateGems sends a save
    // both times.
    QenNJResponseManager::ParseData(
        R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"level":1},{"xpofcurrentlevel":10,"level":2,)"
        R"("benefits":"GIVE_GEMS:10"}]},"UserInfo":{"XP":15,"awardLevel":1,"gems":50}})");
    QenJRUserInfo::getLastData()->ValidateGems();
    step(0);
    EXPECT_EQ(QenJRValuableSave::lastStatus, c.lastStatus);
    EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 70);
  }
  EXPECT_EQ(transport.requestsNaming("ValuableSave").size(), 2u);
  EXPECT_TRUE(transport.requestsNaming("ServerInfo").empty());
}

TEST_F(ScriptedExchangeTest, AFailedTag26ExchangeRetriesThenShowsThePopUp) {
  transport.on("ValuableSave", ScriptedTransport::held());
  QenNJResponseManager::ParseData(
      R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"level":1},{"xpofcurrentlevel":10,"level":2,)"
      R"("benefits":"GIVE_GEMS:10"}]},"UserInfo":{"XP":15,"awardLevel":1,"gems":50}})");
  const std::size_t before = errors().size();
  QenJRUserInfo::getLastData()->ValidateGems();
  // Reaches the time-out of the first attempt: a second request goes out, with nothing logged or
  // shown yet. The next 30 s end that one too, and only then is the failure reported.
  step(30'000);
  EXPECT_EQ(transport.requestsNaming("ValuableSave").size(), 2u);
  EXPECT_EQ(errors().size(), before);
  EXPECT_TRUE(screens.information().empty());
  step(30'000);
  const auto logged = errors();
  EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<long>(before), logged.end()),
            std::vector<std::string>{"NetworkError 007 26 - EN"});
  // The sender's failure callback shows the pop-up, then the tag-26 rule shows it again.
  EXPECT_EQ(screens.information(), (std::vector<int>{29, 29}));
}

}  // namespace
