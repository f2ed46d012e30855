// Shared main of every test program: each process gets its own data folder, and
// process-wide state is reset before every test so that tests never depend on order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/ProcessReset.h"
#include "tests/support/TempDir.h"

namespace {
class ResetBeforeEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { engine::resetProcessState(); }
  void OnTestEnd(const testing::TestInfo&) override { engine::resetProcessState(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing_support::TempDir dataFolder;
  setenv("TAVLO_DATA_DIR", dataFolder.path().c_str(), 1);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return RUN_ALL_TESTS();
}
