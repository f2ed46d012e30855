/*
 * Defines the shared flags with their start values, then ties each one to a process slot that
 * refers to it. Code elsewhere reads and writes the plain variables; the slots are there only for
 * the reset. A flag added here therefore needs both a definition and a slot, or it would keep its
 * value across a process reset.
 */
#include "app/HState.h"

#include "engine/ProcessSlot.h"

namespace H {

bool isOnline = false;
bool isBackground = false;
// Starts as true, so a reset has to bring back this start value and not simply clear the flag.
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

// Each flag goes back to its start value with the process reset.
namespace {
// The type argument is a reference, so the slot works on the variable itself and not on a copy.
// Objects in one source file are constructed in order of definition, which is why the slots stand
// below the strings they refer to.
engine::ProcessSlot<decltype(isOnline)&> isOnlineSlot(isOnline);
engine::ProcessSlot<decltype(isBackground)&> isBackgroundSlot(isBackground);
engine::ProcessSlot<decltype(newGameExist)&> newGameExistSlot(newGameExist);
engine::ProcessSlot<decltype(isWooden)&> isWoodenSlot(isWooden);
engine::ProcessSlot<decltype(slowconnection)&> slowconnectionSlot(slowconnection);
engine::ProcessSlot<decltype(saveFriends)&> saveFriendsSlot(saveFriends);
engine::ProcessSlot<decltype(activeScn)&> activeScnSlot(activeScn);
engine::ProcessSlot<decltype(lastLevel)&> lastLevelSlot(lastLevel);
engine::ProcessSlot<decltype(correctWord)&> correctWordSlot(correctWord);
engine::ProcessSlot<decltype(dublicateWord)&> dublicateWordSlot(dublicateWord);
engine::ProcessSlot<decltype(wrongWord)&> wrongWordSlot(wrongWord);
engine::ProcessSlot<decltype(networkErrorId)&> networkErrorIdSlot(networkErrorId);
engine::ProcessSlot<decltype(newNickString)&> newNickStringSlot(newNickString);
engine::ProcessSlot<decltype(wordInfo)&> wordInfoSlot(wordInfo);
engine::ProcessSlot<decltype(wordMeaning)&> wordMeaningSlot(wordMeaning);
engine::ProcessSlot<decltype(screenDimension)&> screenDimensionSlot(screenDimension);
engine::ProcessSlot<decltype(rewardGem)&> rewardGemSlot(rewardGem);
engine::ProcessSlot<decltype(rewardStars)&> rewardStarsSlot(rewardStars);
engine::ProcessSlot<decltype(boughtAvatar)&> boughtAvatarSlot(boughtAvatar);
}  // namespace

}  // namespace H
