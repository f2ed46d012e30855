/*
 * Checks how XP becomes a level and a progress percentage, and how the benefits text of a level
 * becomes typed amounts. The level tests install a level list first, because the lookups read the
 * last one parsed; the text and name tests need no fixture, since they work on strings alone. The
 * final test joins the two by searching the list for the level that brings a benefit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "economy/GLevels.h"
#include "economy/HBenefits.h"
#include "economy/LevelBenefits.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using Levels = EconomyTest;

TEST_F(Levels, TheLevelIsLookedUpAtEveryBoundaryAndHeldBeyondTheLast) {
  installLevels({{0}, {100}, {250}});
  // The level is the last one whose threshold is not above the XP. Nothing is rounded, so 99.999
  // is still level 1, and -1 lies below the first threshold and gives 0.
  const std::vector<std::pair<double, int>> cases = {
      {0, 1}, {99.5, 1}, {99.999, 1}, {100, 2}, {249, 2}, {250, 3}, {10000, 3}, {-1, 0},
  };
  for (const auto& [xp, level] : cases) EXPECT_EQ(G::getLevelFromXP(xp), level) << xp;
  EXPECT_EQ(installUser(R"({"XP":260})")->GetLevel(), 3);
}

TEST_F(Levels, BelowTheFirstThresholdOrWithoutALadderTheLevelIsZero) {
  EXPECT_EQ(G::getLevelFromXP(500), 0);  // no level list
  EXPECT_EQ(G::getExperiencePercentageForLevel(500), 0);
  installLevels({{10}});
  EXPECT_EQ(G::getLevelFromXP(500), 0);  // one level is no ladder
  installLevels({{10}, {20}});
  // The first threshold is 10 here, so 5 reaches no level, while exactly 10 reaches level 1.
  EXPECT_EQ(G::getLevelFromXP(5), 0);
  EXPECT_EQ(G::getLevelFromXP(10), 1);
}

TEST_F(Levels, ProgressRunsThroughTheLevelAndIsFullOnTheLast) {
  installLevels({{0}, {100}, {250}});
  // Progress is the share of the way to the next threshold: 175 gives (175 - 100) / (250 - 100) =
  // 50 percent. The last level has no next threshold and reads 100.
  const std::vector<std::pair<double, double>> cases = {
      {0, 0}, {50, 50}, {100, 0}, {175, 50}, {249, 99.333333333}, {250, 100}, {300, 100},
  };
  for (const auto& [xp, percent] : cases)
    EXPECT_NEAR(G::getExperiencePercentageForLevel(xp), percent, 1e-6) << xp;
}

TEST_F(Levels, ALadderNumberedOtherwiseGivesItsNumbersButNoProgressOutsideIt) {
  // The progress reads items by level number; numbers the list does not hold in order
  // must not take it outside the list.
  QenJRLevelList::ParseData(parse(R"({"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1},)"
                                  R"({"xpofcurrentlevel":100,"levelID":2,"level":7},)"
                                  R"({"xpofcurrentlevel":200,"levelID":3,"level":-2}]})"));
  // The number comes from the item's "level" field and not from its place: 150 XP falls in the
  // second item, numbered 7.
  EXPECT_EQ(G::getLevelFromXP(150), 7);
  EXPECT_EQ(G::getLevelFromXP(500), -2);
  EXPECT_EQ(G::getExperiencePercentageForLevel(50), 50);
  // Level 7 would point beyond a list of three and -2 before its start, so both give 0 progress.
  EXPECT_EQ(G::getExperiencePercentageForLevel(150), 0);
  EXPECT_EQ(G::getExperiencePercentageForLevel(500), 0);
}

TEST(LevelBenefitsText, EntriesAreRecognisedAnywhereAndTheFirstOfATypeWins) {
  // The text is split at commas and each entry yields at most one type, found anywhere within it
  // and with regard to case. A repeated type keeps its first amount. Free games are stored
  // doubled, so 3 becomes 6, and 2000000000 is held at INT_MAX because its double does not fit an
  // int.
  struct Case {
    const char* text;
    std::map<benefitType, int> expected;
  } cases[] = {
      {"UNLOCK_SHOP,GIVE_GEMS:10", {{UNLOCK_SHOP, 0}, {GIVE_GEMS, 10}}},
      {"GIVE_FREEGAME:3", {{GIVE_FREEGAME, 6}}},
      {"GIVE_GEMS:10,GIVE_GEMS:20", {{GIVE_GEMS, 10}}},
      {"UNLOCK_RATE:25", {{UNLOCK_RATE, 25}}},
      {"", {}},
      {",,,", {}},
      {"UNLOCK_NOTHING,SOMETHING_ELSE,unlock_shop", {}},
      {" xxUNLOCK_FRIENDyy , UNLOCK_FRIEND", {{UNLOCK_FRIEND, 0}}},
      {"GIVE_GEMS", {{GIVE_GEMS, 0}}},                    // no ":" gives 0
      {"GIVE_GEMS:", {{GIVE_GEMS, 0}}},                   // no digits give 0
      {"GIVE_GEMS:abc", {{GIVE_GEMS, 0}}},                // nor do letters
      {"GIVE_GEMS:12abc", {{GIVE_GEMS, 12}}},             // leading digits
      {"GIVE_GEMS: 7", {{GIVE_GEMS, 7}}},                 // blanks before the number
      {"GIVE_GEMS:-4", {{GIVE_GEMS, -4}}},                // a sign
      {"GIVE_GEMS:5:9", {{GIVE_GEMS, 5}}},                // only the part up to a second ":"
      {"GIVE_GEMS:99999999999", {{GIVE_GEMS, INT_MAX}}},  // held at the limit
      {"GIVE_FREEGAME:2000000000", {{GIVE_FREEGAME, INT_MAX}}},
      {"UNLOCK_ICON3,UNLOCK_ICON5", {{UNLOCK_ICON3, 0}, {UNLOCK_ICON5, 0}}},
      {"UNLOCK_RATIONAL,UNLOCK_RATE:4", {{UNLOCK_RATIONAL, 0}, {UNLOCK_RATE, 4}}},
      // One entry holding two names is the first of them in the parser's order.
      {"UNLOCK_SHOP UNLOCK_BONUS", {{UNLOCK_BONUS, 0}}},
      {"UNLOCK_ICON1+GIVE_GEMS:3", {{GIVE_GEMS, 3}}},
      {"UNLOCK_CLASSIC|UNLOCK_SHOP", {{UNLOCK_SHOP, 0}}},
      {"UNLOCK_RATE:9|UNLOCK_NICK", {{UNLOCK_NICK, 0}}},
  };
  for (const Case& c : cases) {
    auto benefits = engine::RefPtr<LevelBenefits>::adopt(LevelBenefits::Create(c.text));
    // Comparing whole maps also catches types that should not be there.
    EXPECT_EQ(benefits->entries(), c.expected) << c.text;
  }
}

TEST(LevelBenefitsText, EachEntryCanBeAddedAlone) {
  // An empty text gives an object without entries, so what is found below comes from the single
  // calls.
  auto benefits = engine::RefPtr<LevelBenefits>::adopt(LevelBenefits::Create(""));
  benefits->ProcessBenefit("UNLOCK_AVATAR2");
  benefits->ProcessGemBenefit("GIVE_GEMS:8");
  benefits->ProcessFreeGameBenefit("GIVE_FREEGAME:1");
  benefits->ProcessRateUsBenefit("UNLOCK_RATE:15");
  // A later gem entry does not replace the earlier one: the amount stays 8.
  benefits->ProcessGemBenefit("GIVE_GEMS:30");
  EXPECT_EQ(benefits->entries(),
            (std::map<benefitType, int>{
                {GIVE_GEMS, 8}, {UNLOCK_AVATAR2, 0}, {UNLOCK_RATE, 15}, {GIVE_FREEGAME, 2}}));
  EXPECT_TRUE(benefits->has(UNLOCK_AVATAR2));
  EXPECT_FALSE(benefits->has(UNLOCK_AVATAR3));
  // An absent type has the amount 0, just like an unlock that is present, so has() is needed to
  // tell them apart.
  EXPECT_EQ(benefits->amount(UNLOCK_AVATAR3), 0);
}

TEST(BenefitNames, EveryTypeHasItsNameAndOthersNone) {
  // The position in this list is the numeric value of the type, so a type inserted in the middle
  // shifts the names after it.
  const std::vector<std::string> names = {
      "",
      "UNLOCK_BONUS",
      "GIVE_GEMS",
      "UNLOCK_SHOP",
      "UNLOCK_PROFILE",
      "UNLOCK_NICK",
      "UNLOCK_AVATAR1",
      "UNLOCK_AVATAR2",
      "UNLOCK_AVATAR3",
      "UNLOCK_AVATAR4",
      "UNLOCK_AVATAR5",
      "UNLOCK_LOCALPLAY",
      "UNLOCK_FRIEND",
      "UNLOCK_SCORECARD",
      "UNLOCK_RATIONAL",
      "UNLOCK_IDEALIST",
      "UNLOCK_SURVIVOR",
      "UNLOCK_RATE",
      "UNLOCK_ICON1",
      "UNLOCK_ICON2",
      "UNLOCK_ICON3",
      "UNLOCK_ICON4",
      "UNLOCK_ICON5",
      "GIVE_FREEGAME",
      "UNLOCK_CLASSIC",
  };
  for (int type = 0; type < static_cast<int>(names.size()); ++type) {
    EXPECT_EQ(H::GetBenefitTypeName(type), names[static_cast<std::size_t>(type)]) << type;
    // Each name alone reads back as its own type.
    if (type > 0) {
      EXPECT_EQ(H::GetBenefitType(names[static_cast<std::size_t>(type)]), type)
          << names[static_cast<std::size_t>(type)];
    }
  }
  // 25 is the first value past the list, whose last index is 24.
  for (int other : {-1, 25, 1000}) EXPECT_EQ(H::GetBenefitTypeName(other), "") << other;
}

// The place of a name in the text does not decide: a name that stands later wins if the search
// tries it earlier.
TEST(BenefitNames, ATextIsReadAsTheFirstNameInTheSearchOrder) {
  const std::vector<std::pair<std::string, benefitType>> cases = {
      {"", NO_BENEFIT},
      {"unlock_shop", NO_BENEFIT},
      {"needs UNLOCK_AVATAR3 first", UNLOCK_AVATAR3},
      {"UNLOCK_SHOP,UNLOCK_CLASSIC", UNLOCK_CLASSIC},  // the classic unlock is searched before the shop
      {"UNLOCK_ICON1 GIVE_FREEGAME:2", GIVE_FREEGAME},
      {"UNLOCK_RATE UNLOCK_SURVIVOR", UNLOCK_SURVIVOR},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(H::GetBenefitType(text), type) << text;
}

TEST_F(Levels, BenefitLookupsFindTheFirstLevelThatBringsThem) {
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_SHOP), 0);  // no level list
  EXPECT_EQ(QenJRLevelList::getCountOfLevels(), 0);
  installLevels(
      {{0}, {100, "UNLOCK_FRIEND"}, {200, "UNLOCK_SHOP,GIVE_GEMS:10"}, {300, "GIVE_GEMS:20,UNLOCK_SHOP"}});
  // Levels 3 and 4 both bring the shop and the lower one is reported.
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_SHOP), 3);
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_FRIEND), 2);
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_NICK), 0);
  // The amount is that of the first level with gems, neither the 20 of level 4 nor the sum of 30.
  EXPECT_EQ(QenJRLevelList::GetGemForBenefit(GIVE_GEMS), 10);
  EXPECT_EQ(QenJRLevelList::GetGemForBenefit(UNLOCK_RATE), 0);
  EXPECT_EQ(QenJRLevelList::getCountOfLevels(), 4);
}

}  // namespace
}  // namespace economy_test
