// Dispatching a realistic start-up reply (server info, user info with inventory and score
// card, a game info of 300 words, 50 tips, versions) beside a bare RapidJSON parse of the
// same text (the floor: dispatch parses it too).
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace {

// Builds one JSON reply in memory and measures how fast the response manager handles it, next to
// RapidJSON alone on the same text. Both benchmarks call the same builder, whose random words come
// from a fixed seed, and both report bytes per second, so the figures can be compared. The
// dispatching run first prepares process-wide state: a scratch data folder, a reset engine and
// stored version numbers, in that order.
std::string startUpReply() {
  rapidjson::Document reply(rapidjson::kObjectType);
  auto& a = reply.GetAllocator();
  // Copies the characters into the document's allocator, which strings built on the fly need
  // because they die before the reply is written out. Literals passed straight to AddMember are
  // only pointed to.
  auto text = [&](const std::string& value) { return rapidjson::Value(value.c_str(), a); };

  rapidjson::Value server(rapidjson::kObjectType);
  server.AddMember("serverStatus", 1, a)
      .AddMember("onlineUserCount", 1520, a)
      .AddMember("serverMessage", "", a);
  server.AddMember("serverTime", 1735000000.25, a).AddMember("registeredUserCount", 90210, a);
  server.AddMember("minimumRequiredVersion", "2.0.0", a).AddMember("dictionaryService", "tdk", a);
  // AddMember moves the value and leaves server null, so each section has to be filled before it
  // is added. The same holds for the nested arrays and objects below.
  reply.AddMember("ServerInfo", server, a);

  rapidjson::Value user(rapidjson::kObjectType);
  user.AddMember("rating", "1.234", a).AddMember("XP", 3520, a).AddMember("dailyXP", 40, a);
  user.AddMember("weeklyXP", 310, a)
      .AddMember("monthlyXP", 1200, a)
      .AddMember("udid", "664af1a949e673a78e2e5486", a);
  user.AddMember("agent", "Android_Pixel7", a).AddMember("nick", "kelimeci", a);
  user.AddMember("registered", "2024-03-01 10:11:12", a).AddMember("singleGamesPlayed", 12, a);
  user.AddMember("gamesPlayed", 340, a).AddMember("userStatus", 1, a).AddMember("cup", 2, a);
  user.AddMember("awardLevel", 7, a)
      .AddMember("gems", 125, a)
      .AddMember("stars", 4300, a)
      .AddMember("avatar", 3, a);
  rapidjson::Value friends(rapidjson::kArrayType);
  for (int i = 0; i < 20; ++i) friends.PushBack(text("friend" + std::to_string(i)), a);
  user.AddMember("friends", friends, a);
  rapidjson::Value card(rapidjson::kObjectType);
  for (int i = 0; i < 30; ++i) {
    rapidjson::Value key = text("sStat" + std::to_string(i));
    // Gives 0, 7.5, 15 and so on up to 29 * 7.5 = 217.5, all stored as doubles.
    card.AddMember(key, rapidjson::Value(i * 7.5), a);
  }
  card.AddMember("sBestLongestWord", "KALEMLIK", a);
  user.AddMember("scoreCard", card, a);
  rapidjson::Value inventory(rapidjson::kObjectType);
  for (const char* key : {"sExtraTime", "sXPBonus", "sPro", "sAddBonus", "sNickChange", "0", "1", "3", "7"}) {
    // StringRef stores the pointer without copying, which works because the keys are literals that
    // live as long as the program.
    inventory.AddMember(rapidjson::StringRef(key), 1.0, a);
  }
  user.AddMember("inventory", inventory, a);
  reply.AddMember("UserInfo", user, a);

  rapidjson::Value game(rapidjson::kObjectType);
  game.AddMember("nextGame", 1735000080.0, a)
      .AddMember("gameID", 912345, a)
      .AddMember("board", "KALEMSERTUNAYDIO", a);
  rapidjson::Value words(rapidjson::kArrayType);
  // Seeding on each call restarts the sequence, so both benchmarks get the same 300 words.
  srand48(3);
  for (int i = 0; i < 300; ++i) {
    std::string letters;
    // The remainder is 0 to 6, so words have 3 to 9 letters: a draw of 13 gives 13 % 7 = 6 and a
    // length of 9.
    const long length = 3 + lrand48() % 7;
    for (long k = 0; k < length; ++k) letters += static_cast<char>('A' + lrand48() % 26);
    rapidjson::Value word(rapidjson::kObjectType);
    {
      rapidjson::Value w = text(letters), c = text("a hint for word " + std::to_string(i));
      word.AddMember("w", w, a).AddMember("c", c, a);
    }
    word.AddMember("wt", static_cast<int>(lrand48() % 4), a)
        .AddMember("s", static_cast<int>(lrand48() % 3), a);
    word.AddMember("bs", 0, a).AddMember("fs", 0.25, a);
    words.PushBack(word, a);
  }
  game.AddMember("words", words, a);
  reply.AddMember("GameInfo", game, a);

  rapidjson::Value tips(rapidjson::kArrayType);
  for (int i = 0; i < 50; ++i) {
    rapidjson::Value tip(rapidjson::kObjectType);
    tip.AddMember("WordType", "n", a).AddMember("Word", text("WORD" + std::to_string(i)), a);
    tip.AddMember("Meaning", text("the meaning of tip number " + std::to_string(i)), a);
    tips.PushBack(tip, a);
  }
  rapidjson::Value tipList(rapidjson::kObjectType);
  tipList.AddMember("items", tips, a);
  reply.AddMember("TipList", tipList, a);

  rapidjson::Value versions(rapidjson::kObjectType);
  for (const char* key :
       {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
    versions.AddMember(rapidjson::StringRef(key), 3, a);
  }
  reply.AddMember("VersionInfo", versions, a);

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  reply.Accept(writer);
  // The returned string is a copy, made before the buffer that owns the characters is destroyed.
  return buffer.GetString();
}

// A scratch settings folder: the dispatcher caches into the store.
struct ScratchFolder {
  ScratchFolder() {
    // mkdtemp writes the final name into path itself, so path has to be a writable array. If it
    // fails, the environment stays as it was; otherwise the 1 replaces a value already set.
    if (mkdtemp(path)) setenv("TAVLO_DATA_DIR", path, 1);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  char path[32] = "/tmp/tavlo-bench-XXXXXX";
};

void BM_DispatchStartUpReply(benchmark::State& state) {
  // Static because the library may call this function several times with different iteration
  // counts: all calls share one folder, removed at exit.
  static ScratchFolder folder;
  const std::string reply = startUpReply();
  // Comes before the versions are stored, so that the reset cannot clear them.
  engine::resetProcessState();
  // The stored versions match: no catalogue fetch leaves the process.
  auto& settings = engine::SettingsStore::instance();
  for (const char* key :
       {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
    // The reply sends 3 for each of these keys, and INT_MAX is above that, so no stored version is
    // older than the one received. The list must name the same keys as VersionInfo in the reply.
    settings.setInt(key, INT_MAX);
  }
  for (auto _ : state) {
    QenNJResponseManager::ParseData(reply);
    benchmark::DoNotOptimize(QenJRUserInfo::getLastData());
  }
  // Releases what the dispatches left in the pool, after the loop so that this is not timed.
  engine::AutoreleasePool::current().drain();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
  state.counters["bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_DispatchStartUpReply);

void BM_BaselineBareParse(benchmark::State& state) {
  const std::string reply = startUpReply();
  for (auto _ : state) {
    // A new document per iteration, so setting up and freeing its memory is part of the measured
    // time.
    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    benchmark::DoNotOptimize(document.HasParseError());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_BaselineBareParse);

}  // namespace
