// Feeds arbitrary reply texts to the response dispatcher, which must never crash, leak or
// misbehave on any of them. Built with clang's libFuzzer and the sanitizers (make fuzz).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/MainThread.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "fuzz/FuzzFolder.h"
#include "protocol/QenNJResponseManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A settings folder of its own; nothing is flushed there.
  setenv("TAVLO_DATA_DIR", fuzzFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::resetProcessState();
  // Stored catalogue versions as new as any reply: a "VersionInfo" starts no fetch.
  auto& settings = engine::SettingsStore::instance();
  for (const char* key :
       {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
    settings.setInt(key, INT_MAX);
  }
  QenNJResponseManager::ParseData(std::string(reinterpret_cast<const char*>(data), size));
  engine::discardMainThreadQueue();
  engine::AutoreleasePool::current().drain();
  return 0;
}
