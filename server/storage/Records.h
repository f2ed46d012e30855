#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// A player as stored. Period XP values are already those of the current day, week and month
// (zero when the stored period is an older one).
struct PlayerRecord {
  std::string udid;
  std::string nick;
  std::string gcid;
  std::string nudid;
  std::string agent;
  std::string version;
  std::string registered;  // "YYYY-MM-DD HH:MM:SS" UTC
  bool simulated = false;
  double xp = 0;
  double dailyXP = 0;
  double weeklyXP = 0;
  double monthlyXP = 0;
  double rating = 0;
  int64_t gems = 0;
  int64_t stars = 0;
  int avatar = 0;
  int awardLevel = 1;
  int cup = 0;
  int userStatus = 0;
  int64_t gamesPlayed = 0;
  int64_t singleGamesPlayed = 0;
  std::string inventory = "{}";  // JSON object text
  std::string scoreCard = "{}";  // JSON object text
  std::vector<std::string> friends;
  std::string longestWord;
  // What the player was given once or per day, so that it is not given again.
  bool rateRewarded = false;
  bool freeNickChangeGiven = false;
  int64_t advertDay = 0;  // the day (Periods::day) of the adverts counted
  int advertsThatDay = 0;
  int64_t matchEndClaimed = -1;  // the last game whose end-of-match change was taken
  // The window of the last training match reported, and the gems it used.
  int64_t trainingWindow = -1;
  int trainingGemUsed = 0;
};

// What a new player starts with.
struct NewPlayer {
  std::string udid;
  std::string nick;
  std::string gcid;
  std::string nudid;
  std::string agent;
  std::string version;
  std::string registered;
  bool simulated = false;
  double rating = 0;
  int64_t gems = 0;
  int64_t stars = 0;
  std::string inventory = "{}";
};

// One accepted match result.
struct Submission {
  std::string language;
  int64_t gameId = 0;
  std::string udid;
  int mode = 1;
  double classicScore = 0;
  double rationalScore = 0;
  double idealistScore = 95000;
  int survivalScore = 0;
  int xp = 0;
  int gemUsed = 0;
  std::string cds;
  std::string longestWord;
  std::string ssid;
  double rankScore = 0;  // higher ranks first within the game and mode
  // Filled by storage.
  int64_t sequence = 0;
  bool settled = false;
  int gemEarned = 0;
  int starEarned = 0;
};

// What a ranking list shows of a player: result lists hold one for every player of a game.
struct ListedPlayer {
  std::string udid;
  std::string nick;
  std::string version;
  std::string longestWord;
  double xp = 0;
  double dailyXP = 0;
  double weeklyXP = 0;
  double monthlyXP = 0;
  double rating = 0;
  int avatar = 0;
  int cup = 0;

  static ListedPlayer of(const PlayerRecord& p) {
    return {p.udid,     p.nick,      p.version, p.longestWord, p.xp, p.dailyXP,
            p.weeklyXP, p.monthlyXP, p.rating,  p.avatar,      p.cup};
  }
};

// A submission with the player who made it, as ranking lists show it.
struct RankedEntry {
  Submission submission;
  ListedPlayer player;
};

// The XP and rating effects of an accepted submission.
struct SubmissionEffects {
  int xpGain = 0;
  double ratingChange = 0;
};

enum class SubmitOutcome { Accepted, Duplicate, Failed };

// Rank awards of a finished game.
struct Settlement {
  int gemEarned = 0;
  int starEarned = 0;
  int cupGain = 0;
};

enum class NickOutcome { Saved, InUse, Failed };

// A currency change the server has accepted, with what else it changes. Each condition is
// checked again by storage against the stored record in the same transaction, so that two
// requests racing cannot both be paid for one thing.
struct ValuableChange {
  int64_t gemChange = 0;
  int64_t starChange = 0;
  int awardLevel = -1;  // >= 0: the level-up award this change pays; must be above the stored one
  // With an award: the stored award level the amount was worked out from; a change made from
  // an older level is refused, so two awards racing cannot both pay the same levels.
  int expectedAwardLevel = -1;
  // An inventory counter the change sets, from the value the price was worked out from (a
  // missing counter counts as counterDefault). Empty: the inventory stays as it is.
  std::string counter;
  double counterFrom = 0;
  double counterTo = 0;
  double counterDefault = 0;
  // Given once per player.
  bool rateReward = false;
  bool freeNickChange = false;
  // An advert reward of that day, at most advertsPerDay of them.
  int64_t advertDay = -1;
  int advertsPerDay = 0;
  // The end-of-match change of that game, taken once.
  int64_t matchEndGame = -1;
};

enum class ValuableOutcome {
  Applied,
  Overdraft,
  AlreadyAwarded,
  AlreadyGiven,
  Changed,
  UnknownPlayer,
  Failed
};

struct ValuableResult {
  ValuableOutcome outcome = ValuableOutcome::Failed;
  int64_t gems = 0;
  int64_t stars = 0;
};

// A stored board of one window.
struct StoredBoard {
  std::string letters;
  std::string wordsJson;  // the compact JSON array of word objects
};

enum class RankingKind { Rating, XP, DailyXP, WeeklyXP, MonthlyXP };

}  // namespace server
