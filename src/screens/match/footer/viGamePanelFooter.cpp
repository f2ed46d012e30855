/*
 * Fills a strip of labels, an avatar and an experience bar inside a designer node, and plays the
 * end-of-match gains over it. SetData draws the last received user data and subscribes to save
 * replies, each of which runs SetData again. AddStar and AddXP drop that subscription first, so
 * that a reply cannot redraw the strip under their animations; the next SetData restores it. Both
 * also work on the same input lock: starLock_ makes a star gain's lock outlast the earlier unlock
 * that AddXP schedules. AddBoth sends the match's stars and spent gems as one save.
 */
#include "screens/match/footer/viGamePanelFooter.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/HDevice.h"
#include "app/HLayout.h"
#include "app/HState.h"
#include "app/ScreenPorts.h"
#include "economy/GLevels.h"
#include "economy/M.h"
#include "economy/ProductNumbers.h"
#include "economy/U.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleEmitter.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viPanelSmallAvatar.h"
#include "screens/menus/popups/scnPopup.h"
#include "screens/menus/profile/viPanelAvatar.h"
#include "text/C.h"
#include "ui/CountTo.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUILabel.h"
#include "ui/SizeTo.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// Toward zero, held at the int limits; a NaN is nothing.
long whole(double value) {
  // Comparisons with a NaN are false, so without this test it would pass both limits and reach the
  // cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<long>(value);
}

// The number a label shows with "." separating thousands.
long shownNumber(const QenUILabel* label) {
  if (!label) return 0;
  std::string digits;
  // strtol stops at the first character that is not a digit: "12.500" would read as 12, while
  // without its dots it reads as 12500.
  for (char c : label->getString())
    if (c != '.') digits += c;
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, 10);
  // strtol leaves end at the start when it converted nothing, so an empty or wordy label counts as
  // 0.
  return end == digits.c_str() ? 0 : value;
}

}  // namespace

const tavlo2::LayoutContract& viGamePanelFooter::contract() {
  // Each entry is a path of tags from the node down. Tags repeat between levels: 200 is the nick
  // at the top but the level's label under 104, and 100 is the fill under 101 but the emitter
  // under 106, so a lookup needs the whole path.
  static const tavlo2::LayoutContract footer{"game_footer",
                                             {{kNickTag},
                                              {kStarsTag},
                                              {kGemsTag},
                                              {kBarTag},
                                              {kBarTag, kBarFillTag},
                                              {kGlowStartTag},
                                              {kGlowEndTag},
                                              {kLevelTag},
                                              {kLevelTag, kLevelLabelTag},
                                              {kAvatarTag},
                                              {kSparkleTag},
                                              {kSparkleTag, kEmitterTag}},
                                             {}};
  return footer;
}

// Returns null for a null node. The node is wrapped before FirstInit because the binds there look
// for their children in it.
engine::RefPtr<viGamePanelFooter> viGamePanelFooter::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelFooter> footer = engine::createRef<viGamePanelFooter>();
  footer->wrap(node, &contract(), "game_footer");
  footer->FirstInit();
  return footer;
}

viGamePanelFooter::~viGamePanelFooter() {
  // The jobs and actions below call back into this footer; the node may outlive it.
  if (engine::Node* node = getNode()) {
    // These are the keys that AddStar and AddXP schedule under. Their lambdas hold a bare this, so
    // a job added under a new key has to be listed here too.
    for (const char* key : {"AddNoTouch", "RemoveStarLock", "RemoveNoTouch", "ShowlevelPopup"})
      node->unschedule(key);
  }
  // The sequences of AddXP contain CallFuncs that hold this, and they run on the fill node.
  if (fill_) fill_->stopAllActions();
}

void viGamePanelFooter::FirstInit() {
  initLabels();
  bar_ = bind({kBarTag});
  fill_ = bind({kBarTag, kBarFillTag});
  level_ = bind({kLevelTag});
  sparkle_ = bind({kSparkleTag});
  // The results of this bind and the three after it are not kept; SetData, setLevelShown and AddXP
  // look these children up again by tag.
  bind({kSparkleTag, kEmitterTag});
  bind({kGlowStartTag});
  bind({kGlowEndTag});
  bind({kLevelTag, kLevelLabelTag});
  if (sparkle_) sparkle_->setVisible(false);
  if (engine::Node* holder = bind({kAvatarTag})) {
    // At most one of avatar_ and smallAvatar_ gets set, which is why SetData tests each. If the
    // display cannot take the holder's place, both stay null.
    if (H::getScreenType() == kDisplayScreenType) {
      engine::RefPtr<engine::Node> display = H::readFile("avatar_display");
      if (tavlo2::replaceDesignerNode(holder, display.get())) {
        display->setScale(kDisplayScale);
        avatar_ = viPanelAvatar::createWithNode(display.get());
      }
    } else {
      smallAvatar_ = viPanelSmallAvatar::createWithNode(holder);
    }
  }
  // These three stay registered for the footer's life. The save subscription lives in saveEvents_,
  // so it can be dropped without touching them.
  events_.on(tavlo2::ev::kGpfRefreshData, [this] { SetData(); });
  events_.on(tavlo2::ev::kAddXp, [this](int xp) { AddXP(xp); });
  events_.on(tavlo2::ev::kAddStar, [this](int stars) { AddStar(stars); });
}

void viGamePanelFooter::initLabels() {
  nick_ = bind<QenUILabel>({kNickTag});
  stars_ = bind<QenUILabel>({kStarsTag});
  gems_ = bind<QenUILabel>({kGemsTag});
}

// Without a bar the width is 0, and so is any share computed from it.
float viGamePanelFooter::barWidth() const { return bar_ ? bar_->getContentSize().width : 0.0f; }

void viGamePanelFooter::setLevelShown(int level) {
  if (QenUILabel* label = dynamic_cast<QenUILabel*>(find({kLevelTag, kLevelLabelTag})))
    label->setString(C::CSFI(level));
}

void viGamePanelFooter::SetData() {
  for (int tag : {kGlowStartTag, kGlowEndTag}) {
    if (engine::Node* glow = find({tag})) {
      // Ends whatever the glows were still running, so that a refresh starts them from their idle
      // timeline.
      glow->stopAllActions();
      tavlo2::timeline::run(glow, "idle");
    }
  }
  // Registered here and not in FirstInit, because this is also what brings the subscription back
  // after AddStar or AddXP has removed it.
  saveEvents_.on(tavlo2::ev::kQenjrValuableSave, [this](QenNJResponse*) { SetData(); });
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (nick_) nick_->setString(user->nick);
  setLevelShown(G::getLevelFromXP(user->XP));
  if (gems_) gems_->setString(C::CSFDWithFormat(whole(user->gems)));
  if (stars_) stars_->setString(C::CSFDWithFormat(whole(user->stars)));
  if (avatar_) avatar_->SetAvatar(user->getAvatar());
  if (smallAvatar_) smallAvatar_->SetAvatar(user->getAvatar());
  if (fill_) {
    // The percentage runs to 100, hence the division: a bar 400 wide at 25 percent gives a fill of
    // 400 * 25 / 100 = 100.
    const float width =
        barWidth() * static_cast<float>(G::getExperiencePercentageForLevel(user->XP)) / 100.0f;
    // A size action still running would compete with the new one for the fill's width.
    fill_->stopAllActions();
    fill_->runAction(SizeTo::create(1.0f, width, fill_->getContentSize().height));
  }
}

// Changes the label alone: with 50 gems stored and 3 used in this match it shows 47, while the
// stored balance stays 50. The charge itself is sent by AddBoth.
void viGamePanelFooter::SetTempGemCount() {
  const Game* game = GameManager::getInstance()->getGame();
  const long used = game ? game->gemsUsed : 0;
  if (gems_) gems_->setString(C::CSFDWithFormat(whole(QenJRUserInfo::getLastData()->gems) - used));
}

void viGamePanelFooter::AddStar(int stars) {
  // The end-of-match save brings balances the count-up has not reached yet.
  saveEvents_.off(tavlo2::ev::kQenjrValuableSave);
  const Game* game = GameManager::getInstance()->getGame();
  const int gemsUsed = game ? game->gemsUsed : 0;
  if (stars > 0) {
    // The count-up starts from the number on the label, not from the stored balance, which may
    // already differ from what the player sees.
    const long shown = shownNumber(stars_);
    // Set at once, although input goes off only at 2 s. AddXP may schedule its unlock for 2 s or
    // 3.3 s, and RemoveNoTouch ignores it while this is set. The count-up ends at 3 + 2 = 5 s,
    // together with the lock.
    starLock_ = true;
    engine::Node* node = getNode();
    node->scheduleOnce([this](float) { AddNoTouch(); }, kStarLock, "AddNoTouch");
    node->scheduleOnce(
        [this](float) {
          // Must be cleared before the call, since RemoveNoTouch returns early while it is set.
          starLock_ = false;
          RemoveNoTouch();
        },
        kStarUnlock, "RemoveStarLock");
    if (stars_) {
      stars_->stopAllActions();
      stars_->runAction(engine::Sequence::create(
          engine::DelayTime::create(kCountUpDelay),
          CountTo::create(kCountUpTime, static_cast<float>(shown), static_cast<float>(stars))));
    }
  }
  // Gems spent on bonus words are charged here even when the match earned no stars.
  if (stars > 0 || gemsUsed != 0) AddBoth(std::max(stars, 0));
}

// Sends both changes in one request, with the gems as a negative amount: 3 gems used go out as -3.
// Without a game the gem change is 0. No success handler is passed; a failure leads to
// AddBothFailed.
void viGamePanelFooter::AddBoth(int stars) {
  const Game* game = GameManager::getInstance()->getGame();
  const int gemsUsed = game ? game->gemsUsed : 0;
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddBoth(-gemsUsed, stars, ProductNumber::kMatchEnd);
  protocol::sendDocument(protocol::senders::viGamePanelFooter::AddBoth, request->getDocument(), this, nullptr,
                         &viGamePanelFooter::AddBothFailed);
}

// Tells the player and nothing more; the amounts are not sent again from here.
void viGamePanelFooter::AddBothFailed() { app::screens().showInformation(tavlo2::infoPopup::kNetworkError); }

void viGamePanelFooter::AddXP(int xp) {
  // The end-of-match animations own the strip until the next refresh: a save's reply (the
  // level-up gift's) carries the experience from before the match.
  saveEvents_.off(tavlo2::ev::kQenjrValuableSave);
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // The gain is added to a local copy. The stored user data keeps the old experience, which the
  // level comparison below relies on.
  const double newXP = static_cast<double>(whole(user->XP + xp));
  const int level = G::getLevelFromXP(newXP);
  setLevelShown(level);
  if (!fill_ || !sparkle_) return;
  // The sparkle rides on the bar's end while it fills.
  if (sparkle_->getParent() != fill_) {
    // Removing the sparkle from its parent may release the last reference to it; this one keeps it
    // alive until addChild takes it over.
    engine::RefPtr<engine::Node> keep(sparkle_);
    sparkle_->removeFromParent(false);
    sparkle_->setPosition({fill_->getContentSize().width, fill_->getContentSize().height / 2});
    fill_->addChild(sparkle_);
  }
  if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(sparkle_->getChildByTag(kEmitterTag)))
    emitter->resetSystem();
  const float height = fill_->getContentSize().height;
  // Cut to whole units: a bar 333 wide at 25 percent gives 83.25, so the fill stops at 83.
  const float share = static_cast<float>(
      std::trunc(barWidth() * static_cast<float>(G::getExperiencePercentageForLevel(newXP)) / 100.0f));
  auto show = engine::CallFunc::create([this] { showXPstars(); });
  auto hide = engine::CallFunc::create([this] { hideXPstars(); });
  fill_->stopAllActions();
  // The stored level is still that of the old experience. If the gain does not change it, one fill
  // of 2 s is enough and input returns at the same 2 s.
  if (user->GetLevel() == level) {
    getNode()->scheduleOnce([this](float) { RemoveNoTouch(); }, kXPUnlock, "RemoveNoTouch");
    fill_->runAction(engine::Sequence::create(show, SizeTo::create(2.0f, share, height), hide));
    return;
  }
  getNode()->scheduleOnce([this](float) { RemoveNoTouch(); }, kLevelUpUnlock, "RemoveNoTouch");
  // A level-up fills the bar in 2 s, pauses 0.2 s, empties it at once and fills it to the new
  // share in 1 s, 3.2 s in all. The unlock at 3.3 s and the pop-up at 3.5 s are set to follow
  // that, so a change to these durations means changing those constants too.
  fill_->runAction(engine::Sequence::create(
      show, SizeTo::create(2.0f, barWidth(), height), hide, engine::DelayTime::create(0.2f),
      SizeTo::create(0.0f, 0.0f, height), engine::CallFunc::create([this] { showXPstars(); }),
      SizeTo::create(1.0f, share, height), engine::CallFunc::create([this] { hideXPstars(); })));
  getNode()->scheduleOnce([this](float) { ShowlevelPopup(); }, kLevelPopupDelay, "ShowlevelPopup");
}

void viGamePanelFooter::ShowlevelPopup() {
  // H::lastLevel is the level scnGame::CreateSubmit noted before sending the match. If it was 4
  // and the stored level is still 4, the pop-up shows 5; if the stored level is already 5, it is
  // shown as it is.
  int level = QenJRUserInfo::getLastData()->GetLevel();
  // The server has not yet sent the user info of the new level.
  if (level == H::lastLevel) level += 1;
  M::getInstance()->CheckNickChange(level);
  scnPopup::CreatePopUp()->ShowLevel(level);
  U::getInstance()->CheckDailyBonusIncrease();
}

// Switches the event dispatcher itself, so input stays off beyond this strip until RemoveNoTouch
// gets past the star lock or other code turns it on.
void viGamePanelFooter::AddNoTouch() { tavlo2::setEventDispatcherEnabled(false); }

void viGamePanelFooter::RemoveNoTouch() {
  // A star gain's lock lasts to its own end.
  if (starLock_) return;
  tavlo2::setEventDispatcherEnabled(true);
}

void viGamePanelFooter::showXPstars() {
  if (sparkle_) sparkle_->setVisible(true);
}

void viGamePanelFooter::hideXPstars() {
  if (sparkle_) sparkle_->setVisible(false);
}
