/*
 * Builds upgrade items from small JSON objects and checks the list of levels read from their costs
 * text: commas separate the levels, and each level stays text.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "economy/UpgradeItem.h"
#include "engine/Ref.h"

namespace {

// Each cost is the price of one more level, so every piece of the text is a level.
TEST(UpgradeCosts, EveryPieceIsALevelAndNoEmptyPieceIsOne) {
  struct Case {
    const char* costs;
    std::vector<std::string> levels;
  } cases[] = {
      {"120,300,500", {"120", "300", "500"}},
      {"5", {"5"}},
      {"5,", {"5"}},
      {"", {}},
      {"10,20,", {"10", "20"}},
      {"12e1", {"12e1"}},
  };
  for (const Case& c : cases) {
    rapidjson::Document item;
    item.SetObject();
    // StringRef keeps only a pointer to the characters, which is enough here because the literals
    // outlive the document.
    item.AddMember("costs", rapidjson::StringRef(c.costs), item.GetAllocator());
    auto upgrade = engine::RefPtr<UpgradeItem>::adopt(UpgradeItem::createWith(item));
    EXPECT_EQ(upgrade->costs, c.levels) << '"' << c.costs << '"';
  }
}

TEST(UpgradeCosts, AnItemWithoutCostsHasNoLevel) {
  rapidjson::Document item;
  // The key is present but holds a number instead of text, and that gives no level.
  item.Parse(R"({"currency":"gem","costs":7})");
  auto upgrade = engine::RefPtr<UpgradeItem>::adopt(UpgradeItem::createWith(item));
  EXPECT_TRUE(upgrade->costs.empty());
}

}  // namespace
