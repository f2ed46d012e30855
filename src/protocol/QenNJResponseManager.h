#pragma once

#include <rapidjson/document.h>

#include <string>

// Turns a reply text into the typed responses: each member, in a fixed order of kinds, is
// installed by its kind.
class QenNJResponseManager {
 public:
  // Parses `text` (through the host's decoding when it is not plain JSON) and dispatches it.
  // An unreadable text leaves every response as it was and reports the failure. A text
  // nested deeper than engine::kJsonDepthLimit is no reply at all: false, and nothing changes.
  static bool ParseData(const std::string& text);
  static void ParseDocument(const rapidjson::Value& document);
};
