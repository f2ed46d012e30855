#pragma once

#include <string>
#include <unordered_map>

namespace tavlo2 {
// The fixed interface language of this build ("" in the standard build, set with the
// TAVLO_DEFAULT_LANGUAGE compile definition). When it is set, the player cannot choose.
extern std::string defaultLanguage;
}  // namespace tavlo2

// The interface language: the table of the 39 languages the player can pick, the current
// choice in the settings store ("hLanguage", "hLanguageIndex") and the layout names that
// depend on it.
namespace H {

struct lang_t {
  std::string key;    // "EN", "KO", ...
  std::string label;  // the start-game caption in that language
};

// The index keyToIndex answers for a key the table does not hold: the same value the
// settings store holds while no language has been chosen.
constexpr int kNoLanguageIndex = 999;

// The current language key; on first use it chooses English and stores it.
std::string getLanguage();
// The key at `index` of the table (getLocale(index).key).
std::string getLanguage(unsigned index);
// The current language index; on first use it chooses English. The stored key is made to
// follow the stored index.
int getLanguageIndex();
// Stores the key (and renews the logo layout name); the index is left alone.
void setLanguage(const std::string& key);
void setLanguageIndex(int index);

// The table entry at `index`; an index the table lacks gets (and keeps) an empty entry.
lang_t getLocale(unsigned index);
std::string indexToKey(unsigned index);
std::string getLabel(unsigned index);
// The highest index whose key is `key` (English is 38), kNoLanguageIndex when none is.
int keyToIndex(const std::string& key);
// The whole table, for the language screens.
const std::unordered_map<unsigned, lang_t>& getLanguageTable();

// Layout substitutions ("loader_logo" -> "loader_logo_EN"): the substitute for `name`,
// or "" when there is none (an empty entry is then recorded for it).
std::string getDictValue(const std::string& name);
void setDictValue(const std::string& name, const std::string& value);
// Points "loader_logo" at the current language's logo layout.
void renewLogoEntry();

}  // namespace H
