#include "game/MatchService.h"

#include <algorithm>

#include "core/WindowSchedule.h"

namespace server {

MatchService::MatchService(Storage& storage, BoardBook& boards, rules::XPAllowance allowance)
    : storage_(storage), boards_(boards), allowance_(allowance) {}

SubmitVerdict MatchService::submit(const std::string& language, const std::string& udid, const ResultBlock& r,
                                   double now, bool practice) {
  if (!practice && !windows::acceptsSubmissions(r.gameId, now)) return SubmitVerdict::Closed;
  auto board = boards_.existingBoard(language, r.gameId);
  if (!board) return SubmitVerdict::UnknownGame;
  // Korean longest words arrive composed into syllables, not in board letters.
  if (rules::implausibility(r, *board, allowance_, language != "KO")) return SubmitVerdict::Rejected;
  if (!practice && storage_.findSubmission(language, r.gameId, udid)) return SubmitVerdict::Duplicate;

  Periods periods = Periods::at(now);
  auto player = storage_.findPlayer(udid, periods);
  if (!player) return SubmitVerdict::Failed;

  Submission s;
  s.language = language;
  s.gameId = r.gameId;
  s.udid = udid;
  s.mode = static_cast<int>(r.gameMode);
  s.classicScore = r.classicScore;
  s.rationalScore = r.rationalScore;
  s.idealistScore = r.idealistScore;
  s.survivalScore = static_cast<int>(r.survivalScore);
  s.xp = static_cast<int>(r.xp);
  s.gemUsed = static_cast<int>(r.gemUsed);
  s.cds = r.cds;
  s.longestWord = r.longestWord;
  s.ssid = r.ssid;
  s.rankScore = rules::rankScore(s.mode, s.classicScore, s.rationalScore, s.idealistScore, s.survivalScore);

  SubmissionEffects effects;
  effects.xpGain = s.xp;
  int64_t others = storage_.submissionCount(language, s.gameId, s.mode);
  if (others > 0) {
    int64_t above = storage_.submissionsAbove(language, s.gameId, s.mode, s.rankScore);
    double average =
        storage_.averageRatingOfOthers(language, s.gameId, s.mode, udid).value_or(player->rating);
    effects.ratingChange = rules::ratingChange(player->rating, average, others, above);
  }
  switch (storage_.recordSubmission(s, effects, periods)) {
    case SubmitOutcome::Accepted:
      return SubmitVerdict::Accepted;
    case SubmitOutcome::Duplicate:
      return SubmitVerdict::Duplicate;
    case SubmitOutcome::Failed:
      break;
  }
  return SubmitVerdict::Failed;
}

GameStanding MatchService::standing(const std::string& language, const std::string& udid,
                                    const std::vector<std::string>& friends, const ResultBlock& r,
                                    double now) {
  GameStanding standing;
  Periods periods = Periods::at(now);
  auto own = storage_.findSubmission(language, r.gameId, udid);
  int mode = own ? own->mode : static_cast<int>(r.gameMode);
  double score =
      own ? own->rankScore
          : rules::rankScore(mode, r.classicScore, r.rationalScore, r.idealistScore, r.survivalScore);
  standing.totalPlayers = storage_.submissionCount(language, r.gameId, mode) + (own ? 0 : 1);
  standing.rank = storage_.submissionsAbove(language, r.gameId, mode, score);
  standing.top = storage_.topOfGame(language, r.gameId, mode, kListLength, periods);
  std::string ssid = own ? own->ssid : r.ssid;
  if (!ssid.empty())
    standing.sameNetwork = storage_.sameNetworkOfGame(language, r.gameId, mode, ssid, kListLength, periods);
  std::vector<std::string> circle = friends;
  circle.push_back(udid);
  standing.friends = storage_.playersOfGame(language, r.gameId, mode, circle, periods);
  if (standing.sameNetwork.empty() && own)
    standing.sameNetwork = storage_.playersOfGame(language, r.gameId, mode, {udid}, periods);

  if (own) {
    if (own->settled) {
      standing.awards = {own->gemEarned, own->starEarned, 0};
    } else if (windows::resultsFinal(r.gameId, now)) {
      auto fixed =
          storage_.settle(language, r.gameId, udid, rules::awards(standing.rank, standing.totalPlayers));
      if (fixed) standing.awards = *fixed;
    }
  }
  return standing;
}

}  // namespace server
