/*
 * Keeps a JSON object of named numbers that is read, changed and written back out as text. Input
 * that is not an object is replaced by an empty one, so the member lookups have an object to work
 * on.
 */
#include "economy/Inventory.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

Inventory* Inventory::Create(const rapidjson::Value& value) {
  auto* inventory = new Inventory();
  if (value.IsObject()) {
    // A deep copy into this document's own allocator, so the source value may be destroyed
    // afterwards.
    inventory->document_.CopyFrom(value, inventory->document_.GetAllocator());
  } else {
    inventory->document_.SetObject();
  }
  return inventory;
}

double Inventory::GetDouble(const std::string& key) { return GetDouble(key, 0.0); }

double Inventory::GetDouble(const std::string& key, double defaultValue) {
  auto found = document_.FindMember(key);
  if (found != document_.MemberEnd() && found->value.IsNumber()) return found->value.GetDouble();
  // Reading can write: an absent or non-numeric member is set to the default, which then also
  // appears in GetInventoryString.
  SetDouble(key, defaultValue);
  return defaultValue;
}

void Inventory::SetDouble(const std::string& key, double value) {
  auto found = document_.FindMember(key);
  if (found != document_.MemberEnd()) {
    found->value.SetDouble(value);
    return;
  }
  auto& allocator = document_.GetAllocator();
  // Passing the allocator makes the new member copy the key's characters, so it does not depend on
  // the caller's string.
  document_.AddMember(rapidjson::Value(key.c_str(), allocator), rapidjson::Value(value), allocator);
}

std::string Inventory::GetInventoryString() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document_.Accept(writer);
  text_.assign(buffer.GetString(), buffer.GetSize());
  return text_;
}

bool Inventory::UserHasBoughtAvatar() const {
  for (int avatar = 2; avatar <= 11; ++avatar) {
    auto found = document_.FindMember(std::to_string(avatar));
    // Only the number 1 under a key from "2" to "11" counts as bought.
    if (found != document_.MemberEnd() && found->value.IsNumber() && found->value.GetDouble() == 1.0) {
      return true;
    }
  }
  return false;
}
