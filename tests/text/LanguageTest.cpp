/*
 * Checks how H chooses, stores and looks up the language. The key is kept in the setting
 * "hLanguage" and the index in "hLanguageIndex"; asking for either on a fresh installation picks
 * English and writes it. A table turns indexes into keys and labels, and a small dictionary gives
 * texts such as the logo name. The tests read the store directly, or reopen its file, to tell what
 * was written from what was only returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/SettingsStore.h"
#include "tests/support/FreshInstallation.h"
#include "text/HLanguage.h"

namespace {

class LanguageTest : public testing::Test {
 protected:
  testing_support::FreshInstallation installation;
  // Declared after installation, so the store is fetched only once the fresh installation has been
  // set up.
  engine::SettingsStore& store = engine::SettingsStore::instance();
};

TEST_F(LanguageTest, AFreshInstallationSpeaksEnglish) {
  // This call has to come first: it makes the choice and writes the two settings read below.
  EXPECT_EQ(H::getLanguage(), "EN");
  EXPECT_EQ(store.getString("hLanguage"), "EN");
  EXPECT_EQ(store.getInt("hLanguageIndex"), 10);
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_EN");
}

TEST_F(LanguageTest, TheIndexChosenFirstIsEnglishToo) {
  // Asking for the index first makes the same choice and stores the key along with it.
  EXPECT_EQ(H::getLanguageIndex(), 10);
  EXPECT_EQ(store.getString("hLanguage"), "EN");
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_EN");
}

TEST_F(LanguageTest, TheFirstUseIsPersisted) {
  H::getLanguage();
  // A store reading the same file sees the choice: it was flushed.
  engine::SettingsStore reread(engine::SettingsStore::settingsPath());
  EXPECT_EQ(reread.getString("hLanguage"), "EN");
  EXPECT_EQ(reread.getInt("hLanguageIndex"), 10);
}

TEST_F(LanguageTest, ChoosingKoreanChangesKeyIndexAndLogo) {
  H::setLanguageIndex(22);
  H::setLanguage("KO");
  EXPECT_EQ(H::getLanguage(), "KO");
  EXPECT_EQ(H::getLanguageIndex(), 22);
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_KO");
  engine::SettingsStore reread(engine::SettingsStore::settingsPath());
  EXPECT_EQ(reread.getString("hLanguage"), "KO");
  EXPECT_EQ(reread.getInt("hLanguageIndex"), 22);
}

TEST_F(LanguageTest, SetLanguageLeavesTheIndexAlone) {
  H::setLanguage("TR");
  // Checked before any getter that could write an index: setLanguage stores the key alone.
  EXPECT_FALSE(store.contains("hLanguageIndex"));
  EXPECT_EQ(H::getLanguage(), "TR");
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_TR");
}

TEST_F(LanguageTest, TheKeyFollowsTheIndex) {
  H::setLanguage("DE");
  H::setLanguageIndex(36);
  EXPECT_EQ(H::getLanguage(), "DE");
  // Reading the index is what brings the key into line. After setLanguageIndex(36) the key is
  // still DE; getLanguageIndex then stores the key of row 36, so the next getLanguage gives TR.
  EXPECT_EQ(H::getLanguageIndex(), 36);
  EXPECT_EQ(H::getLanguage(), "TR");
}

TEST_F(LanguageTest, TheTableAsBuilt) {
  const auto& table = H::getLanguageTable();
  EXPECT_EQ(table.size(), 39u);
  // English stands in the table twice, at 10 and at 38, with the same label.
  const std::tuple<unsigned, const char*, const char*> rows[] = {
      {0, "AF", "BEGIN SPEL"},         {3, "AZ", "OYUNA BAŞLA"}, {10, "EN", "START GAME"},
      {14, "GR", "ΕΝΑΡΞΗ ΠΑΙΧΝΙΔΙΟΥ"}, {22, "KO", "게임 시작"},  {36, "TR", "TAVLONA BAŞLA"},
      {37, "UK", "Почати гру"},        {38, "EN", "START GAME"},
  };
  for (const auto& [index, key, label] : rows) {
    EXPECT_EQ(H::indexToKey(index), key) << index;
    EXPECT_EQ(H::getLanguage(index), key) << index;
    EXPECT_EQ(H::getLabel(index), label) << index;
  }
  // Looking up known indexes adds no rows, unlike the unknown index 99 in a later test.
  EXPECT_EQ(table.size(), 39u);
}

TEST_F(LanguageTest, KeysAreSearchedFromTheLastIndexDown) {
  // The search meets 38 before 10, so index and key do not round-trip for English: 10 gives "EN",
  // and "EN" gives 38.
  EXPECT_EQ(H::keyToIndex("EN"), 38);
  EXPECT_EQ(H::keyToIndex("AF"), 0);
  EXPECT_EQ(H::keyToIndex("KO"), 22);
  EXPECT_EQ(H::keyToIndex("UK"), 37);
  // Exact, case-sensitive matches only; an unknown key has no index.
  EXPECT_EQ(H::keyToIndex("ko"), H::kNoLanguageIndex);
  EXPECT_EQ(H::keyToIndex("XX"), H::kNoLanguageIndex);
  EXPECT_EQ(H::keyToIndex(""), H::kNoLanguageIndex);
}

TEST_F(LanguageTest, AnUnknownIndexGetsAnEmptyEntryThatStays) {
  // The look-up itself inserts the missing row, which takes the table from 39 to 40 entries; the
  // second look-up finds that row and adds nothing.
  const H::lang_t entry = H::getLocale(99);
  EXPECT_EQ(entry.key, "");
  EXPECT_EQ(entry.label, "");
  EXPECT_EQ(H::getLanguageTable().size(), 40u);
  H::getLocale(99);
  EXPECT_EQ(H::getLanguageTable().size(), 40u);
  // The empty entry lies outside the searched range: "" still has no index.
  EXPECT_EQ(H::keyToIndex(""), H::kNoLanguageIndex);
}

TEST_F(LanguageTest, LayoutSubstitutions) {
  // A name that was never set reads as empty, so getDictValue alone cannot tell it from one set to
  // an empty text.
  EXPECT_EQ(H::getDictValue("avatar_preview"), "");
  H::setDictValue("avatar_preview", "avatar_preview_0");
  EXPECT_EQ(H::getDictValue("avatar_preview"), "avatar_preview_0");
  H::setDictValue("empty", "");
  EXPECT_EQ(H::getDictValue("empty"), "");
}

class FixedLanguageTest : public LanguageTest {
 protected:
  // The fixed language is a global variable, so TearDown must clear it, or it would still override
  // the settings in later tests.
  void SetUp() override { tavlo2::defaultLanguage = "KO"; }
  void TearDown() override { tavlo2::defaultLanguage.clear(); }
};

TEST_F(FixedLanguageTest, AFixedBuildLanguageWinsOverTheSettings) {
  // The stored values disagree with the fixed language on purpose, so the results below show which
  // source was used.
  store.setString("hLanguage", "DE");
  store.setInt("hLanguageIndex", 9);
  EXPECT_EQ(H::getLanguage(), "KO");
  // The index comes from the fixed key through the table, KO being row 22, and not from the stored
  // 9.
  EXPECT_EQ(H::getLanguageIndex(), 22);
  // Nothing is written when the language is fixed.
  EXPECT_EQ(store.getString("hLanguage"), "DE");
  EXPECT_EQ(store.getInt("hLanguageIndex"), 9);
}

}  // namespace
