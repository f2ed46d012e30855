#pragma once

#include <string>

#include "engine/Geometry.h"

// Process-wide flags of the helper namespace H that several subsystems read and write.
// All live on the main thread; the process reset puts every one back to its start value.
namespace H {

extern bool isOnline;        // the last request reached the server
extern bool isBackground;    // the application is in the background
extern bool newGameExist;    // a next game can be played (cleared by an unparseable reply)
extern bool isWooden;        // the wooden header style of the previous screen
extern bool slowconnection;  // the last exchange was slow
extern bool saveFriends;     // the friend list changed since the result screen was entered
extern int activeScn;        // number of the active screen controller (0 before any)
extern int lastLevel;        // the level recorded when the result was submitted
extern int correctWord;      // word-check counters of the current match
extern int dublicateWord;
extern int wrongWord;
extern std::string networkErrorId;    // shown by the network failure pop-up
extern std::string newNickString;     // the nick being typed / sent
extern std::string wordInfo;          // the word the player asked about
extern std::string wordMeaning;       // its meaning as the server sent it
extern engine::Size screenDimension;  // the drawing surface's frame size, read at launch

// The pending reward of a rewarded advert (0: none), paid by H::AdReward.
extern int rewardGem;
extern int rewardStars;
// Item name of the avatar bought last.
extern std::string boughtAvatar;

}  // namespace H
