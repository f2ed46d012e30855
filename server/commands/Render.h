#pragma once

#include <string>

#include "server/core/Json.h"

namespace server {

// The compact text written by fill.
template <class Fill>
std::string render(Fill fill) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  fill(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace server
