// The host's native callbacks: a rewarded advert has played to its end, or the player has
// rated the game. Both pay what the screen that asked for them left pending.
#include "app/HostBridge.h"
#include "economy/HAdReward.h"

extern "C" void giveAdGem() { H::AdReward(); }
extern "C" void giveRateGem() { H::AdReward(); }
