#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/BoundedJson.h"
#include "engine/ProcessSlot.h"
#include "engine/Ref.h"

// The shared steps of installing a reply member as a response kind: the kind's current
// instance, its cached text in the settings store, and its event.
namespace protocol {

// The class-level current instance of `Kind`, released when replaced or on process reset.
template <class Kind>
class ResponseSlot {
 public:
  static Kind* get() { return holder().get(); }
  static void set(engine::RefPtr<Kind> next) { holder() = std::move(next); }
  static void clear() { holder().reset(); }

 private:
  static engine::RefPtr<Kind>& holder() {
    static engine::ProcessSlot<engine::RefPtr<Kind>> current;
    return *current;
  }
};

// The compact JSON text of `value`, stored under `key` (not flushed).
void storeCachedText(const char* key, const rapidjson::Value& value);
std::string cachedText(const char* key);

struct InstallSteps {
  const char* cacheKey = nullptr;    // cached kinds: where the member's text goes
  bool publish = false;              // the kind's event is published
  bool currentWhileParsing = false;  // the previous instance goes before the new one parses
};

// Creates `Kind` over `value`, parses it, makes it current, caches and publishes as
// `steps` says; `afterStore(kind)` runs after caching and before publishing.
template <class Kind, class AfterStore>
Kind* installCurrent(const rapidjson::Value& value, const InstallSteps& steps, AfterStore afterStore) {
  auto fresh = engine::RefPtr<Kind>::adopt(new Kind(&value));
  if (steps.currentWhileParsing) {
    ResponseSlot<Kind>::clear();
    ResponseSlot<Kind>::set(fresh);
    fresh->ParseData();
  } else {
    fresh->ParseData();
    ResponseSlot<Kind>::set(fresh);
  }
  // The reply is only valid while it is dispatched.
  fresh->setSource(nullptr);
  if (steps.cacheKey) storeCachedText(steps.cacheKey, value);
  afterStore(*fresh);
  if (steps.publish) fresh->CallWorkers();
  return fresh.get();
}

template <class Kind>
Kind* installCurrent(const rapidjson::Value& value, const InstallSteps& steps) {
  return installCurrent<Kind>(value, steps, [](Kind&) {});
}

// A kind without a current instance: parse, act, publish when asked, discard.
template <class Kind>
void installTransient(const rapidjson::Value& value, bool publish) {
  auto fresh = engine::RefPtr<Kind>::adopt(new Kind(&value));
  fresh->ParseData();
  if (publish) fresh->CallWorkers();
}

// The current instance of a cached kind, rebuilt from its stored text when there is none.
// With `alwaysBuild` an empty or unreadable text builds the kind from a JSON null (and
// stores "null"); otherwise such a text gives null.
template <class Kind>
Kind* currentOrCached(const char* cacheKey, bool alwaysBuild, Kind* (*install)(const rapidjson::Value&)) {
  if (Kind* current = ResponseSlot<Kind>::get()) return current;
  const std::string text = cachedText(cacheKey);
  rapidjson::Document document;
  if (text.empty() || !engine::parseBoundedJson(document, text.c_str(), text.size())) {
    if (!alwaysBuild) return nullptr;
    document.SetNull();
  }
  return install(document);
}

}  // namespace protocol
