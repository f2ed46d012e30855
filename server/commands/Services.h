/*
 * Bundles references to the long-lived parts of the server, so handing it to a command copies none
 * of them; each must outlive the bundle.
 */
#pragma once

#include "server/catalogue/Catalogue.h"
#include "server/catalogue/TrainingBoards.h"
#include "server/core/ActivityTracker.h"
#include "server/core/Clock.h"
#include "server/core/ServerSettings.h"
#include "server/game/BoardBook.h"
#include "server/game/MatchService.h"
#include "server/storage/Storage.h"
#include "server/words/WordNet.h"

namespace server {

// Everything a command may use, owned by the game server.
struct Services {
  Storage& storage;
  const Catalogue& catalogue;
  BoardBook& boards;
  MatchService& matches;
  TrainingBoards& training;
  WordNet& wordNet;
  ActivityTracker& activity;
  // ServerInfo passes its own counting function to get, which calls it only when the kept number
  // has expired.
  CachedCount& registeredPlayers;
  const Clock& clock;
  const ServerSettings& settings;
};

}  // namespace server
