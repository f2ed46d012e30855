/*
 * Keeps the player's record both as typed fields and as a JSON copy, and sends requests that
 * concern it. The member ParseData copies the source into document_ first and reads the fields
 * from that copy. setAvatar changes both forms before it sends the new avatar. ValidateGems adds
 * up level gems and requests them in one sum. Both requests name a handler that shows the network
 * error message.
 */
#include "protocol/responses/QenJRUserInfo.h"

#include <climits>

#include "app/HState.h"
#include "economy/GLevels.h"
#include "protocol/OutsideReads.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRLevelList.h"
#include "ui/events/GameCodes.h"

namespace {
const char* const kCacheKey = "QenJRUserInfo";
}

QenJRUserInfo* QenJRUserInfo::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRUserInfo>(
      value, {.cacheKey = kCacheKey, .publish = true, .currentWhileParsing = true});
}

QenJRUserInfo* QenJRUserInfo::getLastData() {
  return protocol::currentOrCached<QenJRUserInfo>(kCacheKey, true, &QenJRUserInfo::ParseData);
}

void QenJRUserInfo::ParseData() {
  using namespace protocol;
  // The copy uses document_'s own allocator, as setAvatar does when it edits the record later.
  if (source()) document_.CopyFrom(*source(), document_.GetAllocator());
  const rapidjson::Value* record = &document_;
  readInto(rating, record, "rating", "Network Error 026 1 - %s");
  readInto(XP, record, "XP", "Network Error 026 2 - %s");
  readInto(dailyXP, record, "dailyXP");
  readInto(weeklyXP, record, "weeklyXP");
  readInto(monthlyXP, record, "monthlyXP");
  readInto(udid, record, "udid");
  readInto(agent, record, "agent");
  if (auto text = readString(record, "nick")) nick = outside::upperCase(*text);
  readInto(registered, record, "registered");
  readInto(singleGamesPlayed, record, "singleGamesPlayed");
  readInto(gamesPlayed, record, "gamesPlayed");
  readInto(userStatus, record, "userStatus");
  readInto(cup, record, "cup");
  readInto(awardLevel, record, "awardLevel");
  readInto(gems, record, "gems");
  readInto(stars, record, "stars");
  readInto(avatar, record, "avatar");
  if (const rapidjson::Value* ids = readArray(record, "friends")) {
    for (const auto& id : ids->GetArray()) {
      // Entries that are not strings are skipped, so friends can be shorter than the array.
      if (id.IsString()) friends.emplace_back(id.GetString(), id.GetStringLength());
    }
  }
  if (const rapidjson::Value* card = findMember(record, "scoreCard")) {
    scoreCard = engine::RefPtr<ScoreCard>::adopt(ScoreCard::Create(*card));
  }
  if (const rapidjson::Value* counters = findMember(record, "inventory")) {
    inventory = engine::RefPtr<Inventory>::adopt(Inventory::Create(*counters));
  }
}

// Worked out from XP on each call, so it follows when a result list writes new experience.
int QenJRUserInfo::GetLevel() const { return G::getLevelFromXP(XP); }

// Cuts at the first space: "day time" gives "day". Without a space, find returns npos and the
// whole text is returned.
std::string QenJRUserInfo::getRegistered() const { return registered.substr(0, registered.find(' ')); }

// Points into document_, so the value is only good while this object and that member exist.
const rapidjson::Value* QenJRUserInfo::getScoreCardValue() const {
  return protocol::readObject(&document_, "scoreCard");
}

void QenJRUserInfo::setAvatar(int id) {
  avatar = id;
  // Members can only be added to an object, so any other kind of value is replaced by an empty
  // one.
  if (!document_.IsObject()) document_.SetObject();
  // AddMember does not look for an existing name; without the removal the record would hold
  // "avatar" twice.
  document_.RemoveMember("avatar");
  document_.AddMember("avatar", rapidjson::Value(id), document_.GetAllocator());
  protocol::sendCommands(protocol::senders::QenJRUserInfo::setAvatar, this, nullptr,
                         &QenJRUserInfo::RequestAvatarSaveFailed);
}

void QenJRUserInfo::ValidateGems() {
  const int level = GetLevel();
  const int start = awardLevel;
  // Nothing is due once awardLevel has reached the level. A negative start is refused because it
  // becomes an index below.
  if (start < 0 || start >= level) return;
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  long long sum = 0;
  if (levels) {
    const auto& items = levels->getItems();
    // With awardLevel 2 and level 5, items 2, 3 and 4 are added up; a shorter list ends the loop
    // early.
    for (int i = start; i < level && i < static_cast<int>(items.size()); ++i) {
      const auto& benefits = items[static_cast<std::size_t>(i)]->benefits;
      if (benefits && benefits->has(GIVE_GEMS)) sum += benefits->amount(GIVE_GEMS);
    }
  }
  if (sum < 1) return;
  auto request = QenNJRValuableSave::CreateRequest();
  // The sum is kept in a long long and capped here, so a total above INT_MAX does not wrap in the
  // cast.
  request->AddGem(sum > INT_MAX ? INT_MAX : static_cast<int>(sum), 40003, level);
  protocol::sendDocument(protocol::senders::QenJRUserInfo::ValidateGems, request->getDocument(), this,
                         nullptr, &QenJRUserInfo::ValidateGemsFail);
}

void QenJRUserInfo::RequestAvatarSaveFailed() {
  protocol::outside::showInformation(tavlo2::infoPopup::kNetworkError);
}
// awardLevel is unchanged by the request and by this handler, so a later ValidateGems starts from
// the same level until that field is updated.
void QenJRUserInfo::ValidateGemsFail() {
  protocol::outside::showInformation(tavlo2::infoPopup::kNetworkError);
}
