#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

namespace languages {

// The language keys the game offers, in table order (English once).
const std::vector<std::string>& all();
bool isKnown(const std::string& key);

// The language a request is for: the first label of its Host header, upper-cased
// ("en.localhost:8888" and "EN.localhost" both give "EN"); none when it is not a known key.
std::optional<std::string> fromHost(const std::string& host);

}  // namespace languages
}  // namespace server
