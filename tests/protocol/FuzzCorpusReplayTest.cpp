// Every seed of the dispatcher's fuzz corpus (and every crash input saved next to it) is
// replayed here, so that `make test` keeps what fuzzing has found.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/MainThread.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<std::filesystem::path> corpusFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder = std::filesystem::path(TAVLO_TEST_DATA_DIR) / ".." / "fuzz" / "corpus";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

TEST(FuzzCorpusReplay, EverySeedDispatchesWithoutHarm) {
  const auto files = corpusFiles();
  ASSERT_GE(files.size(), 10u);
  int installedServerInfo = 0;
  for (const auto& file : files) {
    testing_support::FreshInstallation installation;
    auto& settings = engine::SettingsStore::instance();
    for (const char* key :
         {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
      settings.setInt(key, INT_MAX);
    }
    QenNJResponseManager::ParseData(testing_support::readFile(file.string()));
    installedServerInfo += QenJRServerInfo::getLastData() != nullptr;
    // No catalogue fetch was started.
    EXPECT_EQ(engine::drainMainThreadQueue(), 0) << file;
    engine::AutoreleasePool::current().drain();
  }
  // The realistic replies were read: the start-up and full fetch seeds carry server info.
  EXPECT_GE(installedServerInfo, 2);
}

}  // namespace
