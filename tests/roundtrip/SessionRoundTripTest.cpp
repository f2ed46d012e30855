// The start-up exchange and the catalogues, from the game's senders to its installed responses.
#include <gmock/gmock.h>
#include <rapidjson/document.h>

#include "engine/SettingsStore.h"
#include "protocol/responses/QenJRBoardList.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRStringList.h"
#include "protocol/responses/QenJRTipList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRVersionInfo.h"
#include "server/core/WindowSchedule.h"
#include "tests/roundtrip/RoundTripFixture.h"
#include "text/HLanguage.h"
#include "text/Localization.h"

namespace {

using roundtrip::RoundTripTest;
using testing_support::drainUntil;
namespace senders = protocol::senders;

// The number of items of a catalogue member as the server renders it.
size_t itemsOf(const std::string& member) {
  // The text is parsed by its stated length. A parse error leaves the document null, which is not
  // an object, so a broken member counts as 0 items instead of tripping an assertion.
  rapidjson::Document document;
  document.Parse(member.c_str(), member.size());
  // The tests run left to right, and each makes the next one legal: RapidJSON asserts when
  // HasMember is asked of a non-object or Size of a non-array.
  return document.IsObject() && document.HasMember("items") && document["items"].IsArray()
             ? document["items"].Size()
             : 0;
}

// The checks below rely on the client reporting every missing reply field to the host's log.
TEST_F(RoundTripTest, AReplyLackingFieldsWouldBeSeen) {
  // An object without members, not a null value, so that the parser may look its fields up and
  // finds each one missing.
  rapidjson::Document empty(rapidjson::kObjectType);
  QenJRResultList::ParseData(empty);
  // (The list's values also go into the current user info, which, rebuilt here from
  // nothing, reports its own missing fields.)
  EXPECT_THAT(protocolErrors(),
              testing::IsSupersetOf({"Network Error 034 1 - EN", "Network Error 034 2 - EN",
                                     "Network Error 034 3 - EN", "Network Error 034 4 - EN"}));
}

// One sender is run against the reference server, then each installed response is read back
// through its getLastData and compared with the server's own clock, windows and catalogue, so few
// expected values are repeated here.
TEST_F(RoundTripTest, TheStartUpExchangeInstallsServerUserGameTipsAndVersions) {
  // The rest of the test reads what this exchange installs, so a failure has to end the test here.
  ASSERT_TRUE(exchange(senders::scnDefault::RequestData));

  QenJRServerInfo* serverInfo = QenJRServerInfo::getLastData();
  ASSERT_NE(serverInfo, nullptr);
  EXPECT_EQ(serverInfo->serverStatus, 1);
  // An exact comparison: it holds only while the server's clock still reads the second it had when
  // the reply was written.
  EXPECT_EQ(serverInfo->serverTime, server.clock.nowSeconds());
  EXPECT_EQ(serverInfo->onlineUserCount, 1.0);  // this device
  EXPECT_EQ(serverInfo->registeredUserCount, 1.0);

  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  const std::string udid = engine::SettingsStore::instance().getString("md5udid");
  // 32 characters is the length of an MD5 digest in hex. Asserting it first keeps two empty
  // strings from passing as a match on the next line.
  ASSERT_EQ(udid.size(), 32u);
  EXPECT_EQ(user->udid, udid);
  // Searching backwards from position 0 can match only at 0, so this is a starts-with test;
  // whatever follows the prefix is left open.
  EXPECT_EQ(user->nick.rfind("PLAYER", 0), 0u) << user->nick;
  // The rating is kept as text, so its two decimals are part of what is checked.
  EXPECT_EQ(user->rating, "1500.00");
  EXPECT_EQ(user->gems, 50.0);
  EXPECT_EQ(user->stars, 200.0);
  EXPECT_EQ(user->awardLevel, 1);
  ASSERT_NE(user->getInventory(), nullptr);
  EXPECT_NE(user->getScoreCardValue(), nullptr);
  EXPECT_EQ(user->getRegistered().size(), 10u) << user->registered;  // the date alone

  QenJRGameInfo* game = QenJRGameInfo::getLastData();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getGameID(), static_cast<double>(server_test::ServerHarness::kFirstWindow));
  // The window's constant serves twice: as the game's ID above and, through endOf, as the source
  // of the moment the next game is due.
  EXPECT_EQ(game->getNextGame(), server::windows::endOf(server_test::ServerHarness::kFirstWindow));
  EXPECT_EQ(game->getBoard().size(), 16u);
  // Asserted before Size() is called, which RapidJSON allows on arrays only.
  ASSERT_TRUE(game->getWords().IsArray());
  EXPECT_EQ(game->getWords().Size(), static_cast<rapidjson::SizeType>(server_test::FixedBoards::kWordCount));

  ASSERT_NE(QenJRTipList::getLastData(), nullptr);
  EXPECT_EQ(QenJRTipList::getLastData()->getTips().size(),
            itemsOf(server.server().catalogue().tipList("EN")));
  ASSERT_NE(QenJRTipList::getLastData()->getRandom(), nullptr);
  EXPECT_FALSE(QenJRTipList::getLastData()->getRandom()->word.empty());

  // A fresh installation has no catalogue: the versions start the five fetches, each of which
  // stores its version once its data has arrived.
  QenJRVersionInfo* versions = QenJRVersionInfo::getLastData();
  ASSERT_NE(versions, nullptr);
  // A local copy, used for the five comparisons below and again by the polling condition.
  server::CatalogueVersions served = server.server().catalogue().versions("EN");
  EXPECT_EQ(versions->stringsVersion, served.strings);
  EXPECT_EQ(versions->shopVersion, served.shop);
  EXPECT_EQ(versions->levelsVersion, served.levels);
  EXPECT_EQ(versions->boardVersion, served.boards);
  EXPECT_EQ(versions->upgradeVersion, served.upgrades);
  auto& settings = engine::SettingsStore::instance();
  // The fetches finish in no fixed order, so the condition waits for all five stored versions
  // together. A version not stored yet reads as the default 0 and keeps the wait going.
  ASSERT_TRUE(drainUntil([&] {
    return settings.getInt("stringsVersion", 0) == served.strings &&
           settings.getInt("shopVersion", 0) == served.shop &&
           settings.getInt("levelsVersion", 0) == served.levels &&
           settings.getInt("boardVersion", 0) == served.boards &&
           settings.getInt("upgradeVersion", 0) == served.upgrades;
  }));
  // Looked at only after the wait: a stored version means that its list has already arrived.
  EXPECT_NE(QenJRStringList::getLastData(), nullptr);
  EXPECT_NE(QenJRProductList::getLastData(), nullptr);
  EXPECT_NE(QenJRLevelList::getLastData(), nullptr);
  EXPECT_NE(QenJRBoardList::getLastData(), nullptr);
  EXPECT_NE(QenJRUpgradeList::getLastData()->getItem(0), nullptr);

  // Comparing with an empty vector, rather than testing emptiness, makes a failure print the
  // reported errors. Coming last, it covers the five fetches too.
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(RoundTripTest, EveryCatalogueIsReadWhole) {
  ASSERT_TRUE(exchange(senders::scnDefault::startChecked));
  const server::Catalogue& catalogue = server.server().catalogue();

  QenJRLevelList* levels = QenJRLevelList::getLastData();
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->getItems().size(), itemsOf(catalogue.levelList()));
  EXPECT_EQ(levels->getItems()[0]->xpofcurrentlevel, 0.0);
  EXPECT_EQ(levels->getItems()[0]->level, 1);
  // Not every level has to carry benefits, but if none did after parsing, the field would have
  // gone unread unnoticed.
  int withBenefits = 0;
  for (const auto& level : levels->getItems()) withBenefits += level->benefits ? 1 : 0;
  EXPECT_GT(withBenefits, 0);
  EXPECT_EQ(QenJRLevelList::getCountOfLevels(), static_cast<int>(levels->getItems().size()));

  QenJRProductList* products = QenJRProductList::getLastData();
  ASSERT_NE(products, nullptr);
  ASSERT_EQ(products->getList().size(), itemsOf(catalogue.productList()));
  for (Product* product : products->getList()) {
    // Products are matched by ID, not by position, so the order of the list is not part of the
    // expectation.
    const server::ProductEntry* entry = catalogue.product(product->productID);
    ASSERT_NE(entry, nullptr) << product->productID;
    EXPECT_EQ(product->productType, entry->productType) << product->productID;
    EXPECT_EQ(product->price, static_cast<double>(entry->price)) << product->productID;
    // The server names the currency in text and the client holds a number: "gem" must become 2,
    // and any other name is expected as 3.
    EXPECT_EQ(product->currency, entry->currency == "gem" ? 2 : 3) << product->productID;
    EXPECT_FALSE(product->itemName.empty()) << product->productID;
  }

  QenJRUpgradeList* upgrades = QenJRUpgradeList::getLastData();
  for (int slot = 0; slot < 6; ++slot) {
    UpgradeItem* item = upgrades->getItem(slot);
    ASSERT_NE(item, nullptr) << slot;
    EXPECT_FALSE(item->costs.empty()) << slot;
    // An upgrade is sold as the product whose ID is 1000 higher: upgrade 3, for example, is looked
    // up as product 1003.
    EXPECT_EQ(catalogue.upgradeForProduct(item->upgradeID + 1000) != nullptr, true) << slot;
  }
  EXPECT_LE(upgrades->getItem(0)->costs.size(), 15u);  // 80 + extra time stays within 95 seconds

  QenJRBoardList* boards = QenJRBoardList::getLastData();
  ASSERT_NE(boards, nullptr);
  // The board list comes back as a pointer, which the next line dereferences.
  ASSERT_NE(catalogue.boardList("EN"), nullptr);
  ASSERT_EQ(boards->getList().size(), itemsOf(*catalogue.boardList("EN")));
  for (SingleGameInfo* board : boards->getList()) {
    EXPECT_EQ(board->getBoard().size(), 16u);
    ASSERT_TRUE(board->getWords().IsArray());
    EXPECT_GT(board->getWords().Size(), 0u);
  }

  // Texts are looked up by screen and key; the server's texts carry an empty screen.
  QenJRStringList* strings = QenJRStringList::getLastData();
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->getItems().size(), catalogue.englishStrings().size());
  for (const char* key : {"bestplayersheader", "bestplayersbtn_daily"})
    EXPECT_EQ(Localization::ReadString(key), catalogue.englishStrings().at(key)) << key;
  // An unknown key reads as an empty text, not as the key itself.
  EXPECT_EQ(Localization::ReadString("no-such-key"), "");

  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

// After the player picks Korean the game talks to the Korean host, and the texts it fetches
// there are the ones every screen then reads.
TEST_F(RoundTripTest, AfterALanguageChangeTheTextsAreThatLanguagesOwn) {
  // The English texts are fetched first to give a value that the second fetch must replace.
  ASSERT_TRUE(exchange(senders::RequestStringData));
  const std::string english = Localization::ReadString("mainlbl_shop");
  EXPECT_EQ(english, server.server().catalogue().englishStrings().at("mainlbl_shop"));

  H::setLanguageIndex(22);
  H::setLanguage("KO");
  // The language is carried by the host name while the port stays the same, so one test server
  // plays both hosts. This has to be set before the next exchange.
  QenNJRequestManager::setServerBaseUrl("http://KO.localhost:" + std::to_string(server.port()));
  ASSERT_TRUE(exchange(senders::RequestStringData));
  rapidjson::Document korean;
  const std::string& served = server.server().catalogue().stringList("KO");
  korean.Parse(served.c_str(), served.size());
  ASSERT_TRUE(korean.IsObject());
  size_t checked = 0, own = 0;
  for (const auto& item : korean["items"].GetArray()) {
    std::string key = item["stringKey"].GetString();
    EXPECT_EQ(Localization::ReadString(key), item["stringValue"].GetString()) << key;
    // Adds 1 when the Korean text differs from the English one. The at() call throws for a key the
    // English list lacks, so a stray key fails the test as well.
    own += item["stringValue"].GetString() != server.server().catalogue().englishStrings().at(key);
    ++checked;
  }
  EXPECT_EQ(checked, server.server().catalogue().englishStrings().size());
  // Some texts may be alike in both languages, so only a majority has to differ: of 10 checked
  // texts, at least 6.
  EXPECT_GT(own, checked / 2) << "the Korean host serves English texts";
  // The same key now gives another text, so the second fetch took the place of the first.
  EXPECT_NE(Localization::ReadString("mainlbl_shop"), english);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

}  // namespace
