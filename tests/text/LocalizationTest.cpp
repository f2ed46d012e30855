/*
 * Follows a "StringList" member from JSON text to the strings that look-ups return. ParseData
 * stores the member in the settings, makes it the last data and rebuilds Localization::dictionary,
 * whose keys are the screen followed by the string key. ReadString can refill a small dictionary
 * from the received or stored list, while ReadStringFromScreen uses the dictionary as it stands.
 * Error reports reach the RecordingHost registered in SetUp, and errorsReported() picks them out
 * of its calls.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "protocol/responses/QenJRStringList.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/RecordingHost.h"
#include "text/Localization.h"

using testing_support::RecordingHost;
using testing_support::textOf;

namespace {

class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override { setHostActivity(host); }

  // Installs a "StringList" reply member given as JSON text.
  static void receive(const std::string& member) {
    rapidjson::Document document;
    // A failed ASSERT leaves only this helper, so the calling test goes on with nothing received.
    ASSERT_FALSE(document.Parse(member.c_str()).HasParseError()) << member;
    QenJRStringList::ParseData(document);
  }

  // The error reports the game handed to the host, in order.
  std::vector<std::string> errorsReported() const {
    std::vector<std::string> errors;
    for (const auto& call : host->callsOf("analyticsLog")) {
      // The first argument of analyticsLog is the kind of entry and the second its text; entries
      // of other kinds are passed over.
      if (textOf(call.arguments.at(0)) == "error") errors.push_back(textOf(call.arguments.at(1)));
    }
    return errors;
  }

  // Makes items whose dictionary key is "s", the prefix and the number: items(3, "server") gives
  // "sserver0" to "sserver2" with the values "v0" to "v2".
  static std::string items(int count, const std::string& prefix) {
    std::string json = R"({"items":[)";
    for (int i = 0; i < count; ++i) {
      if (i) json += ",";
      json += R"({"screen":"s","stringKey":")" + prefix + std::to_string(i) + R"(","stringValue":"v)" +
              std::to_string(i) + "\"}";
    }
    return json + "]}";
  }

  testing_support::FreshInstallation installation;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

// Four items but three distinct keys: the last two both make "generallbl_getready". The second has
// an empty screen, so its key is the string key alone.
const char* const kTwoScreens = R"({"items":[
  {"screen":"mainlbl_","stringKey":"topplayers","stringValue":"Top players"},
  {"screen":"","stringKey":"mailaddress","stringValue":"support@tavlo.example"},
  {"screen":"generallbl_","stringKey":"getready","stringValue":"Get ready"},
  {"screen":"generallbl_","stringKey":"getready","stringValue":"Get ready!"}]})";

TEST_F(LocalizationTest, AReceivedListBecomesTheDictionary) {
  host->answer("analyticsLog", std::monostate{});
  receive(kTwoScreens);
  EXPECT_EQ(Localization::dictionary.size(), 3u);
  EXPECT_EQ(Localization::ReadString("mainlbl_topplayers"), "Top players");
  EXPECT_EQ(Localization::ReadString("mailaddress"), "support@tavlo.example");
  EXPECT_EQ(Localization::ReadString("generallbl_getready"), "Get ready!");  // the later item wins
  EXPECT_TRUE(errorsReported().empty());

  const QenJRStringList* list = QenJRStringList::getLastData();
  ASSERT_NE(list, nullptr);
  // The list keeps all four items, duplicates included; only the dictionary merges them.
  ASSERT_EQ(list->getItems().size(), 4u);
  EXPECT_EQ(list->getItems()[0]->getScreen(), "mainlbl_");
  EXPECT_EQ(list->getItems()[0]->getStringKey(), "topplayers");
  EXPECT_EQ(list->getItems()[0]->getStringValue(), "Top players");
}

TEST_F(LocalizationTest, TheMemberIsStoredAsCompactJson) {
  // Only the spaces go: the member order, the unknown "extra" and the unescaped ç are kept in the
  // stored text.
  receive(R"({ "items" : [ {"screen":"a", "stringKey":"b", "stringValue":"ç"} ], "extra": 1.5 })");
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRStringList"),
            R"({"items":[{"screen":"a","stringKey":"b","stringValue":"ç"}],"extra":1.5})");
}

TEST_F(LocalizationTest, EveryArrivalRebuildsTheDictionaryInFull) {
  receive(kTwoScreens);
  receive(R"({"items":[{"screen":"x","stringKey":"y","stringValue":"z"}]})");
  // One entry and not four: the three from the first list are dropped, not merged with the new
  // one.
  EXPECT_EQ(Localization::dictionary.size(), 1u);
  EXPECT_EQ(Localization::dictionary.at("xy"), "z");
  EXPECT_EQ(QenJRStringList::getLastData()->getItems().size(), 1u);
}

TEST_F(LocalizationTest, MissingFieldsAreReportedWithTheirNumbers) {
  host->answer("analyticsLog", std::monostate{});
  // Each item is checked for key, screen and value in that order, as the three reports for the
  // empty item show. A value of the wrong type, such as the number 5, is reported like a missing
  // one.
  receive(R"({"items":[{"stringKey":"k","stringValue":"v"},{"screen":"s","stringKey":5},{}]})");
  EXPECT_EQ(errorsReported(), (std::vector<std::string>{
                                  "Network Error 0212 2 - EN",  // item 1: no screen
                                  "Network Error 0211 1 - EN",  // item 2: key not a text
                                  "Network Error 0213 3 - EN",  //         no value
                                  "Network Error 0211 1 - EN",  // item 3: nothing at all
                                  "Network Error 0212 2 - EN",
                                  "Network Error 0213 3 - EN",
                              }));
  // Items keep their defaults and stay in the list.
  EXPECT_EQ(QenJRStringList::getLastData()->getItems().size(), 3u);
  // A missing part counts as empty when the key is joined: item 1 is filed under "k", and item 2
  // under "s" with an empty value.
  EXPECT_EQ(Localization::ReadString("k"), "v");
  EXPECT_EQ(Localization::ReadString("s"), "");
}

TEST_F(LocalizationTest, AListWithoutItemsIsEmptyAndReported) {
  // An items member that is absent or no array, and a root that is no object, all end the same
  // way: a single report and an empty list.
  for (const char* member : {R"({})", R"({"items":{"a":1}})", R"({"items":"none"})", R"([1,2])", "null"}) {
    SCOPED_TRACE(member);
    // A new recorder for each round, so that the one expected report is not added to those of
    // earlier rounds.
    host = std::make_shared<RecordingHost>();
    setHostActivity(host);
    receive(member);
    EXPECT_EQ(errorsReported(), std::vector<std::string>{"Network Error 022 1 - EN"});
    // An empty list is still a list: null is kept for the case where nothing was received or could
    // be read.
    ASSERT_NE(QenJRStringList::getLastData(), nullptr);
    EXPECT_TRUE(QenJRStringList::getLastData()->getItems().empty());
    EXPECT_TRUE(Localization::dictionary.empty());
  }
}

TEST_F(LocalizationTest, ErrorsNameTheCurrentLanguage) {
  // The language is written straight to the settings; the report takes its last part from there.
  engine::SettingsStore::instance().setString("hLanguage", "KO");
  receive(R"({"items":[{"screen":"s","stringKey":"k"}]})");
  EXPECT_EQ(errorsReported(), std::vector<std::string>{"Network Error 0213 3 - KO"});
}

TEST_F(LocalizationTest, WithNothingReceivedOrStoredEveryLookUpIsEmpty) {
  EXPECT_EQ(QenJRStringList::getLastData(), nullptr);
  EXPECT_EQ(Localization::ReadString("mainlbl_topplayers"), "");
  EXPECT_TRUE(Localization::dictionary.empty());
  // Each look-up tries again: a list stored meanwhile is found by the next one.
  engine::SettingsStore::instance().setString(
      "QenJRStringList", R"({"items":[{"screen":"","stringKey":"ok","stringValue":"Tamam"}]})");
  EXPECT_EQ(Localization::ReadString("ok"), "Tamam");
}

TEST_F(LocalizationTest, AfterARestartTheStoredListIsRebuilt) {
  receive(kTwoScreens);
  engine::resetProcessState();  // a new process: no current instance, empty dictionary
  setHostActivity(host);
  // With the dictionary known to be empty, the text found next can only come from the list kept in
  // the settings, which outlive the reset.
  ASSERT_TRUE(Localization::dictionary.empty());
  EXPECT_EQ(Localization::ReadString("mainlbl_topplayers"), "Top players");
  ASSERT_NE(QenJRStringList::getLastData(), nullptr);
  // The whole member was stored, not the merged dictionary, so all four items come back.
  EXPECT_EQ(QenJRStringList::getLastData()->getItems().size(), 4u);
}

TEST_F(LocalizationTest, AnUnreadableStoredListIsNoList) {
  // Text that does not parse gives null, unlike a valid member without items, which gives an empty
  // list.
  for (const char* stored : {"{\"items\":[", "not json", ""}) {
    engine::SettingsStore::instance().setString("QenJRStringList", stored);
    EXPECT_EQ(QenJRStringList::getLastData(), nullptr) << stored;
    EXPECT_EQ(Localization::ReadString("anything"), "");
  }
}

TEST_F(LocalizationTest, NineEntriesAreReloadedTenAreNot) {
  receive(items(3, "server"));
  for (size_t entries : {9u, 10u}) {
    SCOPED_TRACE(entries);
    // The received list stays available while the dictionary is replaced by entries it does not
    // hold, so a reload can be recognised by its keys.
    Localization::dictionary.clear();
    for (size_t i = 0; i < entries; ++i) Localization::dictionary["local" + std::to_string(i)] = "kept";
    const std::string found = Localization::ReadString("local0");
    if (entries == 9) {
      // The reload comes before the look-up and replaces the whole dictionary. With nine entries
      // "local0" is therefore lost although it was there, and only the three server items remain.
      EXPECT_EQ(found, "");
      EXPECT_EQ(Localization::dictionary.size(), 3u);
      EXPECT_EQ(Localization::dictionary.at("sserver0"), "v0");
    } else {
      // Ten entries count as loaded, so the look-up finds "local0" and nothing is replaced.
      EXPECT_EQ(found, "kept");
      EXPECT_EQ(Localization::dictionary.size(), 10u);
    }
  }
}

TEST_F(LocalizationTest, AMissingKeyLeavesTheDictionaryAsItIs) {
  // Twelve entries are above the reload limit, so the size below shows that ReadString itself adds
  // nothing for an absent key.
  receive(items(12, "k"));
  ASSERT_EQ(Localization::dictionary.size(), 12u);
  EXPECT_EQ(Localization::ReadString("absent"), "");
  EXPECT_EQ(Localization::dictionary.size(), 12u);
  EXPECT_EQ(Localization::ReadString("sk11"), "v11");
}

TEST_F(LocalizationTest, LookUpsByScreenRecordMissingKeysAndNeverLoad) {
  receive(R"({"items":[{"screen":"shop","stringKey":"gems100","stringValue":"100 Gems"}]})");
  // The string key is passed first and the screen second, but the dictionary key is built the
  // other way round: "shop" followed by "gems100".
  EXPECT_EQ(Localization::ReadStringFromScreen("gems100", "shop"), "100 Gems");
  // A miss adds an empty entry under the joined key, which takes the dictionary from one entry to
  // two.
  EXPECT_EQ(Localization::ReadStringFromScreen("gems500", "shop"), "");
  EXPECT_EQ(Localization::dictionary.size(), 2u);
  EXPECT_EQ(Localization::dictionary.count("shopgems500"), 1u);

  Localization::dictionary.clear();
  // The received list still holds this text, but nothing is reloaded here: the result is empty,
  // and the single entry counted below is the recorded miss.
  EXPECT_EQ(Localization::ReadStringFromScreen("gems100", "shop"), "");
  EXPECT_EQ(Localization::dictionary.size(), 1u);
}

}  // namespace
