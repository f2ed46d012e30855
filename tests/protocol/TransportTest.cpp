/*
 * Runs the request manager over real HTTP, against a server in this process or a port that refuses
 * connections, and checks what comes of the exchange. A test points the manager at a base URL,
 * sends, and drains the main-thread queue until the sender has recorded an outcome or some state
 * has changed; completions run during such a drain. The base URL, the H fields and the last-data
 * pointers are shared by the whole program, so the URL has to be set before anything is sent. The
 * later tests feed ParseData and let the game code send on its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/HState.h"
#include "engine/HttpClient.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/protocol/ProtocolFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace protocol_testing;
using namespace std::chrono_literals;
using testing_support::drainUntil;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;

// A sending object: its callbacks are member functions, as a screen's are.
class Sender : public engine::Ref {
 public:
  void succeeded() { outcomes.push_back("success"); }
  // Calls the hook while the callback is running, so a test can tell what had already been shown
  // at that moment.
  void failed() {
    outcomes.push_back("failure");
    popUpsAtFailure = popUps ? popUps() : 0;
  }
  std::vector<std::string> outcomes;
  std::function<int()> popUps;
  // Stays -1 until failed() runs; 0 then means no pop-up so far, or no hook set.
  int popUpsAtFailure = -1;
};

const char* const kReply =
    R"({"ServerInfo":{"serverStatus":1,"onlineUserCount":7,"serverMessage":"","serverTime":100,)"
    R"("registeredUserCount":70,"minimumRequiredVersion":"1.0"}})";

class TransportTest : public ProtocolTest {
 protected:
  void TearDown() override {
    // Shut down before the base fixture goes, so that no exchange still running can complete into
    // a fixture that is half torn down.
    engine::HttpClient::instance().shutdown();
    ProtocolTest::TearDown();
  }

  // Sends the command list `commands` to `baseUrl` and waits for the outcome.
  QenNJRequestManager* start(const std::string& baseUrl, int attempts, int tag = 3, int timeout = 10,
                             std::vector<int> commands = {1}) {
    // Static, so it also steers requests sent later in the test, not just this one.
    QenNJRequestManager::setServerBaseUrl(baseUrl);
    QenNJRequestManager* manager = QenNJRequestManager::CreateRequestFrom(commands);
    manager->setCallbacks(sender.get(), &Sender::succeeded, &Sender::failed);
    manager->setTag(tag);
    manager->setMaxAttempts(attempts);
    manager->setTimeout(timeout);
    manager->Perform();
    // A plain pointer that owns nothing: a test that reads the manager after the exchange has
    // ended must wrap it in a RefPtr before draining.
    return manager;
  }
  bool outcome() {
    return drainUntil([&] { return !sender->outcomes.empty(); });
  }
  int popUps(int number) const { return screens.informationCount(number); }

  engine::RefPtr<Sender> sender = engine::makeRef<Sender>();
};

TEST_F(TransportTest, TheLanguageServerIsNamedByPrefixCodeAndSuffix) {
  EXPECT_EQ(QenNJRequestManager::serverUrl("EN"),
            std::string("http://") + TAVLO_SERVER_PREFIX + "EN" + TAVLO_SERVER_SUFFIX + ":8888/command");
  QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:4321/");
  // The base replaces host and port, while the path is still added, with a single slash even if
  // the base ends in one.
  EXPECT_EQ(QenNJRequestManager::serverUrl("EN"), "http://127.0.0.1:4321/command");
  // A base naming the language keeps one server per language.
  QenNJRequestManager::setServerBaseUrl("http://{language}.localhost:4321");
  EXPECT_EQ(QenNJRequestManager::serverUrl("KO"), "http://KO.localhost:4321/command");
  EXPECT_EQ(QenNJRequestManager::serverUrl("EN"), "http://EN.localhost:4321/command");
  QenNJRequestManager::setServerBaseUrl("");
  EXPECT_EQ(QenNJRequestManager::serverUrl("TR"),
            std::string("http://") + TAVLO_SERVER_PREFIX + "TR" + TAVLO_SERVER_SUFFIX + ":8888/command");
}

TEST_F(TransportTest, AReplyIsDispatchedThenTheSuccessCallbackRuns) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content(kReply, "application/json");
  });
  QenNJRequestManager* manager = start(server.baseUrl(), 2);
  // Copied before the wait, since the manager need not outlive the exchange.
  const std::string body = manager->getBody();
  sender->popUps = [] { return QenJRServerInfo::getLastData() ? 1 : 0; };
  ASSERT_TRUE(outcome());
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(server.bodies(), std::vector<std::string>{body});
  EXPECT_EQ(server.contentTypes(), std::vector<std::string>{"(none)"});
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_TRUE(H::isOnline);
  EXPECT_TRUE(errors().empty());
}

TEST_F(TransportTest, AttemptsAreCountedByTheServer) {
  for (int attempts : {1, 2, 3}) {
    LoopbackServer server(
        [](const httplib::Request&, httplib::Response& response, int) { response.status = 500; });
    sender->outcomes.clear();
    QenNJRequestManager* manager = start(server.baseUrl(), attempts);
    engine::RefPtr<QenNJRequestManager> watched(manager);
    ASSERT_TRUE(outcome());
    EXPECT_EQ(server.requests(), attempts);
    EXPECT_EQ(watched->getAttemptsMade(), attempts);
    EXPECT_TRUE(watched->hasFailed());
    EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  }
}

TEST_F(TransportTest, AFailedAttemptThatIsRetriedLogsNothing) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int attempt) {
    if (attempt == 1) {
      response.status = 503;
    } else {
      response.set_content(kReply, "application/json");
    }
  });
  start(server.baseUrl(), 2);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(server.requests(), 2);
  auto bodies = server.bodies();
  EXPECT_EQ(bodies[0], bodies[1]);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_TRUE(errors().empty());
}

TEST_F(TransportTest, AnHttpErrorLogsItsCodeAndTheClientsErrorText) {
  LoopbackServer server(
      [](const httplib::Request&, httplib::Response& response, int) { response.status = 500; });
  start(server.baseUrl(), 2, 13);
  ASSERT_TRUE(outcome());
  const auto logged = errors();
  // Both attempts failed, yet the two lines belong to the last one: 009 with the status, then 010
  // with the client's own text. Just the start of the second line is compared, so that text may
  // vary.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0], "NetworkError 009 13 - EN - 500");
  EXPECT_EQ(logged[1].rfind("NetworkError 010 13 - EN - ", 0), 0u) << logged[1];
  EXPECT_FALSE(H::isOnline);
}

TEST_F(TransportTest, ARefusedConnectionWithOneAttemptFailsOnceWithoutAReply) {
  const RefusingPort refusing;
  start(refusing.baseUrl(), 1, 2);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_EQ(errors(), std::vector<std::string>{"NetworkError 007 2 - EN"});
}

TEST_F(TransportTest, AReplyLaterThanTheTimeOutIsAFailure) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    // The sleep of 2.5 s outlasts the time-out of 1 s passed to start. The wait below is given 20
    // s, which leaves ample room for the failure to come through.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    response.set_content(kReply, "application/json");
  });
  start(server.baseUrl(), 1, 4, 1);
  ASSERT_TRUE(drainUntil([&] { return !sender->outcomes.empty(); }, 20s));
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  EXPECT_EQ(server.requests(), 1);
  // No reply arrived in time: reported like no reply at all.
  EXPECT_EQ(errors(), std::vector<std::string>{"NetworkError 007 4 - EN"});
}

TEST_F(TransportTest, AReplyThatNeverEndsFailsEveryAttemptAsNoReply) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    // The provider never ends the stream: each call writes another 64 KiB piece. When the client
    // hangs up the write fails, and returning false lets the handler finish.
    response.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
      static const std::string piece = "{\"ServerInfo\":" + std::string(64 * 1024, ' ');
      return sink.write(piece.data(), piece.size());
    });
  });
  start(server.baseUrl(), 2, 13);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"failure"});
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  // A status line had arrived, but a body without an end is reported as no reply, without the 009
  // and 010 lines.
  EXPECT_EQ(errors(), std::vector<std::string>{"NetworkError 007 13 - EN"});
}

TEST_F(TransportTest, AnEmptyBodyIsPassedOnAsTheEmptyText) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content("", "application/json");
  });
  // The answer echoes both arguments and so is no JSON either, which leaves the reply unreadable
  // even after decoding.
  host->answerWith("Decode", [](const std::vector<HostValue>& arguments) -> HostValue {
    return "decoded[" + testing_support::textOf(arguments[0]) + "|" +
           std::to_string(std::get<int>(arguments[1])) + "]";
  });
  start(server.baseUrl(), 2);
  ASSERT_TRUE(outcome());
  ASSERT_EQ(host->callsOf("Decode").size(), 1u);
  EXPECT_EQ(testing_support::textOf(host->callsOf("Decode")[0].arguments[0]), "");
  // Unreadable, so reported; the sender still hears of a success.
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(H::networkErrorId, "404");
  EXPECT_EQ(popUps(29), 1);
}

TEST_F(TransportTest, ABodyThatIsNotJsonIsDecodedByTheHost) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content("c2VydmVyIGluZm8=", "text/plain");
  });
  host->answerWith("Decode", [](const std::vector<HostValue>& arguments) -> HostValue {
    EXPECT_EQ(testing_support::textOf(arguments[0]), "c2VydmVyIGluZm8=");
    // Two control bytes follow the JSON, and the reply must still be read: what trails the closing
    // brace is ignored.
    return std::string(kReply) + "\x01\x02";
  });
  start(server.baseUrl(), 2);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  EXPECT_EQ(sender->outcomes, std::vector<std::string>{"success"});
}

TEST_F(TransportTest, InTheBackgroundRepliesUpdateButCallNoCallback) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int attempt) {
    // Each manager gets one attempt, so the server's attempt 1 is the first exchange and attempt 2
    // the second.
    if (attempt == 1) {
      response.set_content(kReply, "application/json");
    } else {
      response.status = 500;
    }
  });
  H::isBackground = true;
  QenNJRequestManager* manager = start(server.baseUrl(), 1);
  engine::RefPtr<QenNJRequestManager> watched(manager);
  // No callback runs in the background, so the test takes the reference count as the sign that the
  // exchange is over. The pool's hold has to go first, or the count would not fall to 1.
  engine::AutoreleasePool::current().drain();
  ASSERT_TRUE(drainUntil([&] { return watched->getReferenceCount() == 1; }));
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 7.0);
  QenNJRequestManager* second = start(server.baseUrl(), 1);
  engine::RefPtr<QenNJRequestManager> failing(second);
  engine::AutoreleasePool::current().drain();
  ASSERT_TRUE(drainUntil([&] { return failing->getReferenceCount() == 1; }));
  EXPECT_TRUE(failing->hasFailed());
  EXPECT_TRUE(sender->outcomes.empty());
  // Errors are still logged.
  EXPECT_EQ(errors().size(), 2u);
}

TEST_F(TransportTest, ATag26FailureShowsThePopUpAfterTheCallbackAndWithoutOne) {
  const RefusingPort refusing;
  const std::string refused = refusing.baseUrl();
  // Read inside failed(): the 0 found below shows that the sender hears of the failure before the
  // tag-26 pop-up is shown.
  sender->popUps = [this] { return popUps(29); };
  start(refused, 1, 26);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(sender->popUpsAtFailure, 0);
  EXPECT_EQ(popUps(29), 1);

  // Sent without callbacks, to the refusing port that start() set above. The tag alone brings the
  // second pop-up.
  auto* bare = QenNJRequestManager::CreateRequestFrom({1});
  bare->setTag(26);
  bare->setMaxAttempts(1);
  engine::RefPtr<QenNJRequestManager> watched(bare);
  bare->Perform();
  ASSERT_TRUE(drainUntil([&] { return watched->hasFailed(); }));
  EXPECT_EQ(popUps(29), 2);
}

TEST_F(TransportTest, TheManagerLivesExactlyAsLongAsItsExchange) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content(kReply, "application/json");
  });
  QenNJRequestManager* manager = start(server.baseUrl(), 1);
  engine::RefPtr<QenNJRequestManager> watched(manager);
  // Ours, the exchange's and the pool's.
  EXPECT_EQ(watched->getReferenceCount(), 3u);
  // Draining the pool drops one hold, and the exchange's own goes with its completion, which
  // cannot run before outcome() drains the queue. So 3, 2 and 1 are stable readings rather than
  // races with the server.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(watched->getReferenceCount(), 2u);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(watched->getReferenceCount(), 1u);
  // The sender is not held once the exchange is over.
  EXPECT_EQ(sender->getReferenceCount(), 1u);
}

TEST_F(TransportTest, AnExchangeCutShortByTheClientsShutdownLetsGoOfManagerAndSender) {
  const RefusingPort refusing;
  QenNJRequestManager* manager = start(refusing.baseUrl(), 1);
  engine::RefPtr<QenNJRequestManager> watched(manager);
  engine::AutoreleasePool::current().drain();
  // Shutdown comes while the exchange may still be in progress. Draining afterwards runs whatever
  // was queued, and even then neither callback may be called.
  engine::HttpClient::instance().shutdown();
  engine::drainMainThreadQueue();
  EXPECT_TRUE(sender->outcomes.empty());
  EXPECT_EQ(watched->getReferenceCount(), 1u);
  // Let go first, because the manager itself may hold the sender; after this the fixture's RefPtr
  // has to be the last one.
  watched.reset();
  EXPECT_EQ(sender->getReferenceCount(), 1u);
}

TEST_F(TransportTest, ANamedSenderSendsItsCommandsWithItsSettings) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content(kReply, "application/json");
  });
  QenNJRequestManager::setServerBaseUrl(server.baseUrl());
  const auto& sent = protocol::senders::scnDefault::RequestData;
  QenNJRequestManager* manager =
      protocol::sendCommands(sent, sender.get(), &Sender::succeeded, &Sender::failed);
  // Set by sendCommands to the tag as text, before any reply.
  EXPECT_EQ(H::networkErrorId, "1");
  EXPECT_EQ(manager->getTag(), 1);
  EXPECT_EQ(manager->getTimeout(), 20);
  EXPECT_EQ(manager->getMaxAttempts(), 2);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(server.bodies(),
            std::vector<std::string>{QenNJRequestManager::commandListText({1, 2, 5, 16, 4})});
}

TEST_F(TransportTest, TheSenderTableNamesEveryExchange) {
  const auto& all = protocol::senders::all();
  // Both counts are fixed here, so adding or removing a sender, or changing its setsErrorId, means
  // changing them too.
  EXPECT_EQ(all.size(), 36u);
  int withErrorId = 0;
  for (const auto* entry : all) {
    EXPECT_GT(entry->tag, 0) << entry->name;
    EXPECT_GE(entry->attempts, 1) << entry->name;
    withErrorId += entry->setsErrorId;
  }
  EXPECT_EQ(withErrorId, 24);
  const auto& check = protocol::senders::scnMain::CheckNetwork;
  EXPECT_EQ(check.tag, 2);
  EXPECT_EQ(check.attempts, 1);
  EXPECT_FALSE(check.setsErrorId);
  const auto& second = protocol::senders::scnGame::GetResult1;
  EXPECT_EQ(second.timeout, 20);
  EXPECT_EQ(second.attempts, 3);
  EXPECT_EQ(second.commands, (std::vector<int>{5, 8}));
}

// Catalogue fetches follow the versions.
TEST_F(TransportTest, AnOlderStoredVersionFetchesItsCatalogueAndStoresTheNewVersion) {
  LoopbackServer server([](const httplib::Request& request, httplib::Response& response, int) {
    if (request.body.find("BoardList") != std::string::npos) {
      response.status = 500;
    } else {
      response.set_content(R"({"LevelList":{"items":[]}})", "application/json");
    }
  });
  QenNJRequestManager::setServerBaseUrl(server.baseUrl());
  auto& settings = engine::SettingsStore::instance();
  // A catalogue is fetched only if the offered version is higher than the stored one: levels go
  // from 3 to 4 and are fetched, strings and upgrades are equal at 9, and the shop is offered 2
  // against 9. No board version is stored, which reads as 0, so version 7 is fetched. That gives
  // one level request and two board attempts, three in all.
  settings.setInt("levelsVersion", 3);
  settings.setInt("stringsVersion", 9);
  settings.setInt("shopVersion", 9);
  settings.setInt("upgradeVersion", 9);
  QenNJResponseManager::ParseData(
      R"({"VersionInfo":{"stringsVersion":9,"shopVersion":2,"levelsVersion":4,"boardVersion":7,"upgradeVersion":9}})");
  ASSERT_TRUE(drainUntil([&] { return server.requests() == 3; }));  // levels once, boards twice
  // Stored only once the fetch has come back, so it is waited for separately from the request
  // count.
  ASSERT_TRUE(drainUntil([&] { return settings.getInt("levelsVersion") == 4; }));
  // Give the failing board fetch its time to end.
  drainUntil([] { return false; }, 300ms);
  // A failed fetch leaves the stored version alone, so the next version reply can ask for the
  // boards again.
  EXPECT_EQ(settings.getInt("boardVersion"), 0);
  EXPECT_EQ(settings.getInt("shopVersion"), 9);
  int levelFetches = 0, boardFetches = 0;
  for (const auto& body : server.bodies()) {
    levelFetches += body.find(R"("function":"LevelList")") != std::string::npos;
    boardFetches += body.find(R"("function":"BoardList")") != std::string::npos;
  }
  EXPECT_EQ(levelFetches, 1);
  EXPECT_EQ(boardFetches, 2);
}

TEST_F(TransportTest, TheLevelUpAwardSendsTheGemsOfTheLevelsReached) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content(R"({"ValuableSave":{"gems":70,"stars":0,"status":"OK"}})", "application/json");
  });
  QenNJRequestManager::setServerBaseUrl(server.baseUrl());
  // XP 45 gives level 5, which starts at 40. With awards recorded up to level 2, levels 3, 4 and 5
  // pay 10, 0 and 10, so 20 gems are sent; level 6 is not reached and its 99 stay out. Of the two
  // benefits of level 5 only the GIVE_GEMS entry counts.
  QenNJResponseManager::ParseData(
      R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"level":1},{"xpofcurrentlevel":10,"level":2},)"
      R"({"xpofcurrentlevel":20,"level":3,"benefits":"GIVE_GEMS:10"},{"xpofcurrentlevel":30,"level":4},)"
      R"({"xpofcurrentlevel":40,"level":5,"benefits":"UNLOCK_SHOP,GIVE_GEMS:10"},{"xpofcurrentlevel":50,"level":6,)"
      R"("benefits":"GIVE_GEMS:99"}]},"UserInfo":{"XP":45,"awardLevel":2,"gems":50}})");
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  ASSERT_EQ(user->GetLevel(), 5);
  user->ValidateGems();
  EXPECT_EQ(H::networkErrorId, "26");
  ASSERT_TRUE(drainUntil([&] { return QenJRUserInfo::getLastData()->gems == 70; }));
  const auto bodies = server.bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(R"({"function":"ValuableSave","parameters":{"gemChange":20,"starChange":0,)"
                           R"("productID":40003,"awardLevel":5}})"),
            std::string::npos)
      << bodies[0];
  EXPECT_EQ(bodies[0].find("version"), std::string::npos);
}

TEST_F(TransportTest, NoAwardWithoutARecordedAwardLevelOrWithNothingToPay) {
  // All three users are at level 5. The first has no awardLevel and gets nothing, though level 3
  // would pay; the second has been paid up to 5; for the third, levels 4 and 5 carry no gems.
  for (const char* user : {R"({"XP":45})", R"({"XP":45,"awardLevel":5})", R"({"XP":45,"awardLevel":3})"}) {
    QenNJResponseManager::ParseData(
        R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"level":1},{"xpofcurrentlevel":10,"level":2},)"
        R"({"xpofcurrentlevel":20,"level":3,"benefits":"GIVE_GEMS:10"},{"xpofcurrentlevel":30,"level":4},)"
        R"({"xpofcurrentlevel":40,"level":5}]},"UserInfo":)" +
        std::string(user) + "}");
    // A save sets this id as soon as it is sent, so an id still empty afterwards shows that
    // nothing went out.
    H::networkErrorId.clear();
    QenJRUserInfo::getLastData()->ValidateGems();
    EXPECT_EQ(H::networkErrorId, "") << user;
  }
}

TEST_F(TransportTest, ChangingTheAvatarSavesItAndAFailureShowsThePopUp) {
  const RefusingPort refusing;
  const std::string refused = refusing.baseUrl();
  QenNJRequestManager::setServerBaseUrl(refused);
  QenNJResponseManager::ParseData(R"({"UserInfo":{"avatar":1,"nick":"me"}})");
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  user->setAvatar(7);
  // The new value is in the field and in the document at once, without waiting for a reply.
  EXPECT_EQ(user->getAvatar(), 7);
  EXPECT_EQ(user->getDocument()["avatar"].GetInt(), 7);
  EXPECT_EQ(H::networkErrorId, "6");
  ASSERT_TRUE(drainUntil([&] { return popUps(29) == 1; }));
  EXPECT_EQ(user->getAvatar(), 7);
  // The failure does not undo the change in memory, while the stored text still has avatar 1 as
  // parsed.
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUserInfo"), R"({"avatar":1,"nick":"me"})");
}

TEST_F(TransportTest, SavingFriendsSendsTheListAndAFailureShowsThePopUp) {
  QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"me","friends":["a1","b2"]}})");
  // The reply is an empty object: readable, with nothing to dispatch, so the save counts as a
  // success and brings no pop-up.
  LoopbackServer server([](const httplib::Request&, httplib::Response& response, int) {
    response.set_content("{}", "application/json");
  });
  QenNJRequestManager::setServerBaseUrl(server.baseUrl());
  GameManager::getInstance()->SaveFriends();
  EXPECT_EQ(H::networkErrorId, "5");
  ASSERT_TRUE(drainUntil([&] { return server.requests() == 1; }));
  EXPECT_NE(server.bodies()[0].find(R"("function":"FriendSave")"), std::string::npos) << server.bodies()[0];
  EXPECT_NE(server.bodies()[0].find("a1"), std::string::npos);
  EXPECT_EQ(popUps(29), 0);

  const RefusingPort refusing;
  const std::string refused = refusing.baseUrl();
  QenNJRequestManager::setServerBaseUrl(refused);
  GameManager::getInstance()->SaveFriends();
  // Two attempts, then the failure callback.
  ASSERT_TRUE(drainUntil([&] { return popUps(29) == 1; }));
}

}  // namespace
