/*
 * Decides whether a currency change reported by a client is allowed, and what is to be stored for
 * it. decide looks at the award level first, then at catalogue products, upgrade slots and the
 * fixed product numbers; the first match gives the verdict. Each rule checks the reported amounts
 * against the catalogue and the player's record before it builds an accepted verdict and adds its
 * own marks, such as a counter or a day. Nothing is written here: the verdict only describes the
 * change.
 */
#include "server/game/ValuableRules.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace server::valuables {

namespace {

// A refusal carries an empty change, while an accepted verdict leaves the refusal unset; that is
// how a caller tells them apart.
ValuableVerdict refused(const char* status) { return {std::string(status), {}}; }

// Copies the reported amounts as they stand, so a rule must have checked both of them before it
// calls this.
ValuableVerdict accepted(const ValuableRequest& r) {
  ValuableVerdict verdict;
  verdict.change.gemChange = r.gemChange;
  verdict.change.starChange = r.starChange;
  return verdict;
}

// The stored value of an inventory counter, `missing` when it is absent or not a number.
double storedCounter(const PlayerRecord& player, const std::string& key, double missing) {
  rapidjson::Document inventory;
  inventory.Parse(player.inventory.c_str(), player.inventory.size());
  // An empty inventory text does not parse either, so a player without one starts from `missing`.
  if (inventory.HasParseError() || !inventory.IsObject()) return missing;
  auto member = inventory.FindMember(key.c_str());
  if (member == inventory.MemberEnd() || !member->value.IsNumber()) return missing;
  return member->value.GetDouble();
}

// A change paid in one currency only: the amount paid in it (positive), or none when the
// other currency moves too.
std::optional<int64_t> paidIn(const std::string& currency, const ValuableRequest& r) {
  // Spending is reported as a negative change, so the sign is turned: a gemChange of -50 with no
  // star change gives 50. A gain comes out negative and cannot match a positive price. Every
  // currency other than "star" counts as gems.
  int64_t paid = currency == "star" ? -r.starChange : -r.gemChange;
  int64_t other = currency == "star" ? r.gemChange : r.starChange;
  if (other != 0) return std::nullopt;
  return paid;
}

// Besides the new value, the change carries the value the decision was based on and what an absent
// counter counted as.
void setCounter(ValuableVerdict& verdict, const std::string& key, double from, double to, double missing) {
  verdict.change.counter = key;
  verdict.change.counterFrom = from;
  verdict.change.counterTo = to;
  verdict.change.counterDefault = missing;
}

ValuableVerdict product(const Catalogue& catalogue, const PlayerRecord& player, const ValuableRequest& r,
                        const ProductEntry& p) {
  // The level is checked before the payment, so a player below it gets the locked status whatever
  // amounts he reports.
  if (catalogue.levelOf(player.xp) < catalogue.levelForBenefit(p.requiredBenefit)) return refused(kLocked);
  switch (p.productType) {
    case 2: {  // an avatar, at its price in its currency; the server marks it owned
      // An empty result never equals a price, so a change that moves both currencies is refused
      // here too.
      if (paidIn(p.currency, r) != p.price) return refused(kRefused);
      // For an avatar the amount is not a quantity but its inventory key: amount 12 is kept under
      // "12", with 1 for owned.
      std::string key = std::to_string(p.amount);
      double owned = storedCounter(player, key, 0);
      if (owned == 1) return refused(kOwned);
      ValuableVerdict verdict = accepted(r);
      setCounter(verdict, key, owned, 1, 0);
      return verdict;
    }
    case 3:  // a star pack bought with gems
      // Both sides must match exactly: a pack of 500 stars for 20 gems needs a gemChange of -20
      // and a starChange of 500.
      if (r.gemChange != -p.price || r.starChange != p.amount) return refused(kRefused);
      return accepted(r);
    default:  // advert products pay through the advert reward numbers
      return refused(kRefused);
  }
}

// One product number covers three cases. With a payment, a change is bought. Without one, the
// client's own count is compared with the stored one: a lower count reports a change used, an
// equal one alters nothing, and a higher one asks for the free change.
ValuableVerdict nickChange(const Catalogue& catalogue, const PlayerRecord& player, const ValuableRequest& r,
                           const UpgradeSlot& slot) {
  const std::string key = "sNickChange";
  double held = storedCounter(player, key, 0);
  // Counting goes on from a whole number of at least zero: 2.5 held counts as 2, and -1 as 0.
  double whole = std::max(0.0, std::floor(held));
  if (r.gemChange == 0 && r.starChange == 0) {
    // No payment: the free change at the nick-unlock level, or the report of one used.
    if (!r.nickChanges) return refused(kRefused);
    if (*r.nickChanges < held) {
      ValuableVerdict verdict = accepted(r);
      // Takes off one change however far the client's count is below: with 3 held and 0 reported,
      // 2 remain.
      setCounter(verdict, key, held, std::max(0.0, whole - 1), 0);
      return verdict;
    }
    if (*r.nickChanges == held) return accepted(r);
    if (catalogue.levelOf(player.xp) < catalogue.levelForBenefit("UNLOCK_NICK")) return refused(kLocked);
    // The free change is given once per player; the flag set in the verdict below is the one
    // tested here.
    if (player.freeNickChangeGiven) return refused(kGiven);
    ValuableVerdict verdict = accepted(r);
    setCounter(verdict, key, held, whole + 1, 0);
    verdict.change.freeNickChange = true;
    return verdict;
  }
  // The first cost is the price of every change, however many are held. The empty test must come
  // first, as front() on an empty list is undefined.
  if (slot.costs.empty() || paidIn(slot.currency, r) != slot.costs.front()) return refused(kRefused);
  ValuableVerdict verdict = accepted(r);
  setCounter(verdict, key, held, whole + 1, 0);
  return verdict;
}

ValuableVerdict upgrade(const Catalogue& catalogue, const PlayerRecord& player, const ValuableRequest& r,
                        const UpgradeSlot& slot) {
  // Slot 5 has to branch off before the general path, because its price does not depend on the
  // level and its counter also goes down.
  if (slot.position == 5) return nickChange(catalogue, player, r, slot);
  auto counter = counterOfSlot(slot.position);
  if (!counter) return refused(kRefused);
  // The next level, for its listed price: cost k buys level k + 1.
  double held = storedCounter(player, counter->key, counter->missing);
  // The level held is the index of the next cost: with 2 held, costs[2] is due and the counter
  // becomes 3. A missing "sAddBonus" counts as 1, so its first purchase pays costs[1] and stores
  // 2.
  auto level = static_cast<size_t>(std::max(0.0, std::floor(held)));
  if (level >= slot.costs.size()) return refused(kHighest);
  if (paidIn(slot.currency, r) != slot.costs[level]) return refused(kRefused);
  ValuableVerdict verdict = accepted(r);
  setCounter(verdict, counter->key, held, static_cast<double>(level + 1), counter->missing);
  return verdict;
}

}  // namespace

// Position 2 has no counter and gets none, like any unknown position, and upgrade then refuses the
// change.
std::optional<SlotCounter> counterOfSlot(int position) {
  switch (position) {
    case 0:
      return SlotCounter{"sExtraTime", 0};
    case 1:
      return SlotCounter{"sXPBonus", 0};
    case 3:
      return SlotCounter{"sPro", 0};
    case 4:
      return SlotCounter{"sAddBonus", 1};  // the first bonus word comes with the game
    case 5:
      return SlotCounter{"sNickChange", 0};
    default:
      return std::nullopt;
  }
}

ValuableVerdict decide(const Catalogue& catalogue, const PlayerRecord& player, const ValuableRequest& r,
                       const MatchEndAllowance& matchEnd, int64_t today) {
  // A level of 0 or more makes this an award whatever the product number says; the default of -1
  // goes on to the products.
  if (r.awardLevel >= 0) {
    // A level-up gem award: only gems, only for levels reached and not yet paid.
    if (r.starChange != 0 || r.gemChange < 0) return refused(kRefused);
    if (r.awardLevel > catalogue.levelOf(player.xp)) return refused(kRefused);
    if (r.awardLevel <= player.awardLevel) return refused(kAwarded);
    // The limit covers all levels since the last one paid: with 3 paid and 5 claimed, it is what
    // gemsOfLevels gives for 3 and 5. A smaller amount passes as well.
    if (r.gemChange > catalogue.gemsOfLevels(player.awardLevel, r.awardLevel)) return refused(kRefused);
    ValuableVerdict verdict = accepted(r);
    verdict.change.awardLevel = r.awardLevel;
    // The gem limit holds only for this starting level, so the change carries it beside the new
    // one.
    verdict.change.expectedAwardLevel = player.awardLevel;
    return verdict;
  }
  if (const ProductEntry* p = catalogue.product(r.productID)) return product(catalogue, player, r, *p);
  if (const UpgradeSlot* slot = catalogue.upgradeForProduct(r.productID))
    return upgrade(catalogue, player, r, *slot);
  switch (r.productID) {
    case kMatchEnd: {
      // The stars and gem spending of a match the server accepted a result of, once.
      if (matchEnd.gameId < 0 || player.matchEndClaimed >= matchEnd.gameId) return refused(kNoMatch);
      // The stars may be fewer than the limit, but the gems must match exactly: 3 used needs a
      // gemChange of -3.
      if (r.starChange < 0 || r.starChange > matchEnd.stars || r.gemChange != -matchEnd.gemUsed)
        return refused(kRefused);
      ValuableVerdict verdict = accepted(r);
      verdict.change.matchEndGame = matchEnd.gameId;
      return verdict;
    }
    case kAdvertStars:
    case kAdvertGems: {
      const char* currency = r.productID == kAdvertStars ? "star" : "gem";
      int64_t paid = r.productID == kAdvertStars ? r.starChange : r.gemChange;
      int64_t other = r.productID == kAdvertStars ? r.gemChange : r.starChange;
      if (other != 0 || !catalogue.isAdvertReward(currency, paid)) return refused(kRefused);
      // The count matters only if it belongs to today, so a new day starts from nothing without a
      // reset. With 5 adverts a day, the sixth is refused.
      if (player.advertDay == today && player.advertsThatDay >= catalogue.advertsPerDay())
        return refused(kGiven);
      ValuableVerdict verdict = accepted(r);
      verdict.change.advertDay = today;
      verdict.change.advertsPerDay = catalogue.advertsPerDay();
      return verdict;
    }
    case kRateReward: {
      if (catalogue.levelOf(player.xp) < catalogue.levelForBenefit("UNLOCK_RATE")) return refused(kLocked);
      // The last test refuses the reward when the catalogue lists none, since a reported 0 would
      // otherwise match it.
      if (r.starChange != 0 || r.gemChange != catalogue.rateReward() || r.gemChange <= 0)
        return refused(kRefused);
      if (player.rateRewarded) return refused(kGiven);
      ValuableVerdict verdict = accepted(r);
      verdict.change.rateReward = true;
      return verdict;
    }
    default:
      // Every change the game makes has a product number above; nothing else moves a balance.
      return refused(kRefused);
  }
}

int64_t matchStarsLimit(const Board& board, int bonusAllowance) {
  int64_t stars = 0;
  std::vector<int64_t> bonusExtra;
  for (const auto& word : board.words) {
    stars += std::max(0, word.stars);
    // What a word gains when it is paid as a bonus word, never below zero: 3 stars and 8 bonus
    // stars give 5, while 3 and 2 give 0.
    bonusExtra.push_back(std::max(0, word.bonusStars - std::max(0, word.stars)));
  }
  // With the largest gains first, the allowance goes to the words that raise the total most: gains
  // of 5, 2 and 1 with an allowance of 2 add 7. An allowance of zero or less adds nothing.
  std::sort(bonusExtra.begin(), bonusExtra.end(), std::greater<>());
  for (size_t i = 0; i < bonusExtra.size() && static_cast<int>(i) < bonusAllowance; ++i)
    stars += bonusExtra[i];
  return stars;
}

}  // namespace server::valuables
