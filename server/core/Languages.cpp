/*
 * Holds the fixed list of language keys and matches host names against it.
 */
#include "server/core/Languages.h"

#include <algorithm>

namespace server::languages {

const std::vector<std::string>& all() {
  static const std::vector<std::string> keys = {"AF", "AL", "AR", "AZ", "BR", "BU", "CA", "CS", "DA", "DE",
                                                "EN", "ES", "FI", "FR", "GR", "HE", "HR", "HU", "ID", "IT",
                                                "JA", "KK", "KO", "LT", "MA", "NL", "NO", "PL", "PT", "RO",
                                                "RU", "SE", "SK", "SL", "SR", "TL", "TR", "UK"};
  return keys;
}

bool isKnown(const std::string& key) {
  const auto& keys = all();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<std::string> fromHost(const std::string& host) {
  std::string label = host.substr(0, host.find_first_of(".:"));
  if (label.size() != 2) return std::nullopt;
  // Only a to z are changed, independent of the locale, because the keys are compared in upper
  // case.
  for (char& c : label) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (!isKnown(label)) return std::nullopt;
  return label;
}

}  // namespace server::languages
