#pragma once

#include <memory>
#include <string>

#include "server/catalogue/Catalogue.h"
#include "server/catalogue/TrainingBoards.h"
#include "server/commands/CommandDispatcher.h"
#include "server/commands/Services.h"
#include "server/core/ActivityTracker.h"
#include "server/core/Clock.h"
#include "server/core/ServerSettings.h"
#include "server/game/BoardBook.h"
#include "server/game/LanguageWarmUp.h"
#include "server/game/MatchService.h"
#include "server/game/PracticeOpponents.h"
#include "server/http/CommandServer.h"
#include "server/storage/Storage.h"
#include "server/words/WordNet.h"

namespace server {

struct GameServerOptions {
  std::string dataFolder;    // holds the database file
  std::string assetsFolder;  // the catalogue files
  std::string wordNetFolder = "/usr/share/wordnet";
  int opponents = 0;  // practice players
  // Threads that make every language's board (and read its dictionary) at start; 0 for none.
  int warmUpThreads = 3;
  HttpOptions http;
  ServerSettings settings;

  static std::string defaultAssetsFolder();
  static std::string databaseFile(const std::string& dataFolder) {
    return dataFolder + "/tavlo-server.sqlite";
  }
};

// Process-wide, before any thread starts: at most a few malloc arenas (each of the many
// workers would otherwise get an arena of its own, each keeping the memory it freed), and
// large blocks always mapped on their own, so that freeing one gives it back to the system.
void limitMallocRetention();

// The whole game server: storage, catalogues, boards, players and the HTTP front.
class GameServer {
 public:
  // None, with the reason in error, when the data folder or a catalogue file is unusable.
  static std::unique_ptr<GameServer> create(const GameServerOptions& options, const Clock& clock,
                                            BoardSource& boardSource, std::string* error);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Starts serving; the bound port, or -1 with the reason in startError().
  int start();
  const std::string& startError() const;
  void stop();
  int port() const;

  Storage& storage() { return *storage_; }
  BoardBook& boards() { return *boards_; }
  // Null when the server was not started or prepares no languages.
  const LanguageWarmUp* warmUp() const { return warmUp_.get(); }
  const Catalogue& catalogue() const { return *catalogue_; }

 private:
  GameServer(const GameServerOptions& options, const Clock& clock);

  GameServerOptions options_;
  const Clock& clock_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Catalogue> catalogue_;
  std::unique_ptr<WordNet> wordNet_;
  ActivityTracker activity_;
  CachedCount registeredPlayers_;
  std::unique_ptr<PracticeOpponents> opponents_;
  std::unique_ptr<BoardBook> boards_;
  std::unique_ptr<MatchService> matches_;
  std::unique_ptr<TrainingBoards> training_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<CommandDispatcher> dispatcher_;
  std::unique_ptr<CommandServer> http_;
  std::unique_ptr<LanguageWarmUp> warmUp_;
};

}  // namespace server
