#pragma once

#include <rapidjson/document.h>

#include <string>

#include "match/GameTypes.h"

// Builders of the request commands and their parameter blocks.
namespace J {

// What the result and submit commands report of a match.
struct MatchResult {
  double gameID = 0;
  float classicScore = 0;
  float rationalScore = 0;
  float idealistScore = 0;
  int survivalScore = 0;
  int XP = 0;  // match experience plus bonus experience
  gameType gameMode = gameType::Classic;
  int gemUsed = 0;
  std::string longestWord;
};

// The match in play, as the game manager holds it.
MatchResult currentMatchResult();

// Appends {"function": name} to the root's "commands" (created when absent) and returns it.
rapidjson::Value& CJ(rapidjson::Document& doc, const std::string& name);
// Gives the last command an empty "parameters" object and returns it.
rapidjson::Value& AddParameter(rapidjson::Document& doc);

// "ResultList" (with "light") and "SubmitGame" (without) of the current match.
void AddResultParameters(rapidjson::Document& doc);
void AddSubmitParameters(rapidjson::Document& doc);
// The result block of `match`, with "light" when `withLight`.
void writeResultBlock(rapidjson::Value& parameters, rapidjson::Document& doc, const MatchResult& match,
                      bool withLight);
// "FriendSave": the friend ids of the current user info as one JSON text.
void AddFriendParameter(rapidjson::Document& doc);
void AddScoreCardParameters(rapidjson::Document& doc);
void AddWordParameters(rapidjson::Document& doc);
void AddAvatarParameters(rapidjson::Document& doc);

}  // namespace J
