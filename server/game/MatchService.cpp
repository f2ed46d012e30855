#include "game/MatchService.h"

#include <algorithm>

#include "core/WindowSchedule.h"

namespace server {

MatchService::MatchService(Storage& storage, BoardBook& boards, rules::XPAllowance allowance)
    : storage_(storage), boards_(boards), allowance_(allowance), fields_(storage) {}

SubmitVerdict MatchService::submit(const std::string& language, const std::string& udid, const ResultBlock& r,
                                   double now, bool practice, const PlayerRecord* known) {
  if (!practice && !windows::acceptsSubmissions(r.gameId, now)) return SubmitVerdict::Closed;
  auto board = boards_.existingBoard(language, r.gameId);
  if (!board) return SubmitVerdict::UnknownGame;
  // Korean longest words arrive composed into syllables, not in board letters.
  if (rules::implausibility(r, *board, allowance_, language != "KO")) return SubmitVerdict::Rejected;
  if (!practice && storage_.findSubmission(language, r.gameId, udid)) return SubmitVerdict::Duplicate;

  Periods periods = Periods::at(now);
  std::optional<PlayerRecord> read;
  if (!known) read = storage_.findPlayer(udid, periods);
  const PlayerRecord* player = known ? known : (read ? &*read : nullptr);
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
  GameFields::Standing field = fields_.standing(language, s.gameId, s.mode, s.rankScore);
  if (field.players > 0)
    effects.ratingChange = rules::ratingChange(player->rating, field.averageRating.value_or(player->rating),
                                               field.players, field.above);
  switch (storage_.recordSubmission(s, effects, periods)) {
    case SubmitOutcome::Accepted:
      fields_.add(language, s.gameId, s.mode, s.rankScore, player->rating);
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
  auto snapshot = fields_.snapshot(language, r.gameId, mode, periods);
  const auto& entries = snapshot->entries;
  // Results of equal score share their rank.
  standing.rank =
      std::lower_bound(entries.begin(), entries.end(), score,
                       [](const RankedEntry& e, double s) { return e.submission.rankScore > s; }) -
      entries.begin();
  standing.totalPlayers = static_cast<int64_t>(entries.size()) + (own ? 0 : 1);
  size_t top = std::min(entries.size(), static_cast<size_t>(kListLength));
  standing.top.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(top));
  std::string ssid = own ? own->ssid : r.ssid;
  for (const auto& entry : entries) {
    if (ssid.empty() || standing.sameNetwork.size() >= static_cast<size_t>(kListLength)) break;
    if (entry.submission.ssid == ssid) standing.sameNetwork.push_back(entry);
  }
  std::vector<size_t> circle;
  for (const auto& id : friends)
    if (auto found = snapshot->byPlayer.find(id); found != snapshot->byPlayer.end())
      circle.push_back(found->second);
  if (auto self = snapshot->byPlayer.find(udid); self != snapshot->byPlayer.end()) {
    circle.push_back(self->second);
    if (standing.sameNetwork.empty()) standing.sameNetwork.push_back(entries[self->second]);
  }
  std::sort(circle.begin(), circle.end());
  circle.erase(std::unique(circle.begin(), circle.end()), circle.end());
  for (size_t index : circle) standing.friends.push_back(entries[index]);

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
