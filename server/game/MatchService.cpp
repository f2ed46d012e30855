/*
 * Checks and records match results, and works out a player's place in a game. A submission passes
 * the window, board, plausibility and duplicate checks before its rating change is computed;
 * storage then records it, and only an accepted one is added to the in-memory fields. A standing
 * is read from a snapshot of those fields, with storage asked when the player is not in it. Once
 * results are final, the standing also fixes the player's awards through storage.
 */
#include "server/game/MatchService.h"

#include <algorithm>

#include "server/core/WindowSchedule.h"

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
  // This spares the remaining work for a repeated result, but two calls at once can both pass. The
  // outcome of recordSubmission decides, also for practice results, which skip this lookup.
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
  // Taken before the result is recorded, so that the player is not counted among his own
  // opponents.
  GameFields::Standing field = fields_.standing(language, s.gameId, s.mode, s.rankScore);
  if (field.players > 0)
    effects.ratingChange = rules::ratingChange(player->rating, field.averageRating.value_or(player->rating),
                                               field.players, field.above);
  switch (storage_.recordSubmission(s, effects, periods)) {
    case SubmitOutcome::Accepted:
      // Only an accepted result is added, or its score would count twice. The rating passed is the
      // one from before this match's change.
      fields_.add(language, s.gameId, s.mode, s.rankScore, player->rating, udid);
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
  // The player's own result is normally in the ranking of the mode his block names; storage
  // is asked only when it is not (no result yet, or one of another mode).
  int mode = static_cast<int>(r.gameMode);
  // Once results are final, ranks fix awards: they are taken from a current snapshot.
  const bool final = windows::resultsFinal(r.gameId, now);
  // Passing the player as asker makes the call wait when his newly added result is missing from
  // the last snapshot.
  auto snapshot = fields_.snapshot(language, r.gameId, mode, periods, udid, final);
  std::optional<Submission> own;
  if (auto self = snapshot->byPlayer.find(udid); self != snapshot->byPlayer.end()) {
    own = snapshot->entries[self->second].submission;
  } else {
    own = storage_.findSubmission(language, r.gameId, udid);
    if (own && own->mode != mode) {
      mode = own->mode;
      // Fetched again for the recorded mode, because the rank and all positions below must refer
      // to one and the same snapshot.
      snapshot = fields_.snapshot(language, r.gameId, mode, periods, udid, final);
    }
  }
  // Without a recorded result the block's own scores give the rank he would have.
  double score =
      own ? own->rankScore
          : rules::rankScore(mode, r.classicScore, r.rationalScore, r.idealistScore, r.survivalScore);
  // The search needs the entries in descending order of rank score. Among 50, 40, 40, 30 both
  // results of 40 get rank 1 and the 30 gets rank 3.
  const auto& entries = snapshot->entries;
  // Results of equal score share their rank.
  standing.rank =
      std::lower_bound(entries.begin(), entries.end(), score,
                       [](const RankedEntry& e, double s) { return e.submission.rankScore > s; }) -
      entries.begin();
  // A player without a recorded result is counted on top: nine entries make ten players.
  standing.totalPlayers = static_cast<int64_t>(entries.size()) + (own ? 0 : 1);
  std::string ssid = own ? own->ssid : r.ssid;
  if (auto network = snapshot->byNetwork.find(ssid); !ssid.empty() && network != snapshot->byNetwork.end())
    standing.sameNetwork.assign(
        network->second.begin(),
        network->second.begin() +
            static_cast<std::ptrdiff_t>(std::min(network->second.size(), static_cast<size_t>(kListLength))));
  std::vector<size_t>& circle = standing.friends;
  for (const auto& id : friends)
    if (auto found = snapshot->byPlayer.find(id); found != snapshot->byPlayer.end())
      circle.push_back(found->second);
  if (auto self = snapshot->byPlayer.find(udid); self != snapshot->byPlayer.end()) {
    circle.push_back(self->second);
    if (standing.sameNetwork.empty()) standing.sameNetwork.push_back(self->second);
  }
  // Positions are in rank order, so sorting them puts the best first. Removing duplicates covers a
  // friend named twice and a player who is in his own list of friends.
  std::sort(circle.begin(), circle.end());
  circle.erase(std::unique(circle.begin(), circle.end()), circle.end());
  // Moved only now, since the lookups above still use it. The entries reference stays valid
  // because the standing keeps the snapshot alive.
  standing.snapshot = std::move(snapshot);

  if (own) {
    // A snapshot may be older than the settlement; what was fixed since is remembered here.
    if (own->settled) {
      // Awards already in the record come first, then those remembered in memory; storage is asked
      // to settle only when neither has them and results are final. Before that the awards keep
      // their defaults.
      standing.awards = {own->gemEarned, own->starEarned, 0};
    } else if (auto fixed = fields_.settled(language, r.gameId, mode, udid)) {
      standing.awards = *fixed;
    } else if (final) {
      auto settled =
          storage_.settle(language, r.gameId, udid, rules::awards(standing.rank, standing.totalPlayers));
      standing.credited = true;
      if (settled) {
        standing.awards = {settled->gemEarned, settled->starEarned, 0};
        // Remembered only when storage returned a settlement; after a failure the next request for
        // the standing tries again.
        fields_.rememberSettled(language, r.gameId, mode, udid, standing.awards);
      }
    }
  }
  return standing;
}

}  // namespace server
