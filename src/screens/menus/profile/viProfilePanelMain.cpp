/*
 * Fills the profile page from the last user record and carries out upgrade purchases. SetData
 * draws everything; a used nick change redraws through setUserInfo. A purchase puts its kind,
 * price, currency and product into members, raises the counter in the player's inventory and sends
 * the cost as a ValuableSave. The answer then either completes the purchase or uses the remembered
 * kind to take the counter back. Button states come from checkMax, which leaves rows that can
 * still rise to checkBalance, so a changed level is followed by checkMax once it may show.
 */
#include "screens/menus/profile/viProfilePanelMain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/HLog.h"
#include "economy/GLevels.h"
#include "economy/LevelBenefits.h"
#include "economy/ProductNumbers.h"
#include "economy/UpgradeItem.h"
#include "engine/ActionEase.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "screens/menus/popups/scnInfo.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIViewController.h"
#include "ui/ScreenRegistry.h"
#include "ui/SizeTo.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

constexpr int kRatingCaptionTag = 201, kXpCaptionTag = 204;
constexpr int kTimeLevelTag = 102, kBonusLevelTag = 103, kWordLevelTag = 110, kProStateTag = 112;

// Casting a double outside the int range is undefined, so such values stop at the int limits and
// NaN counts as 0. Within the range the fraction is dropped: 3.9 gives 3.
int truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

UpgradeItem* slotItem(int slot) { return QenJRUpgradeList::getLastData()->getItem(slot); }

// Cost number `index` of the slot as a whole number; -1 when there is none.
int costAt(const UpgradeItem* item, int index) {
  // An index past the list gives -1, which callers can tell from a price. Text that does not start
  // with a number gives 0, a price like any other.
  if (!item || index < 0 || index >= static_cast<int>(item->costs.size())) return -1;
  return truncated(std::strtod(item->costs[static_cast<std::size_t>(index)].c_str(), nullptr));
}

// A user record without an inventory gets an empty one stored in it, so that a level written
// through this pointer stays with the record. The record owns the result; callers must not keep it
// beyond the record.
Inventory* inventory() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user->inventory) {
    rapidjson::Value none(rapidjson::kObjectType);
    user->inventory = engine::RefPtr<Inventory>::adopt(Inventory::Create(none));
  }
  return user->inventory.get();
}

// Turns a stored level into the text of its row. Level 3 reads +3" for extra time and +15 for the
// experience bonus, at five per level. The add bonus counts from 1, so level 1 reads +0 and level
// 6 reads +5.
std::string valueText(const viProfilePanelMain::Row& row, int level) {
  switch (row.kind) {
    case viProfilePanelMain::kExtraTime:
      return C::Format("+%@\"", C::CSFI(level).c_str(), nullptr);
    case viProfilePanelMain::kXPBonus:
      return C::Format("+%@", C::CSFI(level * 5).c_str(), nullptr);
    case viProfilePanelMain::kPro:
      return Localization::ReadString(level >= row.maximum ? "profilelbl_pro-active"
                                                           : "profilelbl_pro-notactive");
    default:
      return C::Format("+%@", C::CSFI(level - 1).c_str(), nullptr);
  }
}

// Names the timeline that ShowLevel runs. The add bonus is shifted like its text: stored level 1
// runs "0" and level 6 runs "5".
std::string indicatorTimeline(const viProfilePanelMain::Row& row, int level) {
  if (row.kind == viProfilePanelMain::kPro) return level > 0 ? "1" : "0";
  return C::CSFI(row.kind == viProfilePanelMain::kAddBonus ? level - 1 : level);
}

}  // namespace

// The order is part of the contract: the click handlers pick their row by index (Pro is 2),
// createWithNode pairs the rows with a parallel list of handlers, and buttons holds row i at i +
// 2. A row moved here must be moved there too.
const std::array<viProfilePanelMain::Row, 4>& viProfilePanelMain::rows() {
  static const std::array<Row, 4> table{{
      {kExtraTime, "sExtraTime", UpgradeSlot::kExtraTime, 705, 208, kTimeLevelTag, 15, true},
      {kXPBonus, "sXPBonus", UpgradeSlot::kXPBonus, 706, 211, kBonusLevelTag, 20, true},
      {kPro, "sPro", UpgradeSlot::kPro, 708, 217, kProStateTag, 1, false},
      {kAddBonus, "sAddBonus", UpgradeSlot::kAddBonus, 709, 220, kWordLevelTag, 6, true},
  }};
  return table;
}

const tavlo2::LayoutContract& viProfilePanelMain::contract() {
  static const tavlo2::LayoutContract page = [] {
    tavlo2::LayoutContract made{"", {}, {}};
    for (int tag : {200,
                    201,
                    202,
                    204,
                    205,
                    206,
                    207,
                    208,
                    209,
                    210,
                    211,
                    215,
                    216,
                    217,
                    218,
                    219,
                    220,
                    221,
                    kBarFrameTag,
                    kLevelBadgeTag,
                    kAvatarTag,
                    kTimeLevelTag,
                    kBonusLevelTag,
                    kWordLevelTag,
                    kProStateTag,
                    kScoreCardTag,
                    kLevelProgressTag,
                    705,
                    706,
                    708,
                    709})
      made.tags.push_back({tag});
    // The bar and the level number sit inside other nodes, so they need a path instead of a single
    // tag. Tag 200 occurs twice: on the page itself it is the nick, inside the badge the level.
    made.tags.push_back({kBarFrameTag, kBarTag});
    made.tags.push_back({kLevelBadgeTag, 200});
    return made;
  }();
  return page;
}

// Binds the page's nodes and connects the buttons. Parts that are not found stay null, which is
// why the other methods test each pointer before using it.
engine::RefPtr<viProfilePanelMain> viProfilePanelMain::createWithNode(engine::Node* node,
                                                                      QenUIViewController* owner) {
  if (!node) return nullptr;
  engine::RefPtr<viProfilePanelMain> panel = engine::createRef<viProfilePanelMain>();
  viProfilePanelMain* self = panel.get();
  panel->wrap(node, &contract(), "profile page");
  panel->owner = owner;
  // The returned pointers are not kept, since label() looks a text up again by its tag.
  for (int tag : {200, 201, 202, 204, 205, 206, 207, 208, 209, 210, 211, 215, 216, 217, 218, 219, 220, 221})
    panel->bind<QenUILabel>({tag});
  panel->barFrame = panel->bind({kBarFrameTag});
  panel->bar = panel->bind({kBarFrameTag, kBarTag});
  panel->levelLabel = panel->bind<QenUILabel>({kLevelBadgeTag, 200});
  panel->avatar = viPanelAvatar::createWithNode(panel->bind({kAvatarTag}));
  panel->timeLevel = viLoaderTimecount::createWithNode(panel->bind({kTimeLevelTag}));
  panel->bonusLevel = viLoaderBonuscount::createWithNode(panel->bind({kBonusLevelTag}));
  // The bonus-word level is shown by the same kind of indicator as the other counts.
  panel->wordLevel = viLoaderBonuscount::createWithNode(panel->bind({kWordLevelTag}));
  panel->proState = viLoaderPro::createWithNode(panel->bind({kProStateTag}));

  panel->buttons[0] = panel->bindWidget<QenUIButton>({kScoreCardTag}, true);
  panel->buttons[1] = panel->bindWidget<QenUIButton>({kLevelProgressTag}, true);
  // Screens of a later part: reached by name; a missing entry leaves the button doing nothing.
  auto pushNamed = [self](const char* name) {
    engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene(name);
    if (!next) {
      H::LogError(std::string("profile: no screen \"") + name + "\" registered");
      return;
    }
    if (self->owner) self->owner->pushScene(next);
  };
  if (panel->buttons[0]) panel->buttons[0]->callback = [pushNamed] { pushNamed("scnScoreCard"); };
  if (panel->buttons[1]) panel->buttons[1]->callback = [pushNamed] { pushNamed("scnLevelProgress"); };
  // Same order as rows(), because the loop below joins the two by index.
  void (viProfilePanelMain::*actions[4])() = {
      &viProfilePanelMain::btnExtraTimeClick, &viProfilePanelMain::btnXPBonusClick,
      &viProfilePanelMain::btnProClick, &viProfilePanelMain::btnAddBonusClick};
  for (std::size_t i = 0; i < rows().size(); ++i) {
    QenUIButton* made = panel->bindWidget<QenUIButton>({rows()[i].buttonTag}, false);
    panel->buttons[i + 2] = made;
    // The handler is copied into the closure because the actions array is gone by the time of a
    // click.
    if (made) made->callback = [self, action = actions[i]] { (self->*action)(); };
  }
  // Captures the plain pointer: events belongs to the panel, so a counted reference held in its
  // listener would keep the panel alive through itself.
  panel->events.on(tavlo2::ev::kNickChangeUsed, [self] { self->setUserInfo(); });
  return panel;
}

// Finds the button by the row's kind and skips the two navigation buttons at the front of the
// array. The result is null for an unknown kind and for a button that was not bound.
QenUIButton* viProfilePanelMain::button(const Row& row) const {
  for (std::size_t i = 0; i < rows().size(); ++i)
    if (rows()[i].kind == row.kind) return buttons[i + 2];
  return nullptr;
}

QenUILabel* viProfilePanelMain::label(int tag) const { return dynamic_cast<QenUILabel*>(find({tag})); }

// The default of 1 for the add bonus matches the "level - 1" in its text and timeline, so a player
// without that counter sees +0.
double viProfilePanelMain::level(const Row& row) {
  return row.kind == kAddBonus ? inventory()->GetDouble(row.key, 1) : inventory()->GetDouble(row.key);
}

// With 10 costs on the list, extra time ends at level 10 although its maximum is 15; with 30 costs
// it ends at 15. Pro has one step, so a single cost is enough.
int viProfilePanelMain::reachable(const Row& row) const {
  const UpgradeItem* item = slotItem(row.slot);
  if (!item || item->costs.empty()) return 0;  // nothing on sale: the row reads as done
  if (row.kind == kPro) return row.maximum;
  return std::min(row.maximum, static_cast<int>(item->costs.size()));
}

// The order matters: setLocalization writes the "not active" text into label 217, and setUserInfo
// then replaces it with the player's real Pro state. Swapped, a Pro owner would read "not active".
void viProfilePanelMain::SetData() {
  request = nullptr;
  setLocalization();
  setUserInfo();
  checkLevelForBenefits();
  if (avatar) avatar->SetAvatar(QenJRUserInfo::getLastData()->getAvatar());
}

void viProfilePanelMain::setLocalization() {
  static constexpr std::pair<int, const char*> kTexts[] = {{kRatingCaptionTag, "profilelbl_rating"},
                                                           {kXpCaptionTag, "profilelbl_xp"},
                                                           {206, "profilehdr_extratime"},
                                                           {207, "profilelbl_extratimeinfo"},
                                                           {209, "profilehdr_xpbonus"},
                                                           {210, "profilelbl_xpbonusinfo"},
                                                           {215, "profilehdr_pro"},
                                                           {216, "profilelbl_proinfo"},
                                                           {218, "profilehdr_addbonus"},
                                                           {219, "profilelbl_addbonusinfo"},
                                                           {217, "profilelbl_pro-notactive"}};
  for (const auto& [tag, key] : kTexts)
    if (QenUILabel* text = label(tag)) text->setString(Localization::ReadString(key));
}

// The stored level is also the index of the next cost: at level 3 the price of level 4 is
// costs[3]. Pro reads costs[0]. On a finished row, or without a cost, the label keeps its text.
void viProfilePanelMain::nextPriceOn(const Row& row) {
  QenUIButton* target = button(row);
  QenUILabel* priceLabel = target ? target->getLabel(kPriceLabel) : nullptr;
  const int current = truncated(level(row));
  const int next = costAt(slotItem(row.slot), row.kind == kPro ? 0 : current);
  if (priceLabel && next >= 0 && current < reachable(row)) priceLabel->setString(C::CSFDWithFormat(next));
}

// Updates the value text, the indicator and the price of one row, but not whether its button can
// be pressed; that takes a checkMax afterwards.
void viProfilePanelMain::refreshRow(const Row& row) {
  const int current = truncated(level(row));
  if (QenUILabel* value = label(row.valueTag)) value->setString(valueText(row, current));
  viLoaderCount* indicator = nullptr;
  switch (row.kind) {
    case kExtraTime:
      indicator = timeLevel.get();
      break;
    case kXPBonus:
      indicator = bonusLevel.get();
      break;
    case kPro:
      indicator = proState.get();
      break;
    default:
      indicator = wordLevel.get();
  }
  if (indicator) indicator->ShowLevel(indicatorTimeline(row, current));
  nextPriceOn(row);
}

// Redraws what depends on the user record except the avatar and the score card lock, which SetData
// handles. It can run again at any time, as it does after a nick change.
void viProfilePanelMain::setUserInfo() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (QenUILabel* nick = label(kNickTag)) nick->setString(user->nick);
  if (levelLabel) levelLabel->setString(C::CSFI(user->GetLevel()));

  // The rating arrives as text ("1523.47"): whole part with separators, then two decimals.
  const std::string& rating = user->rating;
  // "1523.47" splits into 1523 and "47". Only the whole part is parsed, so the decimals appear
  // exactly as they arrived, cut to two digits and not rounded.
  const std::size_t dot = rating.find('.');
  const std::string whole = dot == std::string::npos ? rating : rating.substr(0, dot);
  const double wholeValue = std::strtod(whole.c_str(), nullptr);
  if (QenUILabel* integer = label(kRatingTag))
    integer->setString(C::CSFDWithFormat(std::isfinite(wholeValue) ? static_cast<long>(wholeValue) : 0L));
  // Without a decimal point there are no decimals to show (its first digits are not decimals).
  if (QenUILabel* decimals = label(kRatingDecimalsTag))
    decimals->setString(dot == std::string::npos ? "" : rating.substr(dot + 1, 2));

  // The percentage becomes a share between 0 and 1, so the bar cannot outgrow its frame.
  const double progress = std::clamp(G::getExperiencePercentageForLevel(user->XP) / 100.0, 0.0, 1.0);
  if (bar && barFrame) {
    const float height = bar->getContentSize().height;
    // The bar is never narrower than it is high: in a frame 300 wide with a bar 20 high, 45% gives
    // 135, while 2% would give 6 and is raised to 20.
    const float width = std::max(barFrame->getContentSize().width * static_cast<float>(progress), height);
    // Ends a sizing still under way from an earlier call, so that two of them do not pull at the
    // same bar.
    bar->stopAllActions();
    bar->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::EaseSineInOut::create(SizeTo::create(1.0f, width, height))));
  }
  // The rows are drawn first and the buttons settled after that, in checkMax.
  for (const Row& row : rows()) refreshRow(row);
  checkMax();
  // A share reads as a percentage: 0.45 shows "45%".
  if (QenUILabel* percent = label(kPercentTag)) {
    const std::string shown = C::CSFI(static_cast<int>(std::lround(progress * 100)));
    percent->setString(C::Format(Localization::ReadString("generalpercent").c_str(), shown.c_str(), nullptr));
  }
}

// Closes the rows that have reached their last level and leaves the others to checkBalance. A row
// with nothing on sale has a last level of 0, so even level 0 counts as finished.
void viProfilePanelMain::checkMax() {
  for (const Row& row : rows()) {
    QenUIButton* target = button(row);
    if (!target) continue;
    const int current = truncated(level(row));
    if (current >= reachable(row)) {
      target->runAnimation("max");
      target->setEnabled(false);
      // This is where the Pro text turns to "active" after a purchase, as ProBought does not call
      // refreshRow.
      if (row.kind == kPro && current >= row.maximum)
        if (QenUILabel* value = label(row.valueTag)) value->setString(valueText(row, current));
    }
  }
  checkBalance();
}

// Sets the buttons of unfinished rows by what the player can pay. Finished rows are skipped, or
// the "max" state set by checkMax would be overwritten.
void viProfilePanelMain::checkBalance() {
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  for (const Row& row : rows()) {
    QenUIButton* target = button(row);
    const int current = truncated(level(row));
    if (!target || current >= reachable(row)) continue;
    const int next = costAt(slotItem(row.slot), row.kind == kPro ? 0 : current);
    const double balance = row.payWithStars ? user->stars : user->gems;
    // An exact balance is enough: 50 stars buy a level that costs 50, 49 do not.
    if (balance < next) {
      target->runAnimation("nofunds");
      target->setEnabled(false);
    } else {
      target->runAnimation("idle");
      target->setEnabled(true);
    }
  }
}

// The score card opens at the unlock level itself. Below it the button is disabled and its caption
// shows the level needed: with an unlock level of 5, a player at level 4 sees "5".
void viProfilePanelMain::checkLevelForBenefits() {
  QenUIButton* scoreCard = buttons[0];
  if (!scoreCard) return;
  const int unlock = QenJRLevelList::GetLevelForBenefit(UNLOCK_SCORECARD);
  if (QenJRUserInfo::getLastData()->GetLevel() < unlock) {
    scoreCard->setEnabled(false);
    scoreCard->runAnimation("locked");
    if (QenUILabel* caption = scoreCard->getLabel(0)) {
      caption->setString(C::CSFI(unlock));
      caption->mySetVAlign(engine::TextVAlignment::Center);
    }
  } else {
    scoreCard->setEnabled(true);
    scoreCard->runAnimation("idle");
  }
}

// Buys the next level of a row paid with stars and shows it before the server has answered. From
// extra time level 3 the price is costs[3], the counter becomes 4 and the row reads +4" at once.
// Funds are not compared here: checkBalance disables the button of a row that costs too much.
void viProfilePanelMain::buyLevel(const Row& row) {
  const UpgradeItem* item = slotItem(row.slot);
  const int current = truncated(level(row));
  // Going from level 3 to 4 needs at least four costs in the list, and the row must still be below
  // its maximum.
  if (!item || current + 1 > static_cast<int>(item->costs.size()) || current >= row.maximum) return;
  // Set before NewInventorySave, which reads price, currency and product from these members; the
  // answer handlers later read kind.
  kind = row.kind;
  price = costAt(item, current);
  payWithStars = true;
  product = ProductNumber::forUpgrade(item->upgradeID);
  inventory()->SetDouble(row.key, current + 1);
  NewInventorySave();
  refreshRow(row);
  checkMax();
}

// Pro costs gems and is a single step. The counter is set to 1 right away, but nothing is redrawn
// here; the page changes in ProBought once the server has accepted. If Pro is owned already or not
// on sale, only the buttons are refreshed.
void viProfilePanelMain::btnProClick() {
  const Row& row = rows()[2];
  if (inventory()->GetDouble(row.key) > 0) return checkMax();
  const UpgradeItem* item = slotItem(row.slot);
  if (!item || item->costs.empty()) return checkMax();
  kind = kPro;
  price = costAt(item, 0);
  payWithStars = false;
  product = ProductNumber::forUpgrade(item->upgradeID);
  inventory()->SetDouble(row.key, 1);
  NewInventorySave();
}

// Reports the purchase described by the members. The cost is sent as a negative amount of stars or
// gems together with the product number.
void viProfilePanelMain::NewInventorySave() {
  // Needs one CancelWaiting in return, which the two answer handlers provide.
  QenUIHelper::AddWaiting();
  auto document = QenNJRValuableSave::CreateRequest();
  if (payWithStars) {
    document->AddScorecardStar(-price, product);
  } else {
    document->AddScorecardGem(-price, product);
  }
  // Kept in a member so that detachRequest can still reach the request when the screen is left.
  request = protocol::sendDocument(
      protocol::senders::viProfilePanelMain::NewInventorySave, document->getDocument(), this,
      &viProfilePanelMain::NewInventorySaveFinished, &viProfilePanelMain::NewInventorySaveFailed);
}

void viProfilePanelMain::NewInventorySaveFinished() {
  // The request went through, but a status other than 0 is a refusal. Handing over before anything
  // is cleared lets the failure path cancel the waiting just once.
  if (QenJRValuableSave::lastStatus != 0) return NewInventorySaveFailed();
  request = nullptr;
  QenUIHelper::CancelWaiting();
  // The other kinds were drawn when they were bought, so only Pro has something left to show.
  if (kind == kPro) ProBought();
  checkMax();
}

// Takes back the one level that was written ahead of the answer, finding its row by kind. A
// counter raised from 3 to 4 returns to 3; Pro returns to 0.
void viProfilePanelMain::NewInventorySaveFailed() {
  request = nullptr;
  QenUIHelper::CancelWaiting();
  const Row* bought = nullptr;
  for (const Row& row : rows())
    if (row.kind == kind) bought = &row;
  if (!bought) return;
  if (kind == kPro) {
    inventory()->SetDouble(bought->key, 0);
  } else {
    inventory()->SetDouble(bought->key, level(*bought) - 1);
  }
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
  // btnProClick did not draw the purchase, so for Pro there is no text or indicator to restore.
  if (kind != kPro) refreshRow(*bought);
  checkMax();
}

// Shows the accepted Pro purchase, which also switches the player to avatar 1: on this page, in
// the displays that listen for the event, and in the user record, where a later SetData reads it.
void viProfilePanelMain::ProBought() {
  if (avatar) avatar->SetAvatar(1);
  tavlo2::emit(tavlo2::ev::kAvatarSelectionChanged, 1);
  QenJRUserInfo::getLastData()->setAvatar(1);
  if (proState) proState->ShowLevel("1");
  checkMax();
}

void viProfilePanelMain::detachRequest() {
  if (!request) return;
  // The request was given this page as its target. Dropping the reference alone would not clear
  // that, so a late answer could still call into a page that is gone.
  request->setCallbacks<viProfilePanelMain>(nullptr, nullptr, nullptr);
  request = nullptr;
}
