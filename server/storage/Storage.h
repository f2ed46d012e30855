#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/core/Periods.h"
#include "server/storage/Records.h"

namespace server {

// Everything the server keeps. Every write has been made durable when its call returns, so a
// restart loses nothing that was acknowledged to a client. Implementations are safe to call
// from many threads at once.
class Storage {
 public:
  virtual ~Storage() = default;

  // Players.
  virtual std::optional<PlayerRecord> findPlayer(const std::string& udid, const Periods& now) = 0;
  virtual std::vector<PlayerRecord> findPlayers(const std::vector<std::string>& udids,
                                                const Periods& now) = 0;
  // Creates the player unless one with that udid exists; false on a storage failure.
  virtual bool createPlayer(const NewPlayer& player) = 0;
  virtual bool nickTaken(const std::string& nickKey, const std::string& exceptUdid) = 0;
  virtual bool updateIdentity(const std::string& udid, const std::string& gcid, const std::string& nudid,
                              const std::string& agent, const std::string& version) = 0;
  virtual NickOutcome saveNick(const std::string& udid, const std::string& nick,
                               const std::string& nickKey) = 0;
  virtual bool saveAvatar(const std::string& udid, int avatar) = 0;
  virtual bool saveFriends(const std::string& udid, const std::vector<std::string>& friends) = 0;
  virtual bool saveScoreCard(const std::string& udid, const std::string& scoreCardJson) = 0;
  virtual ValuableResult applyValuables(const std::string& udid, const ValuableChange& change) = 0;
  // Lowers the rating by amount (not below 0); the new rating, none for an unknown player.
  virtual std::optional<double> lowerRating(const std::string& udid, double amount) = 0;
  virtual int64_t playerCount() = 0;
  // Notes a training match of the window (one per window) so that its end-of-match change can
  // be paid; false when one was noted for the window already or storage failed.
  virtual bool recordTraining(const std::string& udid, int64_t window, int gemUsed) = 0;

  // Match results.
  virtual SubmitOutcome recordSubmission(const Submission& submission, const SubmissionEffects& effects,
                                         const Periods& now) = 0;
  virtual std::optional<Submission> findSubmission(const std::string& language, int64_t gameId,
                                                   const std::string& udid) = 0;
  // Rank scores of every result of a game and mode (any order), with the sum of the ratings
  // their players had when they submitted.
  virtual std::vector<double> rankScores(const std::string& language, int64_t gameId, int mode,
                                         double* ratingSum) = 0;
  // Every result of a game and mode, best first, with what a result list shows of its player.
  virtual std::vector<RankedEntry> allOfGame(const std::string& language, int64_t gameId, int mode,
                                             const Periods& now) = 0;
  // Fixes the rank awards of a submission once and credits them; returns the fixed awards
  // (those of the first call when it was settled before).
  virtual std::optional<Settlement> settle(const std::string& language, int64_t gameId,
                                           const std::string& udid, const Settlement& awards) = 0;

  // High-score tables.
  virtual std::vector<PlayerRecord> topPlayers(RankingKind kind, int limit, const Periods& now) = 0;
  // Players with a strictly greater value.
  virtual int64_t playersAbove(RankingKind kind, double value, const Periods& now) = 0;

  // Boards, one per language and window, made once.
  virtual std::optional<StoredBoard> findBoard(const std::string& language, int64_t window) = 0;
  // Stores the board unless one is stored already; true when this call stored it.
  virtual bool storeBoard(const std::string& language, int64_t window, const StoredBoard& board) = 0;
};

}  // namespace server
