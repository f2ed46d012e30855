// The game server keeps answering while many connections sit idle or trickle their bytes.
#include <gtest/gtest.h>

#include <memory>

#include "RawConnection.h"
#include "ServerHarness.h"

namespace server_test {
namespace {

TEST(ConnectionFlood, IdleAndTricklingConnectionsLeaveThePlayersServed) {
  ServerHarness harness;
  // Together with the player below, within what one address may hold by default.
  constexpr int kIdle = 200, kTrickling = 40;
  std::vector<std::unique_ptr<RawConnection>> idle, trickling;
  for (int i = 0; i < kIdle; ++i) idle.push_back(std::make_unique<RawConnection>(harness.port()));
  const std::string request = postRequest(R"({"commands":[],"parameters":{"udid":"slow"}})");
  for (int i = 0; i < kTrickling; ++i) {
    trickling.push_back(std::make_unique<RawConnection>(harness.port()));
    trickling.back()->send(request.substr(0, 1));
  }
  TestClient player = harness.client("player");
  for (int round = 0; round < 20; ++round) {
    for (size_t i = 0; i < trickling.size(); ++i) trickling[i]->send(request.substr(1 + round, 1));
    Reply reply = player.send({{"ServerInfo", ""}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.has("ServerInfo"));
  }
  for (const auto& c : idle) EXPECT_TRUE(c->connected());
}

}  // namespace
}  // namespace server_test
