/*
 * Runs the panel shown after a match, which has three faces in one layout: the offer of extra
 * time, the summary of XP and stars, and the next game. State codes arrive by event in
 * StateHandler, which picks a face and starts a timeline; when that timeline ends,
 * AnimationHandler may emit the code for the next step. SummaryScreen works out totalXP and
 * totalStars, and SummaryScreenAnimation sends them on, so the first must run before the second. A
 * purchase raises the inventory level at once and takes it back if the save request fails.
 */
#include "screens/match/summary/viGamePanelSummary.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/HState.h"
#include "app/ScreenPorts.h"
#include "economy/Inventory.h"
#include "economy/ProductNumbers.h"
#include "economy/UpgradeItem.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleEmitter.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/SizeTo.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

namespace state = tavlo2::gameState;

// Drops the fraction and holds the result within the int range, since casting a double outside it
// is undefined. NaN fails both comparisons, so it is caught first.
int truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The user record must have arrived before this is called. The inventory may still be null, and
// the callers test for that.
Inventory* inventory() { return QenJRUserInfo::getLastData()->getInventory(); }

UpgradeItem* extraTimeItem() { return QenJRUpgradeList::getLastData()->getItem(UpgradeSlot::kExtraTime); }

// A label the layout lacks is passed over, so the screens can set their texts without testing each
// one.
void setText(QenUILabel* label, const std::string& text) {
  if (label) label->setString(text);
}

void badge(engine::Node* node, bool on) { tavlo2::timeline::run(node, on ? "on" : "off"); }

}  // namespace

const tavlo2::LayoutContract& viGamePanelSummary::contract() {
  static const tavlo2::LayoutContract summary{"game_summary",
                                              {{kContainerTag},
                                               {kContainerTag, kSummaryTag},
                                               {kContainerTag, kMoreTimeTag},
                                               {kContainerTag, kNextGameTag},
                                               {kContainerTag, kSummaryTag, kXPTitleTag},
                                               {kContainerTag, kSummaryTag, kScoreTitleTag},
                                               {kContainerTag, kSummaryTag, kXPValueTag},
                                               {kContainerTag, kSummaryTag, kStarsValueTag},
                                               {kContainerTag, kSummaryTag, kBonusXPTag},
                                               {kContainerTag, kSummaryTag, kBonusStarsTag},
                                               {kContainerTag, kSummaryTag, kTotalStarsTag},
                                               {kContainerTag, kSummaryTag, kBonusWordsBadgeTag},
                                               {kContainerTag, kSummaryTag, kXPBonusBadgeTag},
                                               {kContainerTag, kSummaryTag, kDailyBonusBadgeTag},
                                               {kContainerTag, kSummaryTag, kBonusStarsBadgeTag},
                                               {kContainerTag, kSummaryTag, kBarTag, kBarFillTag},
                                               {kContainerTag, kSummaryTag, kBarTag, kTotalXPTag},
                                               {kContainerTag, kSummaryTag, kBarFrameTag},
                                               {kContainerTag, kSummaryTag, kStarParticlesTag},
                                               {kContainerTag, kMoreTimeTag, kTitleTag},
                                               {kContainerTag, kMoreTimeTag, kTextTag},
                                               {kContainerTag, kMoreTimeTag, kButtonTag},
                                               {kContainerTag, kNextGameTag, kTitleTag},
                                               {kContainerTag, kNextGameTag, kTextTag},
                                               {kContainerTag, kNextGameTag, kButtonTag}},
                                              {"outside", "intro", "outro"}};
  return summary;
}

engine::RefPtr<viGamePanelSummary> viGamePanelSummary::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelSummary> panel = engine::createRef<viGamePanelSummary>();
  // The wrap comes first because build binds its paths below the wrapped node.
  panel->wrap(node, &contract(), "game_summary");
  panel->build();
  return panel;
}

viGamePanelSummary::~viGamePanelSummary() {
  if (buyButton) {
    QenUIButton* button = buyButton;
    // The completion set in build holds this panel. The button's node may live longer, so it gets
    // back a handler that needs only the button.
    tavlo2::timeline::setCompletion(button->getNode(), [button] { button->AnimationHandler(); });
  }
  // Their delayed calls reach back into this panel; the nodes may outlive it.
  if (totalStarsValue) totalStarsValue->stopAllActions();
  if (starParticles) starParticles->stopAllActions();
}

void viGamePanelSummary::build() {
  // Puts the summary's path before a tag list: at({kBarTag, kBarFillTag}) becomes container,
  // summary, bar, fill.
  auto at = [](std::initializer_list<int> below) {
    tavlo2::TagPath path = {kContainerTag, kSummaryTag};
    path.insert(path.end(), below);
    return path;
  };
  container = bind({kContainerTag});
  summaryPanel = bind({kContainerTag, kSummaryTag});
  moreTimePanel = bind({kContainerTag, kMoreTimeTag});
  nextGamePanel = bind({kContainerTag, kNextGameTag});
  xpTitle = bind<QenUILabel>(at({kXPTitleTag}));
  scoreTitle = bind<QenUILabel>(at({kScoreTitleTag}));
  xpValue = bind<QenUILabel>(at({kXPValueTag}));
  starsValue = bind<QenUILabel>(at({kStarsValueTag}));
  bonusXPValue = bind<QenUILabel>(at({kBonusXPTag}));
  bonusStarsValue = bind<QenUILabel>(at({kBonusStarsTag}));
  totalStarsValue = bind<QenUILabel>(at({kTotalStarsTag}));
  bonusWordsBadge = bind(at({kBonusWordsBadgeTag}));
  xpBonusBadge = bind(at({kXPBonusBadgeTag}));
  dailyBonusBadge = bind(at({kDailyBonusBadgeTag}));
  bonusStarsBadge = bind(at({kBonusStarsBadgeTag}));
  xpBar = bind(at({kBarTag, kBarFillTag}));
  totalXPValue = bind<QenUILabel>(at({kBarTag, kTotalXPTag}));
  barFrame = bind(at({kBarFrameTag}));
  starParticles = bind(at({kStarParticlesTag}));
  // The stars stay hidden until showStarParticles, three seconds after the summary begins to
  // count.
  if (starParticles) starParticles->setVisible(false);
  offerTitle = bind<QenUILabel>({kContainerTag, kMoreTimeTag, kTitleTag});
  offerText = bind<QenUILabel>({kContainerTag, kMoreTimeTag, kTextTag});
  buyButton = bindWidget<QenUIButton>({kContainerTag, kMoreTimeTag, kButtonTag}, true);
  nextTitle = bind<QenUILabel>({kContainerTag, kNextGameTag, kTitleTag});
  nextText = bind<QenUILabel>({kContainerTag, kNextGameTag, kTextTag});
  nextButton = bindWidget<QenUIButton>({kContainerTag, kNextGameTag, kButtonTag}, false);
  if (buyButton) {
    buyButton->callback = [this] { btnBuyTimeClick(); };
    // A click's "release" ends in the look the balance gave ("max", "nofunds"), not in "idle".
    QenUIButton* button = buyButton;
    // This replaces the button's own completion handler, so the step from "touchIntro" to "touch"
    // has to be passed on here as well.
    tavlo2::timeline::setCompletion(button->getNode(), [this, button] {
      if (button->lastCompletedAnimation() == "release")
        button->runAnimation(buyLook);
      else
        button->runFollowing({{"touchIntro", "touch"}});
    });
  }
  if (nextButton) nextButton->callback = [this] { btnNex_NextGameClick(); };

  runAnimation("outside");
  listenForCompletion();
  stateCode = 0;
  // The events are connected last, when the nodes and buttons their handlers use are bound.
  events.on(tavlo2::ev::kStateChanged, [this](int code) { StateHandler(code); });
  events.on(tavlo2::ev::kGameBoardOutro, [this](int code) { GameOutro(code); });
}

// A match of type Online keeps the online screens even if H::isOnline goes false before it ends.
// Places that read H::isOnline directly follow the connection alone.
bool viGamePanelSummary::online() {
  return H::isOnline || GameManager::getInstance()->getPlayerType() == playerType::Online;
}

// Shows one face and hides the other two. If the wanted face is null, none is left visible.
void viGamePanelSummary::show(engine::Node* panel) {
  for (engine::Node* each : {summaryPanel, moreTimePanel, nextGamePanel})
    if (each) each->setVisible(each == panel);
}

void viGamePanelSummary::StateHandler(int code) {
  // The former code is kept because kWaiting acts only when it follows kEndPanelsIn.
  const int before = stateCode;
  stateCode = code;
  engine::Node* root = getNode();
  switch (code) {
    case state::kPlayBegins:
      root->setVisible(false);
      runAnimation("outro");
      break;
    case state::kPlayOver:
      root->setVisible(true);
      // Only the face is chosen here; the panel slides in with "intro" at kGamePanelsOut, so its
      // texts and button are ready before it is seen.
      if (online())
        MoreTimeScreen();
      else
        NextGameScreenOffline();
      break;
    case state::kGamePanelsOut:
      runAnimation("intro");
      break;
    case state::kWaiting:
      if (before == state::kEndPanelsIn && H::isOnline) {
        // No new purchase may start while the offer leaves. The end of this "outro" makes
        // AnimationHandler move on to kSummaryShown.
        if (buyButton) buyButton->setEnabled(false);
        runAnimation("outro");
      }
      break;
    case state::kSummaryShown:
      // Must come before the "intro": when that ends, SummaryScreenAnimation uses the totals
      // worked out here.
      if (online()) SummaryScreen();
      runAnimation("intro");
      break;
    case state::kFinal:
      if (online()) {
        runAnimation("outro");
      } else if (nextButton) {
        // Offline there is no further face. The button that NextGameScreenOffline hid appears on
        // the one already shown.
        nextButton->setVisible(true);
        nextButton->setEnabled(true);
      }
      break;
    case state::kNextGameShown:
      if (online()) {
        NextGameScreen();
        runAnimation("intro");
      }
      break;
    default:
      break;
  }
  previousCode = before;
}

// Turns the end of a timeline into the next step. The state is tested along with the name because
// "outro" also plays in other states, such as kPlayBegins, where nothing may follow. The chain is:
// "outro" in kWaiting leads to the summary, its "intro" starts the counting, and "outro" in kFinal
// leads a training match that is online to the next-game face.
void viGamePanelSummary::AnimationHandler() {
  const std::string done = lastCompletedAnimation();
  if (done == "outro" && stateCode == state::kWaiting) {
    tavlo2::emit(tavlo2::ev::kStateChanged, state::kSummaryShown);
  } else if (done == "outro" && stateCode == state::kFinal &&
             GameManager::getInstance()->getPlayerType() == playerType::Training && H::isOnline) {
    tavlo2::emit(tavlo2::ev::kStateChanged, state::kNextGameShown);
  } else if (done == "intro" && stateCode == state::kSummaryShown && online()) {
    SummaryScreenAnimation();
  }
}

void viGamePanelSummary::GameOutro(int /*code*/) {
  switch (stateCode) {
    case state::kPlayOver:
    case state::kGamePanelsOut:
    case state::kSummaryShown:
    case state::kEndPanelsIn:
    case state::kNextGameShown:
      runAnimation("outro");
      break;
    case state::kWaiting:
    case state::kFinal:
      // With a connection StateHandler starts the "outro" itself, at kFinal and at kWaiting after
      // kEndPanelsIn; offline the panel is still in place and leaves with the board.
      if (!H::isOnline) runAnimation("outro");
      break;
    default:
      break;
  }
}

// Works out and shows the totals, and keeps them for the animation. Example: 200 XP, an sXPBonus
// of 2 and 3 bonus words with the daily bonus give 200 * 0.05 * 2 = 20, then 30 * 3 = 90, then 200
// more. The bonus is 310 and totalXP 510.
void viGamePanelSummary::SummaryScreen() {
  if (barFrame) {
    // Ends what a former summary may have left running on the frame before it returns to "idle".
    barFrame->stopAllActions();
    tavlo2::timeline::run(barFrame, "idle");
  }
  show(summaryPanel);
  // Hidden first and shown again at the end only if there is XP, so a match without any has no
  // bar.
  if (xpBar) xpBar->setVisible(false);

  GameManager* manager = GameManager::getInstance();
  const Game* game = manager->getGame();
  const int xp = manager->getGameXP();
  const int stars = game ? truncated(game->starScore) : 0;
  const int bonusStars = game ? truncated(game->bonusStarScore) : 0;
  const int bonusWords = game ? static_cast<int>(game->foundBonusWords.size()) : 0;
  setText(xpTitle, C::toUpper(Localization::ReadString("profilelbl_xp")));
  setText(scoreTitle, Localization::ReadString("boardlbl_score"));
  setText(xpValue, C::CSFI(xp));
  setText(starsValue, C::CSFI(stars));

  int bonus = 0;
  const double xpBonusLevel = inventory() ? inventory()->GetDouble("sXPBonus") : 0.0;
  const bool xpBonus = xpBonusLevel != 0.0 && xp >= 1;
  badge(xpBonusBadge, xpBonus);
  // Sets the bonus where the two below add to it, so this one has to stay first. Each level is
  // worth 5 per cent of the match's XP.
  if (xpBonus) bonus = truncated(static_cast<double>(xp) * 0.05 * xpBonusLevel);
  const bool wordsBonus = bonusWords >= 1 && xp >= 1;
  badge(bonusWordsBadge, wordsBonus);
  if (wordsBonus) bonus += 30 * bonusWords;
  // The daily count spends the day's free life: a match without XP keeps it.
  const bool daily = xp > 0 && inventory() && inventory()->getDailyXPBonusCount() != 0.0;
  badge(dailyBonusBadge, daily);
  // Adds the match's own XP once more; the upgrade and word bonuses are not doubled.
  if (daily) bonus += xp;
  setText(bonusXPValue, C::CSFI(bonus));

  badge(bonusStarsBadge, bonusStars != 0);
  setText(bonusStarsValue, C::CSFI(bonusStars));
  totalStars = stars + bonusStars;
  setText(totalStarsValue, C::CSFI(totalStars));

  totalXP = xp + bonus;
  setText(totalXPValue, C::CSFI(totalXP));
  if (totalXP != 0 && xpBar && barFrame) {
    xpBar->setVisible(true);
    // The bar starts as wide as its frame, and SummaryScreenAnimation takes it from there to
    // kBarRestWidth.
    xpBar->setContentSize({barFrame->getContentSize().width, xpBar->getContentSize().height});
  }
}

void viGamePanelSummary::SummaryScreenAnimation() {
  if (totalXP != 0 && xpBar) {
    // A resize still running from before would work against the new one on the same node.
    xpBar->stopAllActions();
    xpBar->runAction(SizeTo::create(2.0f, kBarRestWidth, xpBar->getContentSize().height));
    SoundManager::getInstance()->playEffect("xpBarLoading");
    tavlo2::emit(tavlo2::ev::kAddXp, totalXP);
  }
  const Game* game = GameManager::getInstance()->getGame();
  const int gemsUsed = game ? game->gemsUsed : 0;
  // Sound and particles each wait 3 seconds on their own node, so they start together; the
  // particles are hidden 2 seconds later, at 5. Both nodes' actions call into this panel, which is
  // why the destructor stops them.
  if (totalStars != 0) {
    if (totalStarsValue)
      totalStarsValue->runAction(engine::Sequence::create(
          engine::DelayTime::create(3.0f), engine::CallFunc::create([this] { playStarParticleSound(); })));
    if (starParticles)
      starParticles->runAction(engine::Sequence::create(
          engine::DelayTime::create(3.0f), engine::CallFunc::create([this] { showStarParticles(); }),
          engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { hideStarParticles(); })));
  }
  // At once: the footer's own delays count from here. A match that spent gems on bonus
  // words and earned no stars still goes to the footer, which saves the spending.
  if (totalStars != 0 || gemsUsed != 0) tavlo2::emit(tavlo2::ev::kAddStar, totalStars);
}

void viGamePanelSummary::showStarParticles() {
  if (!starParticles) return;
  starParticles->setVisible(true);
  tavlo2::timeline::run(starParticles, "idle");
  if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(starParticles->getChildByTag(kEmitterTag)))
    emitter->resetSystem();
}

void viGamePanelSummary::hideStarParticles() {
  if (starParticles) starParticles->setVisible(false);
}

void viGamePanelSummary::playStarParticleSound() { SoundManager::getInstance()->playEffect("starParticle"); }

// The number of levels already bought, which is also the index of the next level's cost. Without
// an inventory it is 0.
int viGamePanelSummary::extraTimeLevel() const {
  return inventory() ? truncated(inventory()->GetDouble("sExtraTime")) : 0;
}

// One cost per level, so the number of costs is the highest level; without the item it is 0.
int viGamePanelSummary::extraTimeLevels() const {
  UpgradeItem* item = extraTimeItem();
  return item ? static_cast<int>(item->costs.size()) : 0;
}

// Writes only the inventory held here; InventorySaveReq sends the purchase. A click uses it to
// raise the level and a failure to put it back.
void viGamePanelSummary::setExtraTimeLevel(int level) {
  if (inventory()) inventory()->SetDouble("sExtraTime", level);
}

void viGamePanelSummary::MoreTimeScreen() {
  show(moreTimePanel);
  if (buyButton) {
    // Enabled and "idle" come first, because checkBalance at the end can only turn the button off
    // or change its look.
    buyButton->setEnabled(true);
    look("idle");
  }
  if (nextButton) nextButton->setEnabled(false);
  setText(offerTitle, Localization::ReadString("endgamehdr_nonpro"));
  setText(offerText, Localization::ReadString("endgamelbl_nonpro-desc"));
  if (buyButton) setText(buyButton->getLabel(0), Localization::ReadString("boardbtn_buysecond"));
  checkBalance();
}

// Sets the price and look of the offer from the level and the stars. With costs {"50", "100"},
// level 1 offers 100, and level 2 has none left and shows "max". It does not enable the button, so
// the callers do that before they call it.
void viGamePanelSummary::checkBalance() {
  const int level = extraTimeLevel();
  UpgradeItem* item = extraTimeItem();
  const int levels = extraTimeLevels();
  if (levels <= level || level < 0 || !item) {
    if (buyButton) {
      buyButton->setEnabled(false);
      look("max");
    }
    if (nextButton) nextButton->setEnabled(false);
    return;
  }
  // The costs are texts; strtod gives 0 for one that does not begin with a number.
  const double cost = std::strtod(item->costs[static_cast<std::size_t>(level)].c_str(), nullptr);
  if (!buyButton) return;
  setText(buyButton->getLabel(1), C::CSFDWithFormat(truncated(cost)));
  // A balance equal to the cost is enough. btnBuyTimeClick tests the same way, so the look and the
  // click agree.
  if (cost > QenJRUserInfo::getLastData()->stars) {
    look("nofunds");
    buyButton->setEnabled(false);
  }
}

void viGamePanelSummary::look(const char* name) {
  // Kept because a click plays its own timelines over the look; the completion set in build
  // returns to this one after "release".
  buyLook = name;
  if (buyButton) buyButton->runAnimation(name);
}

void viGamePanelSummary::btnBuyTimeClick() {
  const int level = extraTimeLevel();
  UpgradeItem* item = extraTimeItem();
  // The last level is bought out: the button already shows "max".
  if (!item || level < 0 || level >= extraTimeLevels()) return;
  const double cost = std::strtod(item->costs[static_cast<std::size_t>(level)].c_str(), nullptr);
  // The balance is tested again at the click, since it may have changed after checkBalance drew
  // the button.
  if (cost > QenJRUserInfo::getLastData()->stars) return;
  price = truncated(cost);
  // Noted before the level is raised, so that a failed request can restore it.
  levelBeforePurchase = level;
  setExtraTimeLevel(level + 1);
  // Stays off until the answer comes: a second click would overwrite price and levelBeforePurchase
  // while the first purchase is still open.
  if (buyButton) buyButton->setEnabled(false);
  InventorySaveReq();
}

void viGamePanelSummary::InventorySaveReq() {
  UpgradeItem* item = extraTimeItem();
  if (!item) return;
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddScorecardStar(
      price == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -price,
      ProductNumber::forUpgrade(item->upgradeID));
  protocol::sendDocument(protocol::senders::viGamePanelSummary::InventorySaveReq, request->getDocument(),
                         this, &viGamePanelSummary::InventorySaveReqFinished,
                         &viGamePanelSummary::InventorySaveReqFailed);
}

void viGamePanelSummary::InventorySaveReqFinished() {
  // An answer can arrive and still refuse the purchase; any status but 0 takes the same way back
  // as a failed request.
  if (QenJRValuableSave::lastStatus != 0) {
    InventorySaveReqFailed();
    return;
  }
  // -1 means no purchase is open, so a later failure has no level to restore.
  levelBeforePurchase = -1;
  app::screens().showInformation(tavlo2::infoPopup::kExtraTime);
  // An answer may come late, when NextGameScreen has already turned this button off; it must not
  // be enabled again there. Otherwise checkBalance shows the next level's price.
  if (stateCode != state::kNextGameShown && buyButton) {
    buyButton->setEnabled(true);
    checkBalance();
  }
}

void viGamePanelSummary::InventorySaveReqFailed() {
  // The level was written before the request; a purchase that did not happen takes it back.
  if (levelBeforePurchase >= 0) setExtraTimeLevel(levelBeforePurchase);
  levelBeforePurchase = -1;
  app::screens().showInformation(tavlo2::infoPopup::kNetworkError);
  if (stateCode != state::kNextGameShown && buyButton) {
    buyButton->setEnabled(true);
    // The look returns to "idle" first, so that checkBalance can still replace it with "max" or
    // "nofunds".
    look("idle");
    checkBalance();
  }
}

void viGamePanelSummary::NextGameScreen() {
  show(nextGamePanel);
  if (buyButton) buyButton->setEnabled(false);
  if (nextButton) {
    // Made visible as well as enabled, because NextGameScreenOffline hides the same button.
    nextButton->setVisible(true);
    nextButton->setEnabled(true);
    setText(nextButton->getLabel(0), Localization::ReadString("boardbtn_singlenextgame"));
  }
  setText(nextTitle, Localization::ReadString("boardhdr_single-endgame"));
  setText(nextText, Localization::ReadString("boardlbl_singledesc-endgame"));
}

// Already shown at kPlayOver, with its button hidden and off; StateHandler brings the button out
// at kFinal.
void viGamePanelSummary::NextGameScreenOffline() {
  show(nextGamePanel);
  setText(nextTitle, Localization::ReadString("boardhdr_singleoffline"));
  setText(nextText, Localization::ReadString("boardlbl_singleofflinedesc"));
  if (buyButton) buyButton->setEnabled(false);
  if (nextButton) {
    setText(nextButton->getLabel(0), Localization::ReadString("boardbtn_singlenextgame"));
    nextButton->setEnabled(false);
    nextButton->setVisible(false);
  }
}

void viGamePanelSummary::btnNex_NextGameClick() {
  runAnimation("outro");
  // This panel listens to the same event. StateHandler has no case for kNextMatch and just stores
  // the code, so the end of the "outro" then matches no step in AnimationHandler.
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kNextMatch);
}
