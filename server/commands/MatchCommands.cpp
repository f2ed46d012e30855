// "GameInfo", "SubmitGame", "ResultList", "HighScoreList", "PunishUser".
#include "server/commands/Commands.h"
#include "server/commands/PlayerJson.h"
#include "server/commands/Render.h"
#include "server/core/WindowSchedule.h"
#include "server/game/MatchRules.h"

namespace server {

namespace {

// This error sits inside the command's own member; the HTTP status stays 200 and the other
// commands of the request still answer.
std::string errorReply(const char* message) {
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "error");
    json::write(w, message);
    w.EndObject();
  });
}

std::string gameInfo(Services& s, RequestContext& r, const rapidjson::Value*) {
  int64_t window = windows::forGameInfo(r.now);
  auto board = s.boards.boardFor(r.language, window);
  if (!board) return errorReply("no board for this language");
  // Reached only when the current board exists, so a language that cannot give one is not asked
  // for the next window as well.
  s.boards.prepareAhead(r.language, window + 1);
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "nextGame");
    w.Int64(static_cast<int64_t>(windows::endOf(window)));
    json::key(w, "gameID");
    w.Int64(window);
    json::key(w, "board");
    json::write(w, board->board.letters);
    json::key(w, "words");
    // RawValue copies the text without checking it, so wordsJson must already be a complete JSON
    // array.
    w.RawValue(board->wordsJson.c_str(), board->wordsJson.size(), rapidjson::kArrayType);
    w.EndObject();
  });
}

const char* verdictText(SubmitVerdict verdict) {
  // There is no default case, so a compiler that warns about unhandled enum values can point here
  // when a verdict is added. Failed leaves the switch and shares the last return.
  switch (verdict) {
    case SubmitVerdict::Accepted:
      return "OK";
    case SubmitVerdict::Duplicate:
      return "duplicate";
    case SubmitVerdict::Rejected:
      return "rejected";
    case SubmitVerdict::UnknownGame:
      return "unknown game";
    case SubmitVerdict::Closed:
      return "closed";
    case SubmitVerdict::Failed:
      break;
  }
  return "error";
}

// A training match (game id 0) is not ranked; it is noted, once per window, so that the
// stars it earned can be paid at its end.
const char* submitTraining(Services& s, RequestContext& r, const ResultBlock& block) {
  constexpr int64_t kGemsLimit = 1000000;
  // The two bounds also keep the cast to int below from losing anything.
  if (block.gemUsed < 0 || block.gemUsed > kGemsLimit) return "rejected";
  // The window comes from the server's time, not from the client's block. A false result from
  // storage is reported as "too soon".
  return s.storage.recordTraining(r.identity.udid, windows::indexAt(r.now), static_cast<int>(block.gemUsed))
             ? "OK"
             : "too soon";
}

std::string submitGame(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto block = ResultBlock::read(parameters);
  // An unreadable block is settled first, since the other branches dereference it. Game id 0 then
  // goes to training, and other ids to the ranked path.
  const char* result =
      !block ? "invalid"
      : block->gameId == 0
          ? submitTraining(s, r, *block)
          : verdictText(s.matches.submit(r.language, r.identity.udid, *block, r.now, false, r.player()));
  // Called whatever the result, because either path may have written to the player's record.
  r.playerChanged();
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "submitResult");
    json::write(w, result);
    w.EndObject();
  });
}

// The positions are indexes into this snapshot's entries and are not checked, so they must come
// from the standing that holds the same snapshot.
void writeEntries(JsonWriter& w, const GameFields::Snapshot& snapshot, const std::vector<size_t>& positions) {
  w.StartArray();
  for (size_t i : positions) writeListPlayer(w, snapshot.entries[i].player, &snapshot.entries[i].submission);
  w.EndArray();
}

// The top of a game's ranking: the same text for everyone who asks, made once per snapshot.
const std::string& topOf(const GameFields::Snapshot& snapshot, size_t count) {
  // The text is kept with the snapshot, but the count is not passed as a key. Callers must
  // therefore agree on one count; resultList() uses MatchService::kListLength.
  return snapshot.top([count](const GameFields::Snapshot& s) {
    return render([&](JsonWriter& w) {
      w.StartArray();
      for (size_t i = 0; i < count && i < s.entries.size(); ++i)
        writeListPlayer(w, s.entries[i].player, &s.entries[i].submission);
      w.EndArray();
    });
  });
}

std::string resultList(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto block = ResultBlock::read(parameters);
  if (!block) return errorReply("invalid result");
  const PlayerRecord* before = r.player();
  // A sender whose record cannot be read gets an empty friend list here, not an error.
  std::vector<std::string> friends = before ? before->friends : std::vector<std::string>{};
  GameStanding standing = s.matches.standing(r.language, r.identity.udid, friends, *block, r.now);
  // Asking for the standing can credit the match. The record is then marked as changed before
  // r.player() is called again, so that "myStats" is not built from the record read earlier.
  if (standing.credited) r.playerChanged();
  const PlayerRecord* player = r.player();
  // This reference and top point into what standing.snapshot holds, so standing must live until
  // the reply is rendered.
  const GameFields::Snapshot& snapshot = *standing.snapshot;
  const std::string& top = topOf(snapshot, MatchService::kListLength);
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "results");
    w.RawValue(top.c_str(), top.size(), rapidjson::kArrayType);
    json::key(w, "ssidfriends");
    writeEntries(w, snapshot, standing.sameNetwork);
    json::key(w, "friends");
    writeEntries(w, snapshot, standing.friends);
    json::key(w, "stats");
    w.StartObject();
    json::key(w, "totalPlayers");
    w.Int64(standing.totalPlayers);
    w.EndObject();
    json::key(w, "myStats");
    w.StartObject();
    json::key(w, "rank");
    w.Int64(standing.rank);
    json::key(w, "rating");
    // Without a player record the rating and XP are written as 0, so the reply keeps its shape.
    json::write(w, rules::ratingText(player ? player->rating : 0));
    json::key(w, "XP");
    w.Double(player ? player->xp : 0);
    json::key(w, "starEarned");
    w.Int(standing.awards.starEarned);
    json::key(w, "gemEarned");
    w.Int(standing.awards.gemEarned);
    w.EndObject();
    w.EndObject();
  });
}

std::string highScoreList(Services& s, RequestContext& r, const rapidjson::Value*) {
  const PlayerRecord* player = r.player();
  // The empty text makes the dispatcher leave this command out of the reply.
  if (!player) return {};
  // Ranks and lists are both asked for with r.periods, so a player's daily, weekly and monthly
  // places refer to the same periods as the lists below.
  auto rank = [&](RankingKind kind, double value) { return s.storage.playersAbove(kind, value, r.periods); };
  auto list = [&](JsonWriter& w, const char* name, RankingKind kind) {
    json::key(w, name);
    w.StartArray();
    // These lists rank players and not results of one game, so there is no submission to pass
    // along.
    for (const auto& p : s.storage.topPlayers(kind, MatchService::kListLength, r.periods))
      writeListPlayer(w, p, nullptr);
    w.EndArray();
  };
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "myStats");
    w.StartObject();
    json::key(w, "rating");
    json::write(w, rules::ratingText(player->rating));
    json::key(w, "rank_rating");
    w.Int64(rank(RankingKind::Rating, player->rating));
    json::key(w, "XP");
    w.Double(player->xp);
    json::key(w, "rank_XP");
    w.Int64(rank(RankingKind::XP, player->xp));
    json::key(w, "monthlyXP");
    w.Double(player->monthlyXP);
    json::key(w, "rank_monthlyXP");
    w.Int64(rank(RankingKind::MonthlyXP, player->monthlyXP));
    json::key(w, "dailyXP");
    w.Double(player->dailyXP);
    json::key(w, "rank_dailyXP");
    w.Int64(rank(RankingKind::DailyXP, player->dailyXP));
    json::key(w, "weeklyXP");
    w.Double(player->weeklyXP);
    json::key(w, "rank_weeklyXP");
    w.Int64(rank(RankingKind::WeeklyXP, player->weeklyXP));
    json::key(w, "cup");
    w.Int(player->cup);
    w.EndObject();
    list(w, "RankList", RankingKind::Rating);
    list(w, "XPList", RankingKind::XP);
    list(w, "XPDailyList", RankingKind::DailyXP);
    list(w, "XPWeeklyList", RankingKind::WeeklyXP);
    list(w, "XPMonthlyList", RankingKind::MonthlyXP);
    w.EndObject();
  });
}

std::string punishUser(Services& s, RequestContext& r, const rapidjson::Value*) {
  // The amount is fixed by the rules and the target is the sender, so the request's parameters
  // have no say in either.
  auto rating = s.storage.lowerRating(r.identity.udid, rules::kPunishment);
  // Comes before the check, so the record held by the request is given up even when storage
  // returned no rating.
  r.playerChanged();
  if (!rating) return {};
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "rating");
    json::write(w, rules::ratingText(*rating));
    w.EndObject();
  });
}

}  // namespace

// The dispatcher matches these names exactly against a command's "function" text.
void addMatchCommands(CommandTable& t) {
  t["GameInfo"] = gameInfo;
  t["SubmitGame"] = submitGame;
  t["ResultList"] = resultList;
  t["HighScoreList"] = highScoreList;
  t["PunishUser"] = punishUser;
}

}  // namespace server
