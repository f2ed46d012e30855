/*
 * Covers what the response manager does with a reply, from raw text to installed responses. A text
 * that is not JSON goes through the host's decoder first; the known members are then installed in
 * a fixed order, and some kinds publish an event or store their JSON in the settings. Asking a
 * cached kind for its last data rebuilds it from that store when no instance exists. The tests
 * therefore look at four places: the current instances, the event order, the stored strings and
 * the logged errors. The global state in H also matters, as the active screen and the language
 * change the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRHighScoreList.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/protocol/ProtocolFixture.h"
#include "text/HLanguage.h"
#include "ui/events/Events.h"

namespace {

using namespace protocol_testing;

// Records the response events in the order they arrive.
class EventLog {
 public:
  // Subscribes to every event given and notes its name when it fires. The callbacks capture this
  // object, so it has to stay where it was built.
  explicit EventLog(const std::vector<const tavlo2::Event<QenNJResponse*>*>& heard) {
    for (const auto* event : heard) {
      events_.on(*event,
                 [this, name = std::string(event->name())](QenNJResponse*) { order.push_back(name); });
    }
  }
  // Declared before the subscriptions and so destroyed after them, which keeps it valid for as
  // long as a callback can run.
  std::vector<std::string> order;

 private:
  tavlo2::PerInstanceEvents events_;
};

using tavlo2::ev;
// The list is wider than what one reply publishes, so that an event fired by a kind that should
// stay silent would show up in the log as well.
const std::vector<const tavlo2::Event<QenNJResponse*>*> kPublishing = {
    &ev::kQenjrLevelList,     &ev::kQenjrServerInfo, &ev::kQenjrUserInfo,    &ev::kQenjrGameInfo,
    &ev::kQenjrHighScoreList, &ev::kQenjrResultList, &ev::kQenjrProductList, &ev::kQenjrValuableSave,
    &ev::kQenjrBoardList,     &ev::kQenjrPunishUser, &ev::kQenjrNewsInfo,    &ev::kQenjrUpgradeList,
    &ev::kQenjrStringList,    &ev::kQenjrFriendInfo, &ev::kQenjrTipList,     &ev::kQenjrVersionInfo,
    &ev::kQenjrSubmitGame,    &ev::kQenjrNickSave,   &ev::kQenjrWordInfo,
};

class DispatchTest : public ProtocolTest {
 protected:
  // The base set-up has to run first, since the versions are written into the store the test will
  // use.
  void SetUp() override {
    ProtocolTest::SetUp();
    // No catalogue fetch: every stored version is as new as any reply.
    auto& settings = engine::SettingsStore::instance();
    for (const char* key :
         {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
      settings.setInt(key, 1 << 30);
    }
  }
};

TEST_F(DispatchTest, MembersAreInstalledInTheFixedOrderWhateverTheirOrderInTheReply) {
  EventLog log(kPublishing);
  // The members stand in a different order from the expected one, with PunishUser first here and
  // last in the log. NewsInfo, UpgradeList, FriendInfo and the five after them are dispatched too
  // but add no event.
  QenNJResponseManager::ParseData(
      R"({"PunishUser":{"rating":"3"},"ValuableSave":{"gems":1,"stars":2,"status":"OK"},)"
      R"("ProductList":{"items":[]},"ResultList":{},"HighScoreList":{},"UserInfo":{},)"
      R"("ServerInfo":{},"LevelList":{"items":[]},"NewsInfo":{},"UpgradeList":{"items":[]},)"
      R"("FriendInfo":{},"TipList":{"items":[]},"VersionInfo":{},"SubmitGame":{},"NickSave":{},"WordInfo":{}})");
  EXPECT_EQ(log.order,
            (std::vector<std::string>{"qenjr-level-list", "qenjr-server-info", "qenjr-user-info",
                                      "qenjr-high-score-list", "qenjr-result-list", "qenjr-product-list",
                                      "qenjr-valuable-save", "qenjr-punish-user"}));
  // The later members wrote into the user info installed first.
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 1.0);
  // The UserInfo member was empty, so this rating can only come from PunishUser. Were PunishUser
  // installed before the user info, there would be no new instance for it to write into.
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "3");
}

TEST_F(DispatchTest, UnknownMembersAreIgnored) {
  QenNJResponseManager::ParseData(R"({"ServerInfo":{"onlineUserCount":42},"Foo":1})");
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 42.0);
}

TEST_F(DispatchTest, UserInfoIsPassedOverOnTheProfileScreenOnly) {
  QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"first"}})");
  H::activeScn = 10;
  // Only the user info is held back on screen 10; the server info in the same reply is still
  // installed.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"second"},"ServerInfo":{"onlineUserCount":5}})");
  // The nick is upper-cased when it is read, so "first" is seen as "FIRST".
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "FIRST");
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 5.0);
  // The neighbouring screen number shows that the exception is for 10 alone and ends as soon as
  // the screen changes.
  H::activeScn = 9;
  QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"third"}})");
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "THIRD");
}

TEST_F(DispatchTest, ANewInstanceReplacesTheCurrentOne) {
  QenNJResponseManager::ParseData(R"({"ServerInfo":{"onlineUserCount":1}})");
  // Holding a reference keeps the first instance alive after it is replaced. Without it the second
  // could be given the same address and the comparison of pointers below would mean nothing.
  engine::RefPtr<QenJRServerInfo> first(QenJRServerInfo::getLastData());
  // One reference belongs to the dispatcher and one to this test.
  EXPECT_EQ(first->getReferenceCount(), 2u);
  QenNJResponseManager::ParseData(R"({"ServerInfo":{"onlineUserCount":2}})");
  EXPECT_NE(QenJRServerInfo::getLastData(), first.get());
  EXPECT_EQ(first->getReferenceCount(), 1u);  // released by the dispatcher
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 2.0);
}

TEST_F(DispatchTest, PlainJsonNeverReachesTheDecoder) {
  QenNJResponseManager::ParseData(R"({"ServerInfo":{}})");
  EXPECT_TRUE(host->callsOf("Decode").empty());
}

TEST_F(DispatchTest, ATextThatIsNotJsonIsDecodedAndCutAfterItsLastBrace) {
  host->answerWith("Decode", [](const std::vector<HostValue>& arguments) -> HostValue {
    EXPECT_EQ(testing_support::textOf(arguments[0]), "ENCODED");
    EXPECT_EQ(std::get<int>(arguments[1]), 7);
    // The text after the last closing brace would make this invalid JSON, so the parse succeeds
    // only because the cut leaves {"ServerInfo":{"onlineUserCount":9}}.
    return std::string(R"({"ServerInfo":{"onlineUserCount":9}}  trailing bytes)");
  });
  QenNJResponseManager::ParseData("ENCODED");
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 9.0);
  EXPECT_EQ(host->callsOf("Decode").size(), 1u);
}

TEST_F(DispatchTest, AnUnreadableReplyChangesNoResponseAndReportsTheFailure) {
  // Installs a response first, so that the loop can show that it survives each failure.
  QenNJResponseManager::ParseData(R"({"ServerInfo":{"onlineUserCount":3}})");
  H::isOnline = true;
  for (const char* decoded : {"no brace at all", "{\"ServerInfo\": {", ""}) {
    host->answer("Decode", std::string(decoded));
    // Both values are put back in every round; otherwise the second and third rounds would pass on
    // what the first one left behind.
    H::networkErrorId = "1";
    H::newGameExist = true;
    QenNJResponseManager::ParseData("<html>busy</html>");
    EXPECT_EQ(H::networkErrorId, "404") << decoded;
    EXPECT_FALSE(H::isOnline);
    // A failed read clears this flag, while a reply that is valid JSON but no object leaves it
    // set, as the next test shows.
    EXPECT_FALSE(H::newGameExist);
    EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 3.0);
  }
  // The information pop-up 29 for each failure.
  EXPECT_EQ(screens.information(), (std::vector<int>{29, 29, 29}));
}

TEST_F(DispatchTest, AReplyThatIsNotAnObjectDispatchesNothing) {
  // Each of these is valid JSON, so none counts as an unreadable reply; there are just no members
  // to look up.
  for (const char* text : {"[]", "3", "\"ServerInfo\"", "null"}) QenNJResponseManager::ParseData(text);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  EXPECT_TRUE(H::newGameExist);
}

TEST_F(DispatchTest, CachedKindsStoreTheMemberAsReceived) {
  QenNJResponseManager::ParseData(
      R"({"UserInfo":{"nick":"abc", "XP": 5},"LevelList":{"items":[]},"ProductList":{"items":[{"price":1}]},)"
      R"("UpgradeList":{"items":[]},"PunishUser":{"rating":"1.5"},"ServerInfo":{"serverTime":1}})");
  auto& settings = engine::SettingsStore::instance();
  // What is stored is the member written out again, not a copy of the reply's bytes: the blanks
  // are gone. The nick keeps its lower case, because the store gets the JSON and not the fields of
  // the instance.
  EXPECT_EQ(settings.getString("QenJRUserInfo"), R"({"nick":"abc","XP":5})");
  EXPECT_EQ(settings.getString("QenJRLevelList"), R"({"items":[]})");
  EXPECT_EQ(settings.getString("QenJRProductList"), R"({"items":[{"price":1}]})");
  EXPECT_EQ(settings.getString("QenJRUpgradeList"), R"({"items":[]})");
  EXPECT_EQ(settings.getString("QenJRPunishUser"), R"({"rating":"1.5"})");
  // Server info is not a cached kind, so after a restart there is none until a reply brings it.
  EXPECT_FALSE(settings.contains("QenJRServerInfo"));
}

TEST_F(DispatchTest, AfterARestartTheCachedKindsAreRebuiltFromTheStore) {
  QenNJResponseManager::ParseData(
      R"({"UserInfo":{"nick":"abc","gems":12,"friends":["f1"]},)"
      R"("LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1},)"
      R"({"xpofcurrentlevel":100,"levelID":2,"level":2}]},"ServerInfo":{"onlineUserCount":4}})");
  // The reset below drops the store held in memory, so anything not yet written to the file would
  // be lost with it.
  ASSERT_TRUE(engine::SettingsStore::instance().flush());
  engine::resetProcessState();  // a new process: a new store over the same file, no responses

  // Made after the reset, so it hears only the rebuilds and not the installs from the reply above.
  EventLog log(kPublishing);
  EXPECT_EQ(QenJRServerInfo::getLastData(), nullptr);
  // Nothing is rebuilt at start-up; the first request for the data reads the store and installs
  // the result.
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->getItems().size(), 2u);
  // The second request returns the instance already built, which is why the log below holds the
  // level list once.
  EXPECT_EQ(QenJRLevelList::getLastData(), levels);
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // The store holds "abc", so the upper-casing takes place again on the way back in.
  EXPECT_EQ(user->nick, "ABC");
  EXPECT_EQ(user->gems, 12.0);
  EXPECT_EQ(user->friends, std::vector<std::string>{"f1"});
  // Each rebuild is an install: published once.
  EXPECT_EQ(log.order, (std::vector<std::string>{"qenjr-level-list", "qenjr-user-info"}));
}

TEST_F(DispatchTest, WithNothingStoredOnlyUserInfoAndUpgradesAreBuilt) {
  EXPECT_EQ(QenJRProductList::getLastData(), nullptr);
  EXPECT_EQ(QenJRLevelList::getLastData(), nullptr);
  // Unlike the products and levels, this kind always gives its callers an instance, here one
  // without items, so the result of getItem still needs a null check.
  QenJRUpgradeList* upgrades = QenJRUpgradeList::getLastData();
  ASSERT_NE(upgrades, nullptr);
  EXPECT_EQ(upgrades->getItem(0), nullptr);
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  ASSERT_NE(user, nullptr);
  // With no source data the award level is -1, which keeps it apart from a real level of 0.
  EXPECT_EQ(user->awardLevel, -1);
  EXPECT_EQ(user->getInventory(), nullptr);
  // Building from nothing is an install as well, so it writes the missing member to the store as
  // "null".
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUserInfo"), "null");
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUpgradeList"), "null");
  // The messages follow the order of the calls: 025 comes from the upgrades and both 026 from the
  // user info. The products and levels returned null without logging.
  EXPECT_EQ(errors(), (std::vector<std::string>{"Network Error 025 1 - EN", "Network Error 026 1 - EN",
                                                "Network Error 026 2 - EN"}));
}

TEST_F(DispatchTest, AnUnreadableCacheBuildsTheUserInfoFromNothing) {
  // Both kinds get the same broken text to show the difference: the product list stays null, while
  // the user info is built empty and its entry overwritten.
  engine::SettingsStore::instance().setString("QenJRUserInfo", "{broken");
  engine::SettingsStore::instance().setString("QenJRProductList", "{broken");
  EXPECT_EQ(QenJRProductList::getLastData(), nullptr);
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "");
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRUserInfo"), "null");
}

// Each kind's numbered messages for a member with none of its fields.
TEST_F(DispatchTest, MissingFieldsAreLoggedWithTheirNumbers) {
  // A field of the wrong type counts as missing: the numeric rating and the textual XP each log
  // their message, and so does an items value that is an object or a number instead of an array.
  // The last case lists kinds that log nothing even when empty.
  struct Case {
    const char* reply;
    std::vector<std::string> messages;
  } cases[] = {
      {R"({"ServerInfo":{}})",
       {"Network Error 027 1 - EN", "Network Error 027 2 - EN", "Network Error 027 3 - EN",
        "Network Error 027 4 - EN", "Network Error 027 5 - EN", "Network Error 027 6 - EN"}},
      {R"({"VersionInfo":{}})",
       {"Network Error 0281 - EN", "Network Error 0282 - EN", "Network Error 0283 - EN",
        "Network Error 0284 - EN", "Network Error 0285 - EN"}},
      {R"({"UserInfo":{"rating":1,"XP":"2"}})", {"Network Error 026 1 - EN", "Network Error 026 2 - EN"}},
      {R"({"LevelList":{"items":{}}})", {"Network Error 030 1 - EN"}},
      {R"({"LevelList":{"items":[{"benefits":null}]}})",
       {"Network Error 030 2 - EN", "Network Error 030 3 - EN", "Network Error 030 4 - EN"}},
      {R"({"ProductList":{}})", {"Network Error 035 1 - EN"}},
      {R"({"UpgradeList":{"items":3}})", {"Network Error 025 1 - EN"}},
      {R"({"HighScoreList":{}})",
       {"NetworkError 0321 1 - EN", "NetworkError 0322 2 - EN", "NetworkError 0323 3 - EN",
        "Network Error 0324 4 - EN", "Network Error 0325 5 - EN"}},
      {R"({"HighScoreList":{"myStats":{},"RankList":[],"XPList":[],"XPDailyList":[],"XPMonthlyList":[]}})",
       {"Network Error 0331 - EN"}},
      {R"({"ResultList":{}})",
       {"Network Error 034 1 - EN", "Network Error 034 2 - EN", "Network Error 034 3 - EN",
        "Network Error 034 4 - EN"}},
      {R"({"TipList":{}})", {"Network Error 036 1 - EN"}},
      {R"({"SubmitGame":{"submitResult":1}})", {"Network Error 023 1 - EN"}},
      {R"({"PunishUser":{}})", {"Network Error 031 1 - EN"}},
      {R"({"NickSave":{}})", {"Network Error 024 1 - EN"}},
      {R"({"FriendInfo":{},"NewsInfo":{},"WordInfo":{},"ValuableSave":{}})", {}},
  };
  // A user info first, so that kinds writing into it log nothing of their own.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"rating":"1","XP":0}})");
  for (const Case& c : cases) {
    // The error log is never cleared between cases, so only the entries after this position belong
    // to the current one.
    const std::size_t before = errors().size();
    // Each case names only its own member, so messages from another kind in the tail would make
    // the comparison fail.
    QenNJResponseManager::ParseData(c.reply);
    const auto all = errors();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.messages)
        << c.reply;
  }
}

TEST_F(DispatchTest, TheMessagesCarryTheCurrentLanguage) {
  // The language is read when the message is logged, so it must be set before the reply is parsed;
  // a null items value counts as missing here.
  H::setLanguage("TR");
  QenNJResponseManager::ParseData(R"({"TipList":{"items":null}})");
  EXPECT_EQ(errors(), std::vector<std::string>{"Network Error 036 1 - TR"});
}

}  // namespace
