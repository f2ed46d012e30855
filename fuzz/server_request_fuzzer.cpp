// Feeds arbitrary request bodies to the game server's command dispatch, in process and over
// a SQLite store in a scratch folder: no input may crash it, leak or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "server/catalogue/Catalogue.h"
#include "server/catalogue/TrainingBoards.h"
#include "server/commands/CommandDispatcher.h"
#include "server/commands/Services.h"
#include "server/core/ActivityTracker.h"
#include "server/core/Clock.h"
#include "server/game/BoardBook.h"
#include "server/game/MatchService.h"
#include "server/storage/SqliteStorage.h"
#include "server/words/WordNet.h"

namespace {

// One fixed English board: the board maker's dictionaries would only slow every input.
class OneBoard : public server::BoardSource {
 public:
  std::optional<server::Board> make(const std::string& language, uint64_t) override {
    if (language != "EN") return std::nullopt;
    server::Board board;
    board.letters = "CATSDOGEARBIRDFH";
    board.words = {{"CAT", 1, 0, 1, 1.0, ""}, {"DOG", 1, 0, 1, 1.0, ""}, {"BIRD", 1, 0, 2, 2.0, "it flies"}};
    return board;
  }
};

// The server's parts as the game server puts them together, without its HTTP front.
struct Server {
  server::ManualClock clock{120.0 * 15000000 + 10};
  OneBoard boards;
  server::ServerSettings settings;
  std::unique_ptr<server::Storage> storage;
  std::unique_ptr<server::Catalogue> catalogue;
  std::unique_ptr<server::WordNet> wordNet;
  server::ActivityTracker activity;
  server::CachedCount registeredPlayers;
  std::unique_ptr<server::BoardBook> book;
  std::unique_ptr<server::MatchService> matches;
  std::unique_ptr<server::TrainingBoards> training;
  std::unique_ptr<server::Services> services;
  std::unique_ptr<server::CommandDispatcher> dispatcher;

  Server() {
    storage = server::SqliteStorage::open(fuzzFolder() + "/server.sqlite");
    std::string error;
    auto loaded = server::Catalogue::load(std::string(TAVLO_SOURCE_DIR) + "/assets/server", &error);
    if (!storage || !loaded) std::abort();
    catalogue = std::make_unique<server::Catalogue>(std::move(*loaded));
    wordNet = std::make_unique<server::WordNet>("/usr/share/wordnet");
    book = std::make_unique<server::BoardBook>(*storage, boards, [](const server::PreparedBoard&) {});
    matches = std::make_unique<server::MatchService>(*storage, *book, catalogue->xpAllowance());
    training = std::make_unique<server::TrainingBoards>(*catalogue, boards);
    services.reset(new server::Services{*storage, *catalogue, *book, *matches, *training, *wordNet, activity,
                                        registeredPlayers, clock, settings});
    dispatcher = std::make_unique<server::CommandDispatcher>(*services);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Server* server = new Server();
  // A few seconds on per input, so windows end and results are ranked now and then.
  server->clock.advance(3);
  server->dispatcher->handle("EN.localhost", std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
