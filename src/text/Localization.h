#pragma once

#include <map>
#include <string>

// Every interface text by key. The dictionary is built from the last string list the
// server sent (or the copy of it kept in the settings store). A key is the item's screen
// followed directly by its string key.
class Localization {
 public:
  Localization() = delete;

  // Empties the dictionary and fills it from the current string list, in list order
  // (a repeated key keeps the later value). With no string list it stays empty.
  static void LoadFile();
  // The text for `key`, "" when absent. A dictionary of 9 entries or fewer is reloaded
  // first, so texts appear as soon as a string list is there.
  static std::string ReadString(const std::string& key);
  // The text for `screen` + `key` without reloading; an absent key is recorded empty.
  static std::string ReadStringFromScreen(const std::string& key, const std::string& screen);

  static std::map<std::string, std::string> dictionary;
};
