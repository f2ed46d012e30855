// Requests that are broken, hostile or too large get an error reply, never a crash.
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace server_test {
namespace {

TEST(BadInput, MalformedDocumentsGetAnErrorReply) {
  ServerHarness harness;
  TestClient client = harness.client("a");
  // One hundred thousand opening brackets and nothing to close them: a parser recursing once per
  // bracket could run out of stack. At 100000 bytes the body is smaller than the one refused for
  // its size in the next test, so 400 is expected here, not 413.
  const std::string nested(100000, '[');
  struct Case {
    const char* why;
    std::string body;
  };
  std::vector<Case> cases = {
      {"not JSON", "{\"commands\":"},
      {"empty body", ""},
      {"an array", "[1,2,3]"},
      {"no commands", R"({"parameters":{"udid":"a"}})"},
      {"commands not an array", R"({"commands":{},"parameters":{"udid":"a"}})"},
      {"no identity", R"({"commands":[{"function":"UserInfo"}]})"},
      {"empty id", R"({"commands":[{"function":"UserInfo"}],"parameters":{"udid":""}})"},
      {"id too long", R"({"commands":[],"parameters":{"udid":")" + std::string(200, 'x') + "\"}}"},
      {"agent not a string", R"({"commands":[],"parameters":{"udid":"a","agent":5}})"},
      {"deeply nested", nested},
      {"invalid UTF-8", "{\"commands\":[],\"parameters\":{\"udid\":\"\xff\xfe\"}}"},
      {"trailing garbage", R"({"commands":[],"parameters":{"udid":"a"}} x)"},
  };
  // The cases share one client, so a bad body must not spoil the requests after it.
  for (const auto& c : cases) {
    Reply reply = client.sendRaw(c.body);
    EXPECT_EQ(reply.status, 400) << c.why;
    EXPECT_TRUE(reply.has("error")) << c.why;
  }
  // The server still answers afterwards.
  EXPECT_EQ(client.send({{"ServerInfo", ""}}).status, 200);
}

TEST(BadInput, OversizedBodiesAreRefused) {
  ServerHarness harness;
  TestClient client = harness.client("a");
  // The 307200 filler bytes sit in an agent that is a proper string, so only the size can be the
  // reason for the refusal, hence 413 instead of 400.
  std::string body =
      R"({"commands":[],"parameters":{"udid":"a","agent":")" + std::string(300 * 1024, 'x') + "\"}}";
  Reply reply = client.sendRaw(body);
  EXPECT_EQ(reply.status, 413);
  EXPECT_EQ(harness.client("b").send({{"ServerInfo", ""}}).status, 200);
}

TEST(BadInput, TooManyCommandsAreRefused) {
  ServerHarness harness;
  // Each copy is a command that gets a 200 when sent alone, so the 400 comes from the count of 40.
  std::vector<Command> commands(40, Command{"ServerInfo", ""});
  EXPECT_EQ(harness.client("a").send(commands).status, 400);
}

TEST(BadInput, BadParametersNeverBreakACommand) {
  ServerHarness harness;
  TestClient client = harness.client("a");
  client.send({{"GameInfo", ""}});
  // Each command with parameters of the wrong shape still gets an answer that says so.
  std::vector<Command> commands = {
      {"SubmitGame", "[]"},
      {"ResultList", R"({"gameID":"x"})"},
      {"NickSave", R"({"nick":7})"},
      {"AvatarSave", R"({"avatar":99})"},
      {"FriendSave", R"({"friendsJson":[1]})"},
      {"ScoreCardSave", "null"},
      {"WordInfo", R"({"word":[]})"},
      {"ValuableSave", R"({"gemChange":1e300})"},
  };
  // Wrong parameters fail only their own command: the request keeps its 200 and the reply has an
  // entry under the command's name. The broken documents of the first test get 400 for the whole
  // request.
  for (const auto& command : commands) {
    Reply reply = client.send({command});
    EXPECT_EQ(reply.status, 200) << command.function;
    EXPECT_TRUE(reply.has(command.function.c_str())) << command.function << ": " << reply.body;
  }
  // Strings from a request reach storage only as bound values.
  Reply nick = client.send({{"NickSave", R"({"nick":"X'); DROP TABLE players;--"})"}}, false);
  EXPECT_STREQ(nick["NickSave"]["status"].GetString(), "ERR2");
  // A lone apostrophe is allowed in a nick. Reading it back through UserInfo shows that it was
  // stored unchanged, neither doubled nor cut off.
  Reply quoted = client.send({{"NickSave", R"({"nick":"O'NEIL"})"}}, false);
  EXPECT_STREQ(quoted["NickSave"]["status"].GetString(), "OK");
  EXPECT_STREQ(client.send({{"UserInfo", ""}})["UserInfo"]["nick"].GetString(), "O'NEIL");
}

TEST(BadInput, OtherPathsAndMethodsAreNotServed) {
  ServerHarness harness;
  httplib::Client http("127.0.0.1", harness.port());
  auto get = http.Get("/command", {{"Host", "EN.localhost"}});
  // The result is empty when no response arrived, and reading its status would then be invalid, so
  // the test stops here.
  ASSERT_TRUE(get);
  EXPECT_NE(get->status, 200);
  auto other = http.Post("/other", {{"Host", "EN.localhost"}}, "{}", "application/json");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

}  // namespace
}  // namespace server_test
