// Every language's board of the current window is made at start, before anyone asks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerHarness.h"
#include "server/core/Languages.h"

namespace server_test {
namespace {

TEST(LanguageWarmUp, TheBoardsAreReadyBeforeTheFirstPlayer) {
  ServerHarness harness(0, true);
  const server::LanguageWarmUp* warmUp = harness.server().warmUp();
  ASSERT_NE(warmUp, nullptr);
  for (int i = 0; i < 5000 && !warmUp->finished(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(warmUp->finished());
  EXPECT_EQ(warmUp->done(), static_cast<int>(server::languages::all().size()));
  // The fixed boards know English only: its board is made and stored, once.
  EXPECT_NE(harness.server().boards().existingBoard("EN", ServerHarness::kFirstWindow), nullptr);
  EXPECT_EQ(harness.server().boards().existingBoard("DE", ServerHarness::kFirstWindow), nullptr);
  EXPECT_EQ(harness.boards.made.load(), 1);
  // The first player gets that board.
  Reply info = harness.client("first").send({{"GameInfo", ""}});
  EXPECT_EQ(info["GameInfo"]["gameID"].GetInt64(), ServerHarness::kFirstWindow);
  EXPECT_EQ(info["GameInfo"]["board"].GetString(),
            harness.server().boards().existingBoard("EN", ServerHarness::kFirstWindow)->board.letters);
}

}  // namespace
}  // namespace server_test
