#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/TrainingBoards.h"
#include "core/ActivityTracker.h"
#include "core/Clock.h"
#include "core/ServerSettings.h"
#include "game/BoardBook.h"
#include "game/MatchService.h"
#include "storage/Storage.h"
#include "words/WordNet.h"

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
  CachedCount& registeredPlayers;
  const Clock& clock;
  const ServerSettings& settings;
};

}  // namespace server
