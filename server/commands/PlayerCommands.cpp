// "NickSave", "AvatarSave", "FriendSave", "FriendInfo", "ScoreCardSave", "WordInfo", "ValuableSave".
#include <algorithm>
#include <set>

#include "server/commands/Commands.h"
#include "server/commands/PlayerJson.h"
#include "server/commands/Render.h"
#include "server/core/WindowSchedule.h"
#include "server/game/ValuableRules.h"

namespace server {

namespace {

// Bounds on what a client may send. The nick limits count letters through json::letterCount() and
// include both ends; kChangeLimit applies to positive and negative amounts alike.
constexpr size_t kNickMinLetters = 3;
constexpr size_t kNickMaxLetters = 15;
constexpr size_t kIdBytes = 128;
constexpr size_t kFriendsLimit = 200;
constexpr size_t kDocumentBytes = 16 * 1024;
constexpr size_t kMembersLimit = 200;
constexpr int64_t kChangeLimit = 1000000;

// Changes only a to z and leaves other bytes alone, so the result does not depend on the locale
// and UTF-8 sequences stay whole. "Anna" and "ANNA" get the same nick key, while "é" and "É" stay
// different.
std::string asciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool validNick(const std::string& nick) {
  size_t letters = json::letterCount(nick);
  if (letters < kNickMinLetters || letters > kNickMaxLetters) return false;
  // front() and back() need a non-empty string, which the minimum length above ensures.
  if (nick.front() == ' ' || nick.back() == ' ') return false;
  // The loop variable is unsigned so that the bytes of accented letters, 0x80 and up, pass. As
  // signed chars they would be negative and fail the control character test.
  for (unsigned char c : nick)
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
  return true;
}

// A JSON object of at most kMembersLimit members whose values are numbers (or, where
// allowed, short strings), as its compact text; none otherwise.
std::optional<std::string> flatObject(const std::string& text, bool stringsAllowed) {
  // Tested before parsing, so the parser's work is bounded by kDocumentBytes.
  if (text.size() > kDocumentBytes) return std::nullopt;
  rapidjson::Document document;
  document.Parse<json::kRequestParseFlags>(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject() || document.MemberCount() > kMembersLimit)
    return std::nullopt;
  for (const auto& member : document.GetObject()) {
    if (member.name.GetStringLength() > 64) return std::nullopt;
    // Nested objects, arrays, booleans and null are refused here, which keeps the stored document
    // one level deep.
    bool ok = member.value.IsNumber() ||
              (stringsAllowed && member.value.IsString() && member.value.GetStringLength() <= 256);
    if (!ok) return std::nullopt;
  }
  return json::text(document);
}

// Checks the form of the nick, then whether its upper-case key is taken, then saves both. "ERR2"
// means a bad nick and "ERR1" one in use.
std::string nickSave(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto nick = json::string(parameters, "nick", 64);
  if (!nick || !validNick(*nick)) return statusReply("ERR2");
  std::string key = asciiUpper(*nick);
  // This check alone does not settle it: another player may take the name before the save, so
  // saveNick() can still answer InUse below.
  if (s.storage.nickTaken(key, r.identity.udid)) return statusReply("ERR1");
  NickOutcome outcome = s.storage.saveNick(r.identity.udid, *nick, key);
  r.playerChanged();
  switch (outcome) {
    case NickOutcome::Saved:
      return statusReply("OK");
    case NickOutcome::InUse:
      return statusReply("ERR1");
    case NickOutcome::Failed:
      break;
  }
  return statusReply("ERR_STORAGE");
}

std::string avatarSave(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto avatar = json::integer(parameters, "avatar");
  const PlayerRecord* player = r.player();
  // The range is tested before the ownership lookup, and a sender without a record is refused
  // because there is no inventory to look in.
  if (!avatar || *avatar < 0 || *avatar > 11 || !player) return statusReply("ERR_INPUT");
  // Avatars 0 and 1 are everybody's; the others must have been bought.
  if (*avatar > 1) {
    rapidjson::Document inventory;
    inventory.Parse(player->inventory.c_str(), player->inventory.size());
    // Inventory keys are numbers as text: avatar 5 is looked up under "5", and its value must be
    // exactly 1.
    auto owned = json::number(&inventory, std::to_string(*avatar).c_str());
    if (!owned || *owned != 1) return statusReply("ERR_NOT_OWNED");
  }
  bool saved = s.storage.saveAvatar(r.identity.udid, static_cast<int>(*avatar));
  r.playerChanged();
  return statusReply(saved ? "OK" : "ERR_STORAGE");
}

std::string friendSave(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto text = json::string(parameters, "friendsJson", kDocumentBytes);
  if (!text) return statusReply("ERR_INPUT");
  // Read through a const reference: the static analyzer takes a call through the optional
  // for a change to the string, and then its characters for freed.
  const std::string& friends = *text;
  rapidjson::Document list;
  list.Parse<json::kRequestParseFlags>(friends.c_str(), friends.size());
  if (list.HasParseError() || !list.IsArray() || list.Size() > kFriendsLimit) return statusReply("ERR_INPUT");
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const auto& item : list.GetArray()) {
    // One bad element refuses the whole list, and nothing is saved.
    if (!item.IsString() || item.GetStringLength() > kIdBytes) return statusReply("ERR_INPUT");
    std::string id(item.GetString(), item.GetStringLength());
    // Drops the sender's own id and repeats, keeping the first place of each. For the sender "me",
    // the list b, me, a, b becomes b, a.
    if (id != r.identity.udid && seen.insert(id).second) ids.push_back(id);
  }
  // Only players the server knows can be friends; the order of the list is kept.
  std::set<std::string> known;
  // The found ids go into a set only to be looked up, so the order in which storage returns the
  // players does not matter.
  for (const auto& p : s.storage.findPlayers(ids, r.periods)) known.insert(p.udid);
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const std::string& id) { return !known.count(id); }),
            ids.end());
  bool saved = s.storage.saveFriends(r.identity.udid, ids);
  r.playerChanged();
  return statusReply(saved ? "OK" : "ERR_STORAGE");
}

std::string friendInfo(Services& s, RequestContext& r, const rapidjson::Value*) {
  const PlayerRecord* player = r.player();
  std::vector<PlayerRecord> friends;
  // Without a record the reply is still sent, with an empty list.
  if (player) friends = s.storage.findPlayers(player->friends, r.periods);
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "friends");
    w.StartArray();
    for (const auto& p : friends) writeListPlayer(w, p, nullptr);
    w.EndArray();
    w.EndObject();
  });
}

std::string scoreCardSave(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto text = json::string(parameters, "scoreCardJson", kDocumentBytes);
  // Score cards may hold short strings as well as numbers. What is saved is the compact text from
  // flatObject(), not the client's own spacing.
  auto card = text ? flatObject(*text, true) : std::nullopt;
  if (!card) return statusReply("ERR_INPUT");
  bool saved = s.storage.saveScoreCard(r.identity.udid, *card);
  r.playerChanged();
  return statusReply(saved ? "OK" : "ERR_STORAGE");
}

std::string wordInfo(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  auto word = json::string(parameters, "word", 64).value_or("");
  // The client's language wins over the host's. It is put in upper case first, so "en" and "EN"
  // both reach the lookup.
  std::string language = asciiUpper(json::string(parameters, "language", 8).value_or(r.language));
  // Only English has a lookup here; other languages get an empty meaning, not an error.
  std::string meaning = language == "EN" ? s.wordNet.meaningOf(word) : std::string();
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "meaning");
    json::write(w, meaning);
    w.EndObject();
  });
}

// Balances go out with refusals too, so the client learns what the server holds whatever the
// outcome.
std::string valuableReply(int64_t gems, int64_t stars, const std::string& status) {
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "gems");
    w.Int64(gems);
    json::key(w, "stars");
    w.Int64(stars);
    json::key(w, "status");
    json::write(w, status);
    w.EndObject();
  });
}

// The player's accepted result of the current or the last window whose end-of-match change
// has not been taken, with what it can pay out.
MatchEndAllowance matchEndAllowance(Services& s, RequestContext& r, const PlayerRecord& player) {
  MatchEndAllowance allowance;
  rapidjson::Document inventory;
  inventory.Parse(player.inventory.c_str(), player.inventory.size());
  // A missing count is taken as 1. The clamp comes before the cast because converting a double too
  // large for int is undefined; 250 becomes 100.
  const auto bonusWords =
      static_cast<int>(std::clamp(json::number(&inventory, "sAddBonus").value_or(1), 0.0, 100.0));
  int64_t current = windows::indexAt(r.now);
  // The current window is tried first. At window 50 with 48 claimed, 50 is looked at and then 49;
  // with 49 claimed, only 50 is.
  for (int64_t game : {current, current - 1}) {
    // A break is enough, because the next game number is lower still and so is claimed too.
    if (game <= player.matchEndClaimed) break;
    auto submission = s.storage.findSubmission(r.language, game, r.identity.udid);
    // In one window a ranked result goes before a training match. If the submission or its board
    // is missing, the training check below gets its turn.
    auto board = submission ? s.boards.existingBoard(r.language, game) : nullptr;
    if (board) {
      allowance.gameId = game;
      allowance.gemUsed = submission->gemUsed;
      allowance.stars = valuables::matchStarsLimit(board->board, bonusWords);
      break;
    }
    // A training match of the window, paid as much as the richest training board allows.
    if (player.trainingWindow == game) {
      allowance.gameId = game;
      allowance.gemUsed = player.trainingGemUsed;
      allowance.stars = s.training.starsLimit(r.language, bonusWords);
      break;
    }
  }
  // When neither window qualifies, the allowance goes back as it was default-constructed.
  return allowance;
}

// Handles gem and star changes in three steps: read and bound the request, let valuables::decide()
// accept or refuse it, then have storage apply the change. Each refusal or result becomes a status
// text sent with the balances.
std::string valuableSave(Services& s, RequestContext& r, const rapidjson::Value* parameters) {
  if (!r.player()) return {};
  // A copy, since r.playerChanged() is called further down and the last return still needs these
  // balances.
  const PlayerRecord player = *r.player();
  auto gemChange = json::integer(parameters, "gemChange");
  auto starChange = json::integer(parameters, "starChange");
  auto productID = json::integer(parameters, "productID");
  auto awardLevel = json::integer(parameters, "awardLevel").value_or(-1);
  // The presence tests come first, so no empty optional is dereferenced. An awardLevel of -1
  // stands for none sent.
  bool inRange = gemChange && starChange && productID && std::abs(*gemChange) <= kChangeLimit &&
                 std::abs(*starChange) <= kChangeLimit && std::abs(*productID) <= kChangeLimit &&
                 awardLevel >= -1 && awardLevel <= 10000;
  ValuableRequest request;
  if (json::member(parameters, "inventory")) {
    // The inventory a client sends is never stored: the server works out its own from the
    // purchase. Only the nick-change count is read, to tell a free change from a used one.
    auto text = json::string(parameters, "inventory", kDocumentBytes);
    auto inventory = text ? flatObject(*text, false) : std::nullopt;
    // Only noted here; the refusal comes at the common check below, before the request is used.
    if (!inventory) inRange = false;
    rapidjson::Document sent;
    // One look through the optional: the analyser takes each operator-> for a reallocation.
    if (inventory) {
      const std::string& flat = *inventory;
      sent.Parse(flat.c_str(), flat.size());
    }
    request.nickChanges = json::number(&sent, "sNickChange");
  }
  // Must stay above the next four lines: they dereference the optionals and narrow to int, which
  // holds only for values that passed the range test.
  if (!inRange) return valuableReply(player.gems, player.stars, "ERR_INPUT");
  request.gemChange = *gemChange;
  request.starChange = *starChange;
  request.productID = static_cast<int>(*productID);
  request.awardLevel = static_cast<int>(awardLevel);

  MatchEndAllowance matchEnd;
  // The lookup of a finished match is made only for a match-end change without an award level.
  // Other requests pass the default allowance to decide().
  if (request.productID == valuables::kMatchEnd && request.awardLevel < 0)
    matchEnd = matchEndAllowance(s, r, player);
  // Works from the player copy and the request. The change it returns takes effect only through
  // applyValuables() below.
  ValuableVerdict verdict = valuables::decide(s.catalogue, player, request, matchEnd, r.periods.day);
  // A refusal leaves storage untouched, so the balances read at the start are sent back.
  if (verdict.refusal) return valuableReply(player.gems, player.stars, *verdict.refusal);
  // Storage has its own say: the balance or record may have moved since the player was read. The
  // replies below therefore use the balances it returns.
  ValuableResult result = s.storage.applyValuables(r.identity.udid, verdict.change);
  r.playerChanged();
  switch (result.outcome) {
    case ValuableOutcome::Applied:
      return valuableReply(result.gems, result.stars, "OK");
    case ValuableOutcome::Overdraft:
      return valuableReply(result.gems, result.stars, "ERR_FUNDS");
    case ValuableOutcome::AlreadyAwarded:
      return valuableReply(result.gems, result.stars, valuables::kAwarded);
    case ValuableOutcome::AlreadyGiven:
      // One outcome, two texts: for a match end it means there is no match left to pay, for other
      // products that the item was given before.
      return valuableReply(
          result.gems, result.stars,
          request.productID == valuables::kMatchEnd ? valuables::kNoMatch : valuables::kGiven);
    case ValuableOutcome::Changed:
      return valuableReply(result.gems, result.stars, valuables::kChanged);
    // These two leave the switch for the final return, which sends the balances read at the start
    // and not those in result.
    case ValuableOutcome::UnknownPlayer:
    case ValuableOutcome::Failed:
      break;
  }
  return valuableReply(player.gems, player.stars, "ERR_STORAGE");
}

}  // namespace

// The names must equal the "function" text clients send, since the dispatcher leaves unknown names
// unanswered.
void addPlayerCommands(CommandTable& t) {
  t["NickSave"] = nickSave;
  t["AvatarSave"] = avatarSave;
  t["FriendSave"] = friendSave;
  t["FriendInfo"] = friendInfo;
  t["ScoreCardSave"] = scoreCardSave;
  t["WordInfo"] = wordInfo;
  t["ValuableSave"] = valuableSave;
}

}  // namespace server
