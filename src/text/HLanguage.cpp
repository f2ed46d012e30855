/*
 * Keeps the player's interface language as a key and an index in the settings store, beside a
 * per-process table of languages and a map of layout substitutions. A fixed
 * tavlo2::defaultLanguage outranks the store in both getters, so stored choices then have no
 * effect on what they return. Otherwise the getters read the store and choose English if nothing
 * is there yet. The index is the stronger of the two settings: getLanguageIndex rewrites the key
 * from it, so a change of language has to store both.
 */
#include "text/HLanguage.h"

#include <map>

#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"

#ifndef TAVLO_DEFAULT_LANGUAGE
#define TAVLO_DEFAULT_LANGUAGE ""
#endif

namespace tavlo2 {
std::string defaultLanguage = TAVLO_DEFAULT_LANGUAGE;
namespace {
// Tests fix a language for a while; each starts from the build's value again.
engine::ProcessSlot<std::string&> defaultLanguageSlot(defaultLanguage);
}  // namespace
}  // namespace tavlo2

namespace H {
namespace {

// English sits in the table twice, at 10 and at 38. A first choice stores 10, while
// keyToIndex("EN") answers 38, so compare keys rather than indexes to test for English.
constexpr unsigned kEnglishIndex = 10;
constexpr unsigned kLastIndex = 38;

std::unordered_map<unsigned, lang_t> buildTable() {
  // An entry's position is its index, and that index is what the settings store keeps: inserting
  // or reordering rows would change the language of players who have already chosen. A row added
  // at the end needs kLastIndex raised, or keyToIndex will not reach it.
  static const char* const entries[][2] = {
      {"AF", "BEGIN SPEL"},
      {"AL", "FILLO LOJEN"},
      {"AR", "ابدأ اللعبة"},
      {"AZ", "OYUNA BAŞLA"},
      {"BR", "COMEÇAR JOGO"},
      {"BU", "ЗАПОЧНИ ИГРА"},
      {"CA", "COMENÇA A JUGAR"},
      {"CS", "SPUSTIT HRU"},
      {"DA", "START SPILLET"},
      {"DE", "ONLINE SPIELEN"},
      {"EN", "START GAME"},
      {"ES", "COMENZAR"},
      {"FI", "ALOITA PELI"},
      {"FR", "COMMENCER LA PARTIE"},
      {"GR", "ΕΝΑΡΞΗ ΠΑΙΧΝΙΔΙΟΥ"},
      {"HE", "תחילו משחק"},
      {"HR", "ZAPOČNI IGRU"},
      {"HU", "JÁTÉK INDÍTÁSA"},
      {"ID", "MULAI BERBURU KATA"},
      {"IT", "AVVIO GIOCO"},
      {"JA", "ゲームを始める"},
      {"KK", "ОЙЫНДЫ БАСТА"},
      {"KO", "게임 시작"},
      {"LT", "PRADĖTI ŽAIDIMĄ"},
      {"MA", "MULA BERMAIN"},
      {"NL", "START SPEL"},
      {"NO", "START SPILL"},
      {"PL", "ROZPOCZNIJ GRĘ"},
      {"PT", "INICIAR O JOGO"},
      {"RO", "ÎNCEPE JOCUL"},
      {"RU", "ИГРАТЬ"},
      {"SE", "STARTA SPEL"},
      {"SK", "SPUSTIŤ HRU"},
      {"SL", "ZAČNI IGRO"},
      {"SR", "ПОКРЕНИ ИГРУ"},
      {"TL", "MAGSIMULA"},
      {"TR", "TAVLONA BAŞLA"},
      {"UK", "Почати гру"},
      {"EN", "START GAME"},
  };
  std::unordered_map<unsigned, lang_t> table;
  unsigned index = 0;
  for (const auto& entry : entries) table[index++] = lang_t{entry[0], entry[1]};
  return table;
}

struct State {
  std::unordered_map<unsigned, lang_t> table = buildTable();
  std::map<std::string, std::string> substitutions;
};

State& state() {
  static engine::ProcessSlot<State> instance;
  return *instance;
}

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// The first use of either setting picks English for both.
void chooseEnglish() {
  store().setInt("hLanguageIndex", static_cast<int>(kEnglishIndex));
  store().setString("hLanguage", indexToKey(kEnglishIndex));
  store().flush();
  // Comes after the key is stored: it calls getLanguage, which would otherwise still find "XX" and
  // enter chooseEnglish again without end.
  renewLogoEntry();
}

}  // namespace

std::string getLanguage() {
  if (!tavlo2::defaultLanguage.empty()) return tavlo2::defaultLanguage;
  if (store().getString("hLanguage", "XX") == "XX") chooseEnglish();
  return store().getString("hLanguage", "EN");
}

std::string getLanguage(unsigned index) { return indexToKey(index); }

int getLanguageIndex() {
  if (!tavlo2::defaultLanguage.empty()) return keyToIndex(tavlo2::defaultLanguage);
  int index = store().getInt("hLanguageIndex", kNoLanguageIndex);
  if (index == kNoLanguageIndex) {
    chooseEnglish();
    index = static_cast<int>(kEnglishIndex);
  }
  // With 22 stored as the index, the key becomes "KO", whatever setLanguage stored before.
  store().setString("hLanguage", indexToKey(static_cast<unsigned>(index)));
  store().flush();
  return store().getInt("hLanguageIndex", kNoLanguageIndex);
}

void setLanguage(const std::string& key) {
  store().setString("hLanguage", key);
  store().flush();
  renewLogoEntry();
}

void setLanguageIndex(int index) {
  store().setInt("hLanguageIndex", index);
  store().flush();
}

lang_t getLocale(unsigned index) { return state().table[index]; }

std::string indexToKey(unsigned index) { return getLocale(index).key; }

std::string getLabel(unsigned index) { return getLocale(index).label; }

int keyToIndex(const std::string& key) {
  const auto& table = state().table;
  // The test comes before the decrement, so the loop visits 38 down to 0. Using find keeps the
  // search from adding entries, as getLocale would.
  for (unsigned index = kLastIndex + 1; index-- > 0;) {
    auto entry = table.find(index);
    if (entry != table.end() && entry->second.key == key) return static_cast<int>(index);
  }
  return kNoLanguageIndex;
}

const std::unordered_map<unsigned, lang_t>& getLanguageTable() { return state().table; }

std::string getDictValue(const std::string& name) { return state().substitutions[name]; }

void setDictValue(const std::string& name, const std::string& value) { state().substitutions[name] = value; }

void renewLogoEntry() { setDictValue("loader_logo", "loader_logo_" + getLanguage()); }

}  // namespace H
