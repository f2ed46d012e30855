// The player's own commands through the game's request classes and response kinds: nick,
// currencies, avatar, friends, score card, high scores, word meanings, the leaver's penalty.
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HState.h"
#include "economy/GFriends.h"
#include "economy/Inventory.h"
#include "economy/ProductNumbers.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJRNickSave.h"
#include "protocol/QenNJRPunishUser.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/responses/QenJRFriendInfo.h"
#include "protocol/responses/QenJRHighScoreList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/roundtrip/RoundTripFixture.h"

namespace {

using roundtrip::RoundTripWithOpponentsTest;
namespace senders = protocol::senders;

// Runs the player's own commands against the loopback server and checks both the immediate reply
// and what the server kept. Replies land in shared state such as QenJRUserInfo's last data, so a
// test that wants the server's view fetches the user info again before comparing. The helpers
// return whether the exchange completed, not whether the server agreed; a refusal shows in a
// pop-up number or in lastStatus. Six practice players fill the lists, and each test ends by
// requiring an empty protocol error log.
class PlayerRoundTripTest : public RoundTripWithOpponentsTest {
 protected:
  void SetUp() override {
    // The base class sets the host answers and the server address, which the first request below
    // depends on.
    RoundTripWithOpponentsTest::SetUp();
    // The tests dereference getLastData() without a null check, so a failed first fetch has to
    // stop them here.
    ASSERT_TRUE(fetchUser());
  }
  // The user info again, as the main menu fetches it.
  bool fetchUser() { return exchange(senders::scnMain::CheckServerInfo); }
  // From now on the game runs on another device: another player.
  void switchDevice(const std::string& digest) {
    // Only the stored identity changes. The last user info still belongs to the previous player
    // until fetchUser runs.
    engine::SettingsStore::instance().setString("md5udid", digest);
  }

  bool saveNick(const std::string& typed) {
    // CreateRequest takes no nick, so the typed text has to be in place before the request is
    // built.
    H::newNickString = typed;
    auto request = QenNJRNickSave::CreateRequest();
    return exchange(senders::viPanelNickName::btnUpdateClick, request->getDocument());
  }
  // Buys the upgrade of a slot paid in gems as the profile panel does: the counter raised in
  // the inventory, the price and the inventory reported.
  bool buyWithGems(const char* counter, int upgradeID, int price) {
    Inventory* inventory = QenJRUserInfo::getLastData()->getInventory();
    // Raised before the request is made, so that the inventory reported with the price already
    // holds the upgrade.
    inventory->SetDouble(counter, inventory->GetDouble(counter) + 1);
    auto request = QenNJRValuableSave::CreateRequest();
    // The price comes in positive and is sent as a change of balance: 10 goes out as -10.
    request->AddScorecardGem(-price, ProductNumber::forUpgrade(upgradeID));
    return exchange(senders::viProfilePanelMain::NewInventorySave, request->getDocument());
  }
};

TEST_F(PlayerRoundTripTest, NickSaveAnswersOkTakenAndInvalid) {
  ASSERT_TRUE(saveNick("wordsmith"));
  EXPECT_EQ(popUps(10), 1);
  // The reply alone already updates the local nick, in capitals; the fetch that follows shows that
  // the server stored it in the same form.
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "WORDSMITH");
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "WORDSMITH");

  switchDevice("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(fetchUser());
  ASSERT_TRUE(saveNick("WordSmith"));  // taken, whatever the letter case
  EXPECT_EQ(popUps(11), 1);
  ASSERT_TRUE(saveNick("ab"));  // too short
  EXPECT_EQ(popUps(12), 1);
  ASSERT_TRUE(fetchUser());
  // Neither refused nick was kept: rfind from position 0 matches only at the start, so this tests
  // for the PLAYER prefix.
  EXPECT_EQ(QenJRUserInfo::getLastData()->nick.rfind("PLAYER", 0), 0u);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, ValuableSaveAppliesASpendAndRefusesAnOverdraft) {
  // The sums below rest on this opening balance: 50 - 10 leaves 40, which cannot cover the 60
  // asked next.
  ASSERT_EQ(QenJRUserInfo::getLastData()->gems, 50.0);
  ASSERT_TRUE(buyWithGems("sNickChange", 6, 10));  // a nick change
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 40.0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, 200.0);

  ASSERT_TRUE(buyWithGems("sPro", 4, 60));      // pro costs more than is left
  EXPECT_EQ(QenJRValuableSave::lastStatus, 7);  // refused: a status without "OK"
  // A refused purchase leaves the balance as it was, at 40 rather than -20.
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 40.0);

  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 40.0);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, AvatarSaveKeepsOwnedAvatarsOnly) {
  QenJRUserInfo::getLastData()->setAvatar(1);
  // setAvatar sends its own save, so there is no sender to wait on; this waits until no request is
  // pending and does not tell acceptance from refusal.
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 1);

  QenJRUserInfo::getLastData()->setAvatar(7);  // not bought
  // The local value changes at once, before the server has answered; the later fetch puts the
  // owned avatar 1 back.
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 7);
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 1);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, FriendsAreSavedAndListedByRating) {
  ASSERT_TRUE(exchange(senders::scnHighScoreType::RequestData));
  QenJRHighScoreList* high = QenJRHighScoreList::getLastData();
  ASSERT_NE(high, nullptr);
  ASSERT_GE(high->getRankList().size(), 3u);
  std::vector<std::string> chosen;
  for (const auto& player : high->getRankList()) {
    // Skips entries that are not practice players, among them the player himself, and everything
    // after the second pick.
    if (player->udid.rfind("practice-", 0) != 0 || chosen.size() == 2) continue;
    EXPECT_TRUE(G::addFriend(*player));
    chosen.push_back(player->udid);
  }
  ASSERT_EQ(chosen.size(), 2u);
  ASSERT_TRUE(exchange(senders::GameManager::SaveFriends));

  ASSERT_TRUE(exchange(senders::scnFriends::RequestFriendData));
  QenJRFriendInfo* friends = QenJRFriendInfo::getLastData();
  ASSERT_NE(friends, nullptr);
  std::vector<std::string> listed;
  for (const auto& player : friends->getFriends()) listed.push_back(player->udid);
  // The two lists come in different orders, so both are sorted and compared as sets.
  std::sort(listed.begin(), listed.end());
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(listed, chosen);

  // Emptied so that the names found after the fetch can only have come from the server.
  QenJRUserInfo::getLastData()->friends.clear();
  ASSERT_TRUE(fetchUser());
  std::vector<std::string> saved = QenJRUserInfo::getLastData()->friends;
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, chosen);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, HighScoreListsRankEveryPlayer) {
  ASSERT_TRUE(exchange(senders::scnHighScoreType::RequestData));
  QenJRHighScoreList* high = QenJRHighScoreList::getLastData();
  ASSERT_NE(high, nullptr);
  ASSERT_NE(high->getStats(), nullptr);
  EXPECT_EQ(high->getStats()->rating, "1500.00");
  // The six opponents and the player himself make 7 entries.
  EXPECT_EQ(high->getRankList().size(), static_cast<size_t>(kOpponents) + 1);
  EXPECT_EQ(high->getXPList().size(), static_cast<size_t>(kOpponents) + 1);
  const std::string udid = engine::SettingsStore::instance().getString("md5udid");
  bool listed = false;
  for (const auto& player : high->getRankList()) listed = listed || player->udid == udid;
  EXPECT_TRUE(listed);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, TheScoreCardComesBackAsSaved) {
  // Until the score card model exists the card is the record's copy; change it as a played
  // match would.
  rapidjson::Document changed;
  // A deep copy in the new document's own allocator, so the edits below leave the current record
  // untouched.
  changed.CopyFrom(QenJRUserInfo::getLastData()->getDocument(), changed.GetAllocator());
  rapidjson::Value card(rapidjson::kObjectType);
  card.AddMember("sTotalWords", 42, changed.GetAllocator());
  card.AddMember("sLongestWord", "DOGFISH", changed.GetAllocator());
  // AddMember does not replace an existing name, so the old card has to go first or lookups would
  // still find it.
  changed.RemoveMember("scoreCard");
  changed.AddMember("scoreCard", card, changed.GetAllocator());
  QenJRUserInfo::ParseData(changed);

  ASSERT_TRUE(exchange(senders::ScoreCardManager::CreateSave));
  // Replaces the locally edited record, so the values checked below have been through the server.
  ASSERT_TRUE(fetchUser());
  const rapidjson::Value* saved = QenJRUserInfo::getLastData()->getScoreCardValue();
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(saved->IsObject());
  ASSERT_TRUE(saved->HasMember("sTotalWords"));
  EXPECT_EQ((*saved)["sTotalWords"].GetInt(), 42);
  EXPECT_STREQ((*saved)["sLongestWord"].GetString(), "DOGFISH");
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, WordInfoGivesTheMeaning) {
  if (!QenJRServerInfo::getLastData()->hasDictionaryService) GTEST_SKIP() << "no WordNet here";
  H::wordInfo = "dog";
  ASSERT_TRUE(exchange(senders::viProfileInfoPopUp::wordInfoRequest));
  EXPECT_NE(H::wordMeaning.find("domestic"), std::string::npos) << H::wordMeaning;
  // An unknown word is still a successful exchange; its empty meaning must overwrite the one left
  // by "dog".
  H::wordInfo = "qqqzzz";
  ASSERT_TRUE(exchange(senders::viProfileInfoPopUp::wordInfoRequest));
  EXPECT_EQ(H::wordMeaning, "");
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(PlayerRoundTripTest, LeavingAMatchCostsRating) {
  auto request = QenNJRPunishUser::CreateRequest();
  request->PunishUser();
  ASSERT_TRUE(exchange(senders::scnGame::onEnter, request->getDocument()));
  // A new player starts at 1500.00, so leaving costs 15 points. There is no fetch in between: the
  // reply itself carries the new rating into the user info.
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "1485.00");
  EXPECT_NE(engine::SettingsStore::instance().getString("QenJRPunishUser"), "");
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

}  // namespace
