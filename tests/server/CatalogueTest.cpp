// The catalogues as clients read them: levels, products, upgrades, texts, tips, training boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "ServerHarness.h"

namespace server_test {
namespace {

// Every text key the game looks up, including those it builds from a prefix and a name.
const char* const kTextKeys[] = {
    "bestplayersbtn_daily",
    "bestplayersbtn_monthly",
    "bestplayersbtn_overall",
    "bestplayersbtn_rating",
    "bestplayersbtn_xp",
    "bestplayershdr_rating",
    "bestplayershdr_xp",
    "bestplayersheader",
    "boardbtn_buysecond",
    "boardbtn_singlenextgame",
    "boardbtn_watchwin",
    "boardhdr_bonusword",
    "boardhdr_grace-noword",
    "boardhdr_single-endgame",
    "boardhdr_singleoffline",
    "boardlbl_addbonus",
    "boardlbl_bonuslocked",
    "boardlbl_bonusword",
    "boardlbl_grace-noworddesc",
    "boardlbl_hiddenwords",
    "boardlbl_letters",
    "boardlbl_nobonus",
    "boardlbl_nonpro-hiddenwordsdesc",
    "boardlbl_score",
    "boardlbl_singledesc-endgame",
    "boardlbl_singleofflinedesc",
    "boardlbl_wordfound",
    "boardlbl_wordsleft",
    "boardpup_dicterror",
    "boardpup_duplicate-description",
    "boardpup_duplicate-header",
    "boardpup_extratime-desc",
    "boardpup_extratime-header",
    "boardpup_gem-btn",
    "boardpup_gem-description",
    "boardpup_gem-header",
    "boardpup_prohint-desc",
    "boardpup_prohint-header",
    "endgamehdr_nonpro",
    "endgamelbl_nonpro-desc",
    "friendshdr_nofriend",
    "friendsheader",
    "friendslbl_nofrienddesc",
    "gamemodeshdr_classic",
    "gamemodeshdr_idealist",
    "gamemodeshdr_marginal",
    "gamemodeshdr_rational",
    "gamemodeslbl_classic-desc",
    "gamemodeslbl_idealist-desc",
    "gamemodeslbl_marginal-desc",
    "gamemodeslbl_rational-desc",
    "generalbtn_joingame",
    "generallbl_getready",
    "generallbl_inprogress",
    "generallbl_lvl",
    "generallbl_secondsleft",
    "generalpercent",
    "generalpup_connectionerr-desc",
    "generalpup_connectionerr-hdr",
    "languageheader",
    "levelsGIVE_FREEGAME",
    "levelsGIVE_GEMS",
    "levelsUNLOCK_AVATAR1",
    "levelsUNLOCK_AVATAR2",
    "levelsUNLOCK_AVATAR3",
    "levelsUNLOCK_AVATAR4",
    "levelsUNLOCK_AVATAR5",
    "levelsUNLOCK_BONUS",
    "levelsUNLOCK_CLASSIC",
    "levelsUNLOCK_FRIEND",
    "levelsUNLOCK_ICON1",
    "levelsUNLOCK_ICON2",
    "levelsUNLOCK_ICON3",
    "levelsUNLOCK_ICON4",
    "levelsUNLOCK_ICON5",
    "levelsUNLOCK_IDEALIST",
    "levelsUNLOCK_LOCALPLAY",
    "levelsUNLOCK_NICK",
    "levelsUNLOCK_PROFILE",
    "levelsUNLOCK_RATE",
    "levelsUNLOCK_RATIONAL",
    "levelsUNLOCK_SCORECARD",
    "levelsUNLOCK_SHOP",
    "levelsUNLOCK_SURVIVOR",
    "levelsheader",
    "levelslbl_level",
    "levelsvalue",
    "loginbtn_guestmain",
    "loginhdr_gamecenter",
    "loginheader",
    "loginlbl_gamecenterdesc",
    "mainhdr_onlinegame",
    "mainhdr_trainning",
    "mainlbl_noconnection",
    "mainlbl_onlineplayers",
    "mainlbl_settings",
    "mainlbl_shop",
    "mainlbl_topplayers",
    "mainlbl_training",
    "popuphdr_level",
    "popuplbl_leveldesc",
    "profilebtn_settings-nickchange",
    "profilebtn_settings-save",
    "profilehdr_addbonus",
    "profilehdr_avatarselect",
    "profilehdr_extratime",
    "profilehdr_playerinfo",
    "profilehdr_pro",
    "profilehdr_xpbonus",
    "profileheader",
    "profilelbl_addbonusinfo",
    "profilelbl_extratimeinfo",
    "profilelbl_pro-active",
    "profilelbl_pro-notactive",
    "profilelbl_proinfo",
    "profilelbl_rating",
    "profilelbl_xp",
    "profilelbl_xpbonusinfo",
    "profilepup_nickduplicatedesc",
    "profilepup_nickduplicateheader",
    "profilepup_nicksuccesdesc",
    "profilepup_nicksuccesheader",
    "profilepup_nicktoolongdesc",
    "profilepup_nicktoolongheader",
    "rateuspup_desc",
    "rateuspup_header",
    "rateuspup_rateus-btn",
    "resulthdr_nofriend",
    "resulthdr_nolocalgame",
    "resultheader",
    "resultlbl_friendsscore",
    "resultlbl_networkscore",
    "resultlbl_nofrienddesc",
    "resultlbl_nolocalgamedesc",
    "resultlbl_playercount",
    "resultlbl_score",
    "resultlbl_scorecount",
    "scorecardhdr_bestmoments",
    "scorecardhdr_bonuessuccess",
    "scorecardhdr_lifetime-gamemodes",
    "scorecardhdr_lifetime-wordsfound",
    "scorecardhdr_lifetimestats",
    "scorecardhdr_topranking",
    "scorecardheader",
    "scorecardlbl_bestmoments-bestscoreformat",
    "scorecardlbl_bestmoments-longest",
    "scorecardlbl_bestmoments-rank",
    "scorecardlbl_bestmoments-rating",
    "scorecardlbl_bestmoments-score",
    "scorecardlbl_bonuessuccess-gem",
    "scorecardlbl_bonuessuccess-star",
    "scorecardlbl_bonuessuccess-successrate",
    "scorecardlbl_day",
    "scorecardlbl_gamemodes-classic",
    "scorecardlbl_gamemodes-idealist",
    "scorecardlbl_gamemodes-marginal",
    "scorecardlbl_gamemodes-rational",
    "scorecardlbl_hour",
    "scorecardlbl_lifetime-avgcompletion",
    "scorecardlbl_lifetime-gamesplayed",
    "scorecardlbl_lifetime-playingsince",
    "scorecardlbl_lifetime-totalplayed",
    "scorecardlbl_lifetime-wordsfound",
    "scorecardlbl_minute",
    "scorecardlbl_scorecard-lvl",
    "scorecardlbl_scorecard-rating",
    "scorecardlbl_topranking-best",
    "scorecardlbl_topranking-top10",
    "scorecardlbl_topranking-top10percent",
    "settingsbtn_managefriends",
    "settingsheader",
    "settingslbl_language",
    "settingslbl_music",
    "settingslbl_sound",
    "shopadvert_gems",
    "shopadvert_stars",
    "shopbtn_avatarbuy",
    "shopbtn_avatars",
    "shopbtn_extras",
    "shopdetail_avatardesc",
    "shophdr_avatars",
    "shophdr_extras",
    "shopheader",
    "shoplbl_avatar-tier",
    "shoppup_buyavatarfailure-desc",
    "shoppup_buyavatarfailure-header",
    "shoppup_buyavatarsucces-desc",
    "shoppup_buyavatarsucces-header",
    "shopstarpack_large",
    "shopstarpack_medium",
    "shopstarpack_small",
    "tutorialboard",
    "tutorialbtn_playnow",
    "tutorialhdr_desc",
    "tutorialheader",
    "tutorialhiddenword",
    "tutoriallbl_desc",
};

// The items come in level order. The loop checks each level's number and XP threshold and gathers
// the benefit names of all levels into one set, which is compared with the needed names at the
// end.
TEST(Catalogue, LevelsCoverEveryBenefitTheGameReads) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"LevelList", ""}});
  // This refers into the parsed reply, so the reply has to live as long as the items are read.
  const auto& items = reply["LevelList"]["items"];
  ASSERT_TRUE(items.IsArray());
  ASSERT_GE(items.Size(), 20u);
  std::set<std::string> benefits;
  // Starts below zero so that the first level, whose threshold is 0, passes the strictly-greater
  // check.
  double previous = -1;
  for (unsigned i = 0; i < items.Size(); ++i) {
    const auto& item = items[i];
    // Levels count from 1 without gaps: the item at index 0 is level 1, the one at index 19 is
    // level 20.
    EXPECT_EQ(item["level"].GetInt(), static_cast<int>(i) + 1);
    EXPECT_TRUE(item["levelID"].IsNumber());
    // Two levels with the same threshold fail too, since a player's XP could not tell them apart.
    EXPECT_GT(item["xpofcurrentlevel"].GetDouble(), previous);
    previous = item["xpofcurrentlevel"].GetDouble();
    // A level without benefits may carry something other than a string, and is skipped only after
    // its number and threshold were checked.
    if (!item["benefits"].IsString()) continue;
    std::string text = item["benefits"].GetString();
    // Splits the text at commas and keeps the part of each entry before its colon. With
    // "UNLOCK_BONUS,GIVE_GEMS:5", the first comma is at 12, so "UNLOCK_BONUS" goes in and start
    // becomes 13; no comma follows, so the rest is cut at its colon, "GIVE_GEMS" goes in and the
    // loop breaks. The bound is <= because start equals the size after a trailing comma or in an
    // empty text; both add just an empty name, which no check looks for.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find(',', start);
      std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // An entry without a colon is kept whole, because substr takes npos as "up to the end".
      benefits.insert(entry.substr(0, entry.find(':')));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  // The loop only proves that thresholds rise; this pins the first one, so that a player with 0 XP
  // has a level. The u suffix makes the index unsigned: a plain 0 could also be read as a null key
  // pointer.
  EXPECT_EQ(items[0u]["xpofcurrentlevel"].GetDouble(), 0);
  // Each name must occur at some level, whichever it is. Further benefits in the list do not fail
  // the test.
  for (const char* name :
       {"UNLOCK_BONUS",     "GIVE_GEMS",      "UNLOCK_SHOP",      "UNLOCK_PROFILE",  "UNLOCK_NICK",
        "UNLOCK_AVATAR1",   "UNLOCK_AVATAR2", "UNLOCK_AVATAR3",   "UNLOCK_AVATAR4",  "UNLOCK_AVATAR5",
        "UNLOCK_LOCALPLAY", "UNLOCK_FRIEND",  "UNLOCK_SCORECARD", "UNLOCK_RATIONAL", "UNLOCK_IDEALIST",
        "UNLOCK_SURVIVOR",  "UNLOCK_RATE",    "UNLOCK_ICON1",     "UNLOCK_ICON2",    "UNLOCK_ICON3",
        "UNLOCK_ICON4",     "UNLOCK_ICON5",   "GIVE_FREEGAME",    "UNLOCK_CLASSIC"})
    EXPECT_TRUE(benefits.count(name)) << name;
}

TEST(Catalogue, ProductsOfferTheAvatarsStarPacksAndAdverts) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"ProductList", ""}, {"LevelList", ""}});
  const auto& items = reply["ProductList"]["items"];
  ASSERT_TRUE(items.IsArray());
  // A vector, not a set, because the order and the number of avatar products matter to the
  // comparison after the loop.
  std::vector<int> avatars;
  std::set<int> extraTypes, ids;
  for (const auto& p : items.GetArray()) {
    for (const char* key : {"itemName", "currency"}) EXPECT_TRUE(p[key].IsString()) << key;
    for (const char* key : {"price", "amount", "productID", "badge", "productType"})
      EXPECT_TRUE(p[key].IsNumber()) << key;
    // The description and the required benefit may be null but must be present, as rapidjson's
    // operator[] asserts on a missing member. The key has to be spelled as the reply spells it.
    EXPECT_TRUE(p["itemDesctiption"].IsString() || p["itemDesctiption"].IsNull());
    EXPECT_TRUE(p["requiredBenefit"].IsString() || p["requiredBenefit"].IsNull());
    // Wrapped in std::string because == on two C strings would compare their addresses, not their
    // text.
    EXPECT_TRUE(std::string(p["currency"].GetString()) == "gem" ||
                std::string(p["currency"].GetString()) == "star");
    // insert reports false in second when the id is already in the set, so a repeated id fails at
    // its second product.
    EXPECT_TRUE(ids.insert(p["productID"].GetInt()).second) << "product ids are unique";
    int type = p["productType"].GetInt();
    if (type == 2) avatars.push_back(p["amount"].GetInt());
    // Collects only which of the types 3 to 5 occur. Several products of one type are fine, and
    // other types are passed over without failing.
    if (type >= 3 && type <= 5) extraTypes.insert(type);
  }
  // The k-th avatar product is avatar k + 2.
  EXPECT_EQ(avatars, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // All three types must be offered at least once; a catalogue with only 3 and 5 fails.
  EXPECT_EQ(extraTypes, (std::set<int>{3, 4, 5}));
}

TEST(Catalogue, SixUpgradeSlotsWithCosts) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"UpgradeList", ""}});
  const auto& items = reply["UpgradeList"]["items"];
  // Stops the test on a wrong count, so that reading the first slot after the loop is within the
  // array.
  ASSERT_EQ(items.Size(), 6u);
  for (const auto& slot : items.GetArray()) {
    EXPECT_TRUE(slot["currency"].IsString());
    EXPECT_TRUE(slot["itemName"].IsString());
    EXPECT_TRUE(slot["upgradeID"].IsInt());
    // The costs are one text with commas between the prices, not an array. An empty text must be
    // caught here, because the count below would take it for one price.
    EXPECT_FALSE(std::string(slot["costs"].GetString()).empty());
  }
  // Extra time: at most 15 levels, so that 80 + extra seconds stays within 95.
  std::string extraTime = items[0u]["costs"].GetString();
  // One comma more means one level more: "100,150" has one comma and so two levels, and 14 commas
  // are the most allowed.
  EXPECT_LE(std::count(extraTime.begin(), extraTime.end(), ',') + 1, 15);
}

TEST(Catalogue, EnglishHasATextForEveryKey) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"StringList", ""}});
  std::map<std::string, std::string> texts;
  // The keys in kTextKeys are the screen and the string key joined with nothing between them, so a
  // screen "shop" with a key "header" would be found as "shopheader". If a pair occurs twice, the
  // later text replaces the earlier one.
  for (const auto& item : reply["StringList"]["items"].GetArray())
    texts[std::string(item["screen"].GetString()) + item["stringKey"].GetString()] =
        item["stringValue"].GetString();
  // Looking up a missing key with operator[] adds an empty string, so one check catches both a
  // missing text and a blank one.
  for (const char* key : kTextKeys) EXPECT_FALSE(texts[key].empty()) << key;
  // The tutorial's board is a text of 16 letters, the same length as the training boards have.
  EXPECT_EQ(texts["tutorialboard"].size(), 16u);
  // The description must keep its "%@" placeholder; without it there is no place left for the
  // value put in when the text is shown.
  EXPECT_NE(texts["tutoriallbl_desc"].find("%@"), std::string::npos);
}

TEST(Catalogue, OtherLanguagesFallBackToEnglishTexts) {
  ServerHarness harness;
  Reply english = harness.client("a", "EN").send({{"StringList", ""}, {"VersionInfo", ""}});
  Reply turkish = harness.client("a", "TR").send({{"StringList", ""}, {"VersionInfo", ""}});
  // Compares only how many texts there are: one that Turkish lacks must still be in its list. The
  // texts themselves may differ.
  EXPECT_EQ(turkish["StringList"]["items"].Size(), english["StringList"]["items"].Size());
  // The Turkish list may hold English texts, so its version must not lag behind the English one:
  // with English at 3, a Turkish 2 fails, while 3 and 4 pass.
  EXPECT_GE(turkish["VersionInfo"]["stringsVersion"].GetInt(),
            english["VersionInfo"]["stringsVersion"].GetInt());
}

TEST(Catalogue, TipsAreWordsWithMeanings) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"TipList", ""}});
  const auto& items = reply["TipList"]["items"];
  // At least 11 tips are needed, which also keeps the loop below from passing on an empty list.
  ASSERT_GT(items.Size(), 10u);
  for (const auto& tip : items.GetArray()) {
    EXPECT_FALSE(std::string(tip["Word"].GetString()).empty());
    EXPECT_FALSE(std::string(tip["Meaning"].GetString()).empty());
    // Unlike the word and its meaning, the type may be empty, but it must be a string.
    EXPECT_TRUE(tip["WordType"].IsString());
  }
}

TEST(Catalogue, TrainingBoardsAreGameDataTexts) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"BoardList", ""}});
  const auto& items = reply["BoardList"]["items"];
  ASSERT_TRUE(items.IsArray());
  ASSERT_GT(items.Size(), 0u);
  for (const auto& item : items.GetArray()) {
    // gameData is JSON text inside a JSON string, so it has to be parsed a second time before its
    // fields can be checked.
    ASSERT_TRUE(item["gameData"].IsString());
    rapidjson::Document data;
    data.Parse(item["gameData"].GetString());
    // A failed parse leaves the new document null, so this check also catches text that is not
    // valid JSON.
    ASSERT_TRUE(data.IsObject());
    ASSERT_TRUE(data["board"].IsString());
    EXPECT_EQ(std::string(data["board"].GetString()).size(), 16u);  // English letters are single bytes
    ASSERT_TRUE(data["words"].IsArray());
    EXPECT_GT(data["words"].Size(), 0u);
    // Only the presence of the six keys is checked, not the types of their values.
    for (const auto& word : data["words"].GetArray())
      for (const char* key : {"c", "wt", "w", "s", "bs", "fs"}) EXPECT_TRUE(word.HasMember(key)) << key;
  }
}

// Starts a server on a copy of the real assets with a single file spoilt, so that this file is the
// one cause of the failure.
TEST(Catalogue, AMalformedCatalogueFileStopsTheServer) {
  // Both folders are temporary: the real assets stay as they are for the other tests.
  testing_support::TempDir assets, data;
  std::filesystem::copy(
      server::GameServerOptions::defaultAssetsFolder(), assets.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // This is still valid JSON, so a syntax check alone would let it pass; the server has to look at
  // the content and miss the slots, of which the real catalogue has six.
  testing_support::writeFile(assets.file("upgrades.json"), R"({"version":2,"slots":[]})");
  server::GameServerOptions options;
  options.dataFolder = data.path();
  options.assetsFolder = assets.path();
  // Port 0 lets the system pick a free port, so a server that did start would not clash with one
  // already running.
  options.http.port = 0;
  server::ManualClock clock;
  FixedBoards boards;
  std::string error;
  // create reports failure by returning null and filling in the error text; no exception is
  // expected.
  EXPECT_EQ(server::GameServer::create(options, clock, boards, &error), nullptr);
  // The message has to name the spoilt file, so that whoever starts the server knows which one to
  // mend.
  EXPECT_NE(error.find("upgrades.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace server_test
