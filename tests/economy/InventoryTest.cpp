/*
 * Checks the inventory of named counters, which is read from a JSON document and written back as
 * JSON text. Reading can change it: asking for a counter that is missing or not a number stores
 * the default.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "economy/Inventory.h"

namespace {

// The document ends with this function while the tests go on reading the inventory, so Create must
// not keep references into it.
engine::RefPtr<Inventory> inventoryOf(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  return engine::RefPtr<Inventory>::adopt(Inventory::Create(document));
}

TEST(Inventory, ReadingAMissingCounterAddsItWithItsDefault) {
  auto inventory = inventoryOf("{}");
  EXPECT_EQ(inventory->GetDouble("sPro"), 0.0);
  EXPECT_EQ(inventory->GetDouble("sAddBonus", 1), 1.0);
  EXPECT_EQ(inventory->GetInventoryString(), R"({"sPro":0.0,"sAddBonus":1.0})");
  EXPECT_EQ(inventory->lastText(), R"({"sPro":0.0,"sAddBonus":1.0})");
  // Once present the stored value wins over any default.
  EXPECT_EQ(inventory->GetDouble("sAddBonus", 7), 1.0);
}

TEST(Inventory, KeepsTheReceivedCountersAndTheirOrder) {
  auto inventory = inventoryOf(R"({"sExtraTime":2,"0":1,"sXPBonus":1.5})");
  EXPECT_EQ(inventory->GetDouble("sExtraTime"), 2.0);
  EXPECT_EQ(inventory->GetDouble("sXPBonus", 9), 1.5);
  // A counter that is set again keeps its place and a new one goes to the end. The untouched "0"
  // stays an integer, while set values are written as doubles.
  inventory->SetDouble("sExtraTime", 3);
  inventory->SetDouble("sNickChange", 1);
  EXPECT_EQ(inventory->GetInventoryString(), R"({"sExtraTime":3.0,"0":1,"sXPBonus":1.5,"sNickChange":1.0})");
}

TEST(Inventory, ANonNumericCounterIsReplacedNotDuplicated) {
  auto inventory = inventoryOf(R"({"sPro":"yes","sExtraTime":null})");
  EXPECT_EQ(inventory->GetDouble("sPro"), 0.0);
  inventory->SetDouble("sExtraTime", 2);
  EXPECT_EQ(inventory->GetInventoryString(), R"({"sPro":0.0,"sExtraTime":2.0})");
}

TEST(Inventory, SomethingOtherThanAnObjectGivesAnEmptyInventory) {
  for (const char* json : {"null", "[1,2]", "3", "\"text\""}) {
    auto inventory = inventoryOf(json);
    EXPECT_EQ(inventory->GetInventoryString(), "{}") << json;
    // The empty inventory is a usable object and takes new counters.
    inventory->SetDouble("sPro", 1);
    EXPECT_EQ(inventory->GetInventoryString(), R"({"sPro":1.0})") << json;
  }
}

// Keys "2" to "11" are avatars to buy, and one counts when its value is the number 1, written as 1
// or 1.0. A 2, the text "1" and the key "12" do not count.
TEST(Inventory, OnlyAvatarsBeyondTheTwoFreeOnesCountAsBought) {
  struct Case {
    const char* json;
    bool bought;
  } cases[] = {
      {R"({})", false},      {R"({"0":1,"1":1})", false}, {R"({"0":1,"1":1,"2":0})", false},
      {R"({"2":1})", true},  {R"({"11":1.0})", true},     {R"({"12":1})", false},
      {R"({"5":2})", false}, {R"({"5":"1"})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(inventoryOf(c.json)->UserHasBoughtAvatar(), c.bought) << c.json;
}

}  // namespace
