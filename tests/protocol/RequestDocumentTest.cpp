/*
 * Pins the exact text of the requests the game sends, down to key order and number form. A test
 * first sets the state a command reads (global counters, settings, the user record or a match),
 * then has a document built from a list of command ids or by a dedicated request class, and
 * compares the serialized JSON with a literal. The fixture's fixed identity makes whole documents
 * comparable. The last test fills its match through a GameInfo reply and the game manager instead
 * of by hand.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/J.h"
#include "protocol/QenNJRNickSave.h"
#include "protocol/QenNJRPunishUser.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/protocol/ProtocolFixture.h"
#include "text/HLanguage.h"

namespace {

using namespace protocol_testing;

// The parameters block that closes a document. The gcid is empty because a fresh installation has
// no gcID setting, udid comes from the first hardware address and nudid from the second. Documents
// built from a list of ids carry the version, while the dedicated requests tested below leave it
// out.
std::string identity(bool withVersion) {
  std::string block = std::string(R"("parameters":{"agent":")") + kAgent + R"(","gcid":"","udid":")" +
                      kMacDigest + R"(","nudid":")" + kMac2Digest + R"(")";
  if (withVersion) block += std::string(R"(,"version":")") + kVersion + R"(")";
  return block + "}";
}

// Does not fit a document without commands, since that one has no commands key at all.
std::string commandsOnly(const std::string& commands) {
  return R"({"commands":[)" + commands + "]," + identity(true) + "}";
}

class RequestDocumentTest : public ProtocolTest {};

// Commands come out in the order of the ids passed, not in numeric order: 16 stands before 4, so
// TipList precedes VersionInfo.
TEST_F(RequestDocumentTest, TheStartUpListInTableOrder) {
  EXPECT_EQ(QenNJRequestManager::commandListText({1, 2, 5, 16, 4, -1}),
            commandsOnly(R"({"function":"ServerInfo"},{"function":"UserInfo"},{"function":"GameInfo"},)"
                         R"({"function":"TipList"},{"function":"VersionInfo"})"));
}

// Id 6 is passed first, so LevelList leads although its number is higher than the four that follow
// it... of the ids 1, 2 and 5.
TEST_F(RequestDocumentTest, TheFullFetchListKeepsItsNineCommandsInOrder) {
  EXPECT_EQ(QenNJRequestManager::commandListText({6, 1, 2, 5, 10, 11, 12, 16, 17, -1}),
            commandsOnly(R"({"function":"LevelList"},{"function":"ServerInfo"},{"function":"UserInfo"},)"
                         R"({"function":"GameInfo"},{"function":"ProductList"},{"function":"UpgradeList"},)"
                         R"({"function":"StringList"},{"function":"TipList"},{"function":"BoardList"})"));
}

TEST_F(RequestDocumentTest, TheVariadicFormReadsUpToTheTerminator) {
  // Variadic arguments carry no count, so the closing -1 is what ends the list. The list form
  // needs no terminator and gives the same text.
  auto* manager = QenNJRequestManager::CreateRequest(1, 2, 5, 16, 4, -1);
  EXPECT_EQ(manager->getBody(), QenNJRequestManager::commandListText({1, 2, 5, 16, 4}));
  // The values a request starts with when no setter is called.
  EXPECT_EQ(manager->getTag(), 0);
  EXPECT_EQ(manager->getMaxAttempts(), 2);
  EXPECT_EQ(manager->getTimeout(), 10);
}

TEST_F(RequestDocumentTest, IdsWithoutACommandAreSkippedAndDuplicatesKept) {
  // Traced through: 13 gives NewsInfo; 3, 21 and 0 give nothing; 7 twice gives HighScoreList
  // twice; -1 ends the list, so the 1 behind it adds no ServerInfo.
  EXPECT_EQ(
      QenNJRequestManager::commandListText({13, 3, 21, 0, 7, 7, -1, 1}),
      commandsOnly(R"({"function":"NewsInfo"},{"function":"HighScoreList"},{"function":"HighScoreList"})"));
  // With no command to write, the commands key is left out rather than written as an empty array.
  EXPECT_EQ(QenNJRequestManager::commandListText({-1}),
            R"({"parameters":{"agent":"Android_Pixel7","gcid":"","udid":")" + std::string(kMacDigest) +
                R"(","nudid":")" + kMac2Digest + R"(","version":"2.1.0"}})");
}

TEST_F(RequestDocumentTest, TheDeviceIdIsDigestedOnceAndThenReused) {
  auto& settings = engine::SettingsStore::instance();
  ASSERT_EQ(settings.getString("md5udid"), "");
  QenNJRequestManager::commandListText({1});
  // The setting called nudid holds the raw first address, whereas the document field of that name
  // carries the digest of the second one. The two must not be taken for each other.
  EXPECT_EQ(settings.getString("nudid"), kMac);
  EXPECT_EQ(settings.getString("md5udid"), kMacDigest);
  EXPECT_EQ(host->callsOf("getMAC").size(), 1u);
  // A second question to the host would now give another digest. The call count staying at 1 and
  // the unchanged setting show that the stored digest is used.
  host->answer("getMAC", std::string("another"));
  QenNJRequestManager::commandListText({1});
  EXPECT_EQ(host->callsOf("getMAC").size(), 1u);
  EXPECT_EQ(settings.getString("md5udid"), kMacDigest);
}

TEST_F(RequestDocumentTest, TheGameServiceIdComesFromTheSettings) {
  engine::SettingsStore::instance().setString("gcID", "G:1234");
  const std::string text = QenNJRequestManager::commandListText({4});
  EXPECT_NE(text.find(R"("gcid":"G:1234")"), std::string::npos) << text;
}

// The values all differ, so two swapped fields would show in the text. 12.5 is exact in binary, so
// the float prints without stray digits.
J::MatchResult fixedMatch() {
  J::MatchResult match;
  match.gameID = 1234;
  match.classicScore = 57;
  match.rationalScore = 9;
  match.idealistScore = 12.5f;
  match.survivalScore = 31;
  match.XP = 64;
  match.gameMode = gameType::Rational;
  match.gemUsed = 3;
  match.longestWord = "gks";
  return match;
}

// The parameters may hold strings that live in doc's allocator, so the text is made before doc
// goes out of scope.
std::string resultBlockText(bool withLight) {
  rapidjson::Document doc(rapidjson::kObjectType);
  rapidjson::Value parameters(rapidjson::kObjectType);
  J::writeResultBlock(parameters, doc, fixedMatch(), withLight);
  return tavlo2::toStr(parameters);
}

TEST_F(RequestDocumentTest, TheResultBlockOfAFixedMatch) {
  H::correctWord = 7;
  H::dublicateWord = 2;
  H::wrongWord = 4;
  // The CDS text joins the correct, duplicate and wrong counts in that order, here 7, 2 and 4. The
  // id and the first three scores are written as doubles and so end in a fraction, while the
  // survival score, XP, mode and gem count are plain integers.
  const std::string head =
      std::string(R"({"ssid":")") + kNetworkDigest +
      R"(","gameID":1234.0,"classicScore":57.0,"rationalScore":9.0,"idealistScore":12.5,)"
      R"("survivalScore":31,"XP":64,"gameMode":2,"gemUsed":3,"CDS":"7|2|4",)";
  // "SubmitGame": no "light".
  EXPECT_EQ(resultBlockText(false), head + R"("longestWord":"gks"})");
  // "ResultList": "light" between "CDS" and "longestWord", 1 after a slow exchange.
  EXPECT_EQ(resultBlockText(true), head + R"("light":0,"longestWord":"gks"})");
  H::slowconnection = true;
  EXPECT_EQ(resultBlockText(true), head + R"("light":1,"longestWord":"gks"})");
}

TEST_F(RequestDocumentTest, UnderKoreanTheLongestWordIsSentComposed) {
  // On the standard Korean keyboard layout the keys g, k and s type the three letters that make up
  // one syllable, hence the single character expected. The language code is matched by case:
  // lower-case "ko" leaves the typed keys as they are.
  H::setLanguage("KO");
  EXPECT_NE(resultBlockText(false).find(R"("longestWord":"한")"), std::string::npos)
      << resultBlockText(false);
  H::setLanguage("ko");
  EXPECT_NE(resultBlockText(false).find(R"("longestWord":"gks")"), std::string::npos);
}

TEST_F(RequestDocumentTest, TheResultAndSubmitCommandsCarryTheirBlocks) {
  // GameInfo stays a bare function entry while ResultList gains a block. The test sets up no
  // match, and the block is still written, with its three counters at zero.
  const std::string text = QenNJRequestManager::commandListText({5, 8});
  EXPECT_NE(text.find(R"({"function":"GameInfo"},{"function":"ResultList","parameters":{"ssid":)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("CDS":"0|0|0","light":0,"longestWord":)"), std::string::npos) << text;
  const std::string submit = QenNJRequestManager::commandListText({9});
  EXPECT_NE(submit.find(R"({"function":"SubmitGame","parameters":{"ssid":)"), std::string::npos) << submit;
  EXPECT_EQ(submit.find("light"), std::string::npos) << submit;
}

// Hands the record straight to its own parser, past the response manager. The document is
// destroyed on return, so the tests rely on the record not pointing into it.
void installUser(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  QenJRUserInfo::ParseData(document);
}

// The list is turned into JSON text and then stored as a string, so quotes are escaped twice: the
// id u"2 has one backslash in the inner text and three in the document. An empty list is sent as
// the text [] and not left out.
TEST_F(RequestDocumentTest, FriendSaveSendsTheIdsAsOneText) {
  installUser(R"({"friends":[]})");
  EXPECT_EQ(QenNJRequestManager::commandListText({14}),
            commandsOnly(R"({"function":"FriendSave","parameters":{"friendsJson":"[]"}})"));
  installUser(R"({"friends":["u1","u\"2"]})");
  EXPECT_EQ(QenNJRequestManager::commandListText({14}),
            commandsOnly(R"({"function":"FriendSave","parameters":{"friendsJson":"[\"u1\",\"u\\\"2\"]"}})"));
}

TEST_F(RequestDocumentTest, WordAvatarAndScoreCardBlocks) {
  installUser(R"({"avatar":4,"scoreCard":{"sGames":3}})");
  H::wordInfo = "KALEM";
  // The avatar goes out as a number, but the score card is an object sent as text, so its quotes
  // are escaped. The order follows the ids again: 19, 20, 18.
  EXPECT_EQ(QenNJRequestManager::commandListText({19, 20, 18}),
            commandsOnly(R"({"function":"WordInfo","parameters":{"word":"KALEM","language":"EN"}},)"
                         R"({"function":"AvatarSave","parameters":{"avatar":4}},)"
                         R"({"function":"ScoreCardSave","parameters":{"scoreCardJson":"{\"sGames\":3}"}})"));
}

// The nick is written back in upper case because an accepted NickSave answer copies
// H::newNickString into the user record. Without that, the stored nick could differ from the one
// sent.
TEST_F(RequestDocumentTest, NickSaveSendsAndKeepsTheUpperCasedNick) {
  H::newNickString = "abc";
  auto request = QenNJRNickSave::CreateRequest();
  EXPECT_EQ(request->getName(), "NickSave");
  EXPECT_EQ(tavlo2::toStr(request->getDocument()),
            R"({"commands":[{"function":"NickSave","parameters":{"nick":"ABC"}}],)" + identity(false) + "}");
  EXPECT_EQ(H::newNickString, "ABC");
}

// An empty parameters object is still written here, unlike the list commands without a block,
// which have no parameters key.
TEST_F(RequestDocumentTest, PunishUserCarriesAnEmptyParameterObject) {
  auto request = QenNJRPunishUser::CreateRequest();
  request->PunishUser();
  EXPECT_EQ(tavlo2::toStr(request->getDocument()),
            R"({"commands":[{"function":"PunishUser","parameters":{}}],)" + identity(false) + "}");
}

TEST_F(RequestDocumentTest, EachChangeOperationWritesItsKeyOrderAndEvents) {
  // The two scorecard operations append this inventory to their parameters as JSON text, so the
  // user record has to exist before they run.
  installUser(R"({"inventory":{"sPro":1,"3":1}})");
  // The gem operations write gemChange first; the star operations and AddBoth write starChange
  // first. Without a level, awardLevel is -1. Single-currency events end in a currency code, 2 for
  // gems and 3 for stars, whatever the amount: seven stars for 10083 log "Spend 10083 3", and a
  // change of 0 is logged too. AddBoth logs the amounts instead, stars before gems.
  struct Case {
    const char* name;
    void (*write)(QenNJRValuableSave&);
    const char* parameters;
    std::vector<std::string> events;
  } cases[] = {
      {"AddGem",
       [](QenNJRValuableSave& r) { r.AddGem(5, 10002); },
       R"({"gemChange":5,"starChange":0,"productID":10002,"awardLevel":-1})",
       {"Spend 10002 2"}},
      {"AddGem with level",
       [](QenNJRValuableSave& r) { r.AddGem(20, 40003, 5); },
       R"({"gemChange":20,"starChange":0,"productID":40003,"awardLevel":5})",
       {"Spend 40003 2"}},
      {"AddStar",
       [](QenNJRValuableSave& r) { r.AddStar(7, 10083); },
       R"({"starChange":7,"gemChange":0,"productID":10083,"awardLevel":-1})",
       {"Spend 10083 3"}},
      {"AddBoth",
       [](QenNJRValuableSave& r) { r.AddBoth(-2, 11, 999); },
       R"({"starChange":11,"gemChange":-2,"productID":999,"awardLevel":-1})",
       {"Spend 999 11", "Spend 999 -2"}},
      {"AddScorecardGem",
       [](QenNJRValuableSave& r) { r.AddScorecardGem(-120, 2003); },
       R"({"gemChange":-120,"starChange":0,"productID":2003,"awardLevel":-1,"inventory":"{\"sPro\":1,\"3\":1}"})",
       {"Spend 2003 2"}},
      {"AddScorecardStar",
       [](QenNJRValuableSave& r) { r.AddScorecardStar(0, 1005); },
       R"({"starChange":0,"gemChange":0,"productID":1005,"awardLevel":-1,"inventory":"{\"sPro\":1,\"3\":1}"})",
       {"Spend 1005 3"}},
  };
  for (const Case& c : cases) {
    // The log keeps growing through the loop, so a case is compared with the entries added after
    // this count.
    const std::size_t before = logged("event").size();
    auto request = QenNJRValuableSave::CreateRequest();
    c.write(*request);
    EXPECT_EQ(tavlo2::toStr(request->getDocument()),
              R"({"commands":[{"function":"ValuableSave","parameters":)" + std::string(c.parameters) + "}]," +
                  identity(false) + "}")
        << c.name;
    auto events = logged("event");
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()), c.events)
        << c.name;
  }
}

// A request holds one change. The second call replaces the parameters instead of adding to them,
// so the five gems are gone and gemChange is 0. AddBoth is the call that carries both currencies.
TEST_F(RequestDocumentTest, ALaterChangeReplacesTheEarlierOne) {
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddGem(5, 10002);
  request->AddStar(3, 10083);
  EXPECT_EQ(
      tavlo2::toStr(request->getDocument()),
      R"({"commands":[{"function":"ValuableSave","parameters":{"starChange":3,"gemChange":0,"productID":10083,)"
      R"("awardLevel":-1}}],)" +
          identity(false) + "}");
}

// A float is widened to double before printing, so 0.1f shows the digits of the nearest float,
// 0.10000000149011612, while 0.25 is exact. A field added without a value becomes an empty string.
TEST(RequestFields, EachOverloadWritesItsJsonType) {
  rapidjson::Document doc(rapidjson::kObjectType);
  rapidjson::Value value(rapidjson::kObjectType);
  tavlo2::addField(value, doc, "int", 3);
  tavlo2::addField(value, doc, "double", 3.0);
  tavlo2::addField(value, doc, "fraction", 0.25);
  tavlo2::addField(value, doc, "float", 0.1f);
  tavlo2::addField(value, doc, "text", std::string("a\"b"));
  tavlo2::addField(value, doc, "none");
  std::string key = "temporary";
  tavlo2::addField(value, doc, key, "copied");
  // The key has to be copied into the document. Had it been kept by reference, this assignment
  // would alter the name already written.
  key = "changed";
  EXPECT_EQ(tavlo2::toStr(value),
            R"({"int":3,"double":3.0,"fraction":0.25,"float":0.10000000149011612,"text":"a\"b","none":"",)"
            R"("temporary":"copied"})");
  // A null pointer gives empty text, not the JSON word null.
  EXPECT_EQ(tavlo2::toStr(nullptr), "");
}

}  // namespace

namespace {

using namespace protocol_testing;

// Kept apart from the tests above because it goes through the real game manager rather than a
// hand-filled result.
class CurrentMatchDocumentTest : public ProtocolTest {};

// The result and submit commands read the match the game manager holds.
TEST_F(CurrentMatchDocumentTest, SubmitGameAndResultListOfTheMatchInPlay) {
  // Sent before CreateGame, because the match takes its id, 1234 in the expected block, from this
  // reply.
  QenNJResponseManager::ParseData(
      R"({"GameInfo":{"nextGame":3600,"gameID":1234,"board":"KALEMSERTUNAYDIO","words":[{"w":"KALEM","wt":1}]}})");
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  Game* game = manager->getGame();
  // No XP is set anywhere in this test: the 57 expected for it equals the classic score, as the
  // match is of the Classic type. The survival score is the exception among the scores, being held
  // by the manager and not by the game.
  game->classicScore = 57;
  game->rationalScore = 1;
  game->idealistScore = 12500;
  game->gemsUsed = 3;
  game->longestFoundText = "KALEM";
  manager->survivalScore = 2;
  H::correctWord = 1;
  H::wrongWord = 5;
  const std::string block =
      std::string(R"({"ssid":")") + kNetworkDigest +
      R"(","gameID":1234.0,"classicScore":57.0,"rationalScore":1.0,"idealistScore":12500.0,)"
      R"("survivalScore":2,"XP":57,"gameMode":1,"gemUsed":3,"CDS":"1|0|5",)";
  EXPECT_EQ(QenNJRequestManager::commandListText({9}),
            commandsOnly(R"({"function":"SubmitGame","parameters":)" + block + R"("longestWord":"KALEM"}})"));
  // The same match now goes out through ResultList, so the block differs from the SubmitGame one
  // by the light key alone.
  H::slowconnection = true;
  EXPECT_EQ(QenNJRequestManager::commandListText({5, 8}),
            commandsOnly(R"({"function":"GameInfo"},{"function":"ResultList","parameters":)" + block +
                         R"("light":1,"longestWord":"KALEM"}})"));
}

}  // namespace
