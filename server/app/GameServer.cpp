/*
 * Builds the server's parts in dependency order and takes them down again. create() opens the
 * storage and loads the catalogue first, since the boards, matches, services and dispatcher are
 * built on them, and makes the HTTP front last. A failed step returns null and drops whatever was
 * built so far. The clock is held by reference, so it must outlive the server.
 */
#include "server/app/GameServer.h"

#include <malloc.h>

#include <filesystem>

#include "server/core/Languages.h"
#include "server/core/WindowSchedule.h"
#include "server/storage/SqliteStorage.h"

namespace server {

void limitMallocRetention() {
  mallopt(M_ARENA_MAX, 8);
  // A fixed threshold: glibc would otherwise raise it to the size of each large block freed,
  // so that the next result-list snapshots (megabytes each) come from the heap, which keeps
  // them once freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

std::string GameServerOptions::defaultAssetsFolder() {
  return std::string(TAVLO_SOURCE_DIR) + "/assets/server";
}

GameServer::GameServer(const GameServerOptions& options, const Clock& clock)
    : options_(options), clock_(clock) {}

std::unique_ptr<GameServer> GameServer::create(const GameServerOptions& options, const Clock& clock,
                                               BoardSource& boardSource, std::string* error) {
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<GameServer> s(new GameServer(options, clock));
  std::error_code made;
  // The outcome in made is not looked at: a folder that cannot be made shows up as a database that
  // does not open.
  std::filesystem::create_directories(options.dataFolder, made);
  s->storage_ = SqliteStorage::open(GameServerOptions::databaseFile(options.dataFolder));
  if (!s->storage_) {
    if (error) *error = "cannot open the database in " + options.dataFolder;
    return nullptr;
  }
  auto catalogue = Catalogue::load(options.assetsFolder, error);
  if (!catalogue) return nullptr;
  s->catalogue_ = std::make_unique<Catalogue>(std::move(*catalogue));
  s->wordNet_ = std::make_unique<WordNet>(options.wordNetFolder);
  s->opponents_ = std::make_unique<PracticeOpponents>(*s->storage_, options.opponents);
  if (!s->opponents_->enrol(clock.nowSeconds())) {
    if (error) *error = "cannot enrol the practice players";
    return nullptr;
  }
  GameServer* self = s.get();
  // Boards and matches need each other: the match service takes the book, and this callback uses
  // the match service. It reaches matches_ through self when called, so it must not run before
  // matches_ is set below.
  s->boards_ = std::make_unique<BoardBook>(*s->storage_, boardSource, [self](const PreparedBoard& board) {
    self->opponents_->play(board, *self->matches_, self->clock_.nowSeconds());
  });
  s->matches_ = std::make_unique<MatchService>(*s->storage_, *s->boards_, s->catalogue_->xpAllowance());
  s->training_ = std::make_unique<TrainingBoards>(*s->catalogue_, boardSource);
  // Settings come from the server's own copy, as the caller's options may be gone by the time
  // commands run.
  s->services_.reset(new Services{*s->storage_, *s->catalogue_, *s->boards_, *s->matches_, *s->training_,
                                  *s->wordNet_, s->activity_, s->registeredPlayers_, clock,
                                  s->options_.settings});
  s->dispatcher_ = std::make_unique<CommandDispatcher>(*s->services_);
  s->http_ = std::make_unique<CommandServer>(*s->dispatcher_, options.http);
  return s;
}

GameServer::~GameServer() {
  // The front, the languages' preparation and the board maker's thread go first: they use
  // everything else.
  http_.reset();
  warmUp_.reset();
  // Left to member order, boards_ would go after matches_ and opponents_, which its callback uses.
  boards_.reset();
}

int GameServer::start() {
  int port = http_->start();
  // Warm-up waits for a bound port, and a second start() keeps the first one's.
  if (port > 0 && options_.warmUpThreads > 0 && !warmUp_)
    warmUp_ = std::make_unique<LanguageWarmUp>(
        *boards_, languages::all(), windows::forGameInfo(clock_.nowSeconds()), options_.warmUpThreads);
  return port;
}
const std::string& GameServer::startError() const { return http_->error(); }
void GameServer::stop() { http_->stop(); }
int GameServer::port() const { return http_->port(); }

}  // namespace server
