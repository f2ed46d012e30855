#include "app/HState.h"

#include "engine/ProcessReset.h"

namespace H {

bool isOnline = false;
bool isBackground = false;
bool newGameExist = true;
bool isWooden = false;
bool slowconnection = false;
bool saveFriends = false;
int activeScn = 0;
int lastLevel = 0;
int correctWord = 0;
int dublicateWord = 0;
int wrongWord = 0;
std::string networkErrorId;
std::string newNickString;
std::string wordInfo;
std::string wordMeaning;
engine::Size screenDimension;
int rewardGem = 0;
int rewardStars = 0;
std::string boughtAvatar;

void resetState() {
  isOnline = false;
  isBackground = false;
  newGameExist = true;
  isWooden = false;
  slowconnection = false;
  saveFriends = false;
  activeScn = 0;
  lastLevel = 0;
  correctWord = dublicateWord = wrongWord = 0;
  networkErrorId.clear();
  newNickString.clear();
  wordInfo.clear();
  wordMeaning.clear();
  screenDimension = {};
  rewardGem = 0;
  rewardStars = 0;
  boughtAvatar.clear();
}

namespace {
const bool registered = [] {
  engine::registerResetHook(resetState);
  return true;
}();
}  // namespace

}  // namespace H
