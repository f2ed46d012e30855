/*
 * Runs the bonus-word offer through a match as a small state machine. Creation binds the controls
 * and listens for words found on the board; `SetData` then picks the first look and starts
 * listening for phase codes and new balances. A spend click either draws a word or opens one more
 * letter, and both raise `letterStep` before `SpendGem` charges it. `FirstAnimation` is the common
 * way back to a fresh offer, after a find, at the start of play and after a saved upgrade.
 * `bonusActive`, `used` and the allowance decide which offer that is.
 */
#include "screens/match/missions/viGamePanelMission.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/HChildOrder.h"
#include "app/HLog.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "economy/Inventory.h"
#include "economy/LevelBenefits.h"
#include "economy/Product.h"
#include "economy/UpgradeItem.h"
#include "engine/CallFunc.h"
#include "engine/Clock.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "match/GClock.h"
#include "match/GLetters.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "screens/match/missions/viMissionLetter.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// Advert products and the host's advert providers.
constexpr int kStarAdvert = 4;  // provider 1
constexpr int kGemAdvert = 5;   // provider 2
constexpr int kStarCurrency = 3;
constexpr int kGemCurrency = 2;
constexpr float kArabicLetterSize = 25;

std::string text(const char* key) { return Localization::ReadString(key); }

std::string filled(const char* key, const std::string& value) {
  const std::string pattern = text(key);
  return C::Format(pattern.c_str(), value.c_str(), nullptr);
}

// This and the next helpers skip a null control, so callers can pass on whatever the layout gave
// them.
void setText(QenUILabel* label, const std::string& value) {
  if (label) label->setString(value);
}

void enable(QenUIButton* button, bool on) {
  if (button) button->setEnabled(on);
}

void look(QenUIButton* button, const char* name) {
  if (button) button->runAnimation(name);
}

QenUILabel* buttonLabel(QenUIButton* button, int index) { return button ? button->getLabel(index) : nullptr; }

Game* game() { return GameManager::getInstance()->getGame(); }

}  // namespace

const tavlo2::LayoutContract& viGamePanelMission::contract() {
  static const tavlo2::LayoutContract panel = [] {
    tavlo2::LayoutContract made{
        "",
        {{kLockTag},
         {kTitleTag},
         {kHeaderTag},
         {kHintTag},
         {kInfoTag},
         {kCounterTag},
         {kOfferTag},
         {kSpendTag},
         {kUpgradeTag},
         {kWatchTag}},
        {"start", "locked", "info", "upgrade", "watchwin", "3", "4", "5", "6", "7", "8", "9", "10"}};
    // The letter boxes take the tags 100 to 109.
    for (int i = 0; i < kLetterBoxes; ++i) made.tags.push_back({kFirstLetterTag + i});
    return made;
  }();
  return panel;
}

engine::RefPtr<viGamePanelMission> viGamePanelMission::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelMission> panel = engine::createRef<viGamePanelMission>();
  H::AssignZOrder(node);
  // The node must be wrapped before `FirstInit`, which looks up its controls by tag inside it.
  panel->wrap(node, &contract(), "mission panel " + node->getName());
  panel->checkTimelines(node, contract(), {});
  panel->setCompletion([raw = panel.get()] { raw->AnimCallBack(); });
  panel->FirstInit();
  panel->events.on(tavlo2::ev::kBoardWord,
                   [raw = panel.get()](const std::string& word) { raw->CheckWord(word); });
  return panel;
}

void viGamePanelMission::FirstInit() {
  lockLabel = bind<QenUILabel>({kLockTag});
  titleLabel = bind<QenUILabel>({kTitleTag});
  headerLabel = bind<QenUILabel>({kHeaderTag});
  hintLabel = bind<QenUILabel>({kHintTag});
  infoLabel = bind<QenUILabel>({kInfoTag});
  offerLabel = bind<QenUILabel>({kOfferTag});
  counter = bind({kCounterTag});
  // A button takes its node's place but not its drawing order: it keeps the node's, above
  // the panel's background.
  auto button = [this](int tag) {
    // The drawing order has to be read before `bindWidget` puts the button in the node's place.
    engine::Node* node = find({tag});
    const int z = node ? node->getLocalZOrder() : 0;
    QenUIButton* made = bindWidget<QenUIButton>({tag});
    if (made) made->setLocalZOrder(z);
    return made;
  };
  spendButton = button(kSpendTag);
  upgradeButton = button(kUpgradeTag);
  watchButton = button(kWatchTag);
  // Spending has sounds of its own: the word's and the letter's.
  if (spendButton) {
    spendButton->setSoundEnabled(false);
    spendButton->callback = [this] { btnSpendClick(); };
  }
  if (upgradeButton) {
    upgradeButton->setSoundEnabled(false);
    upgradeButton->callback = [this] { btnUpgradeClick(); };
  }
  if (watchButton) watchButton->callback = [this] { btnWWClick(); };
  letters.clear();
  // One entry is pushed per tag, even a null one, so an index in `letters` stays equal to the
  // letter's position; users of `getLetter` check for null.
  for (int i = 0; i < kLetterBoxes; ++i)
    letters.push_back(viMissionLetter::createWithNode(bind({kFirstLetterTag + i})));
  bonusWord = nullptr;
  used = 0;
}

// The order matters: the level check sets `unlocked`, on which `FirstAnimation` depends, and the
// offline look comes after it, so that in offline training "info" replaces "locked".
void viGamePanelMission::SetData() {
  checkLevelForBenefits();
  checkIfOnline();
  FirstAnimation();
  events.on(tavlo2::ev::kStateChanged, [this](int code) { StateHandler(code); });
  // New balances (an advert's stars, the footer's report) may pay for the upgrade on offer.
  events.on(tavlo2::ev::kQenjrValuableSave, [this](QenNJResponse*) { refreshUpgradeFunds(); });
}

viMissionLetter* viGamePanelMission::getLetter(int index) const {
  return index >= 0 && index < static_cast<int>(letters.size())
             ? letters[static_cast<std::size_t>(index)].get()
             : nullptr;
}

// Without an inventory the allowance is 1. The cast drops a fraction, so 2.9 counts as 2.
int viGamePanelMission::allowance() {
  Inventory* inventory = QenJRUserInfo::getLastData()->getInventory();
  return inventory ? static_cast<int>(inventory->GetDouble("sAddBonus", 1)) : 1;
}

// Spending here adds to the match's `gemsUsed` and leaves the user's balance alone, so the two
// must be subtracted: 10 gems with 3 used leave 7.
double viGamePanelMission::gemsAtHand() {
  Game* match = game();
  return QenJRUserInfo::getLastData()->gems - (match ? match->gemsUsed : 0);
}

bool viGamePanelMission::offlineTraining() const {
  return !H::isOnline && GameManager::getInstance()->getPlayerType() == playerType::Training;
}

void viGamePanelMission::setCounter(int value) {
  // The counter has a look for 0 to the highest allowance; an inventory beyond it shows full.
  tavlo2::timeline::run(counter, std::to_string(std::clamp(value, 0, kMaxAllowance)));
}

// The action holds a counted reference, so the panel outlives the delay even if its other holders
// let go before the step runs.
void viGamePanelMission::runLater(void (viGamePanelMission::*step)()) {
  engine::RefPtr<viGamePanelMission> self(this);
  getNode()->runAction(
      engine::Sequence::create(engine::DelayTime::create(kAfterFind),
                               engine::CallFunc::create([self, step] { (self.get()->*step)(); })));
}

// Reaching the benefit's level exactly is enough to unlock. On the locked path both selling
// buttons are disabled, and later calls of `FirstAnimation` return at once.
void viGamePanelMission::checkLevelForBenefits() {
  const int level = QenJRLevelList::GetLevelForBenefit(UNLOCK_BONUS);
  if (QenJRUserInfo::getLastData()->GetLevel() < level) {
    unlocked = false;
    enable(spendButton, false);
    enable(upgradeButton, false);
    runAnimation("locked");
    setText(lockLabel, filled("boardlbl_bonuslocked", std::to_string(level)));
    return;
  }
  unlocked = true;
}

void viGamePanelMission::checkIfOnline() {
  if (!offlineTraining()) return;
  enable(spendButton, false);
  enable(upgradeButton, false);
  runAnimation("info");
  setText(infoLabel, text("boardlbl_singleofflinedesc"));
}

// Clears the state of the last word, then chooses by `used` against the allowance. With an
// allowance of 2 and 1 used, the counter shows 1 and a word is offered; with 2 used, the upgrade
// is offered instead. `used` itself is kept, since a find in mid-match comes through here too.
void viGamePanelMission::FirstAnimation() {
  if (!unlocked) return;
  if (offlineTraining()) return checkIfOnline();
  setText(titleLabel, text("boardlbl_bonusword"));
  videoOffered = false;
  letterStep = 0;
  bonusActive = false;
  upgradeShown = false;
  runAnimation("start");
  if (spendButton) spendButton->setVisible(true);
  // `letterStep` is 0 here, so the caption reads 1, the price of a new word. The spend click reads
  // its price back from this caption, so it must stay a plain number.
  setText(buttonLabel(spendButton, 1), std::to_string(letterStep + 1));
  const int a = allowance();
  setCounter(a - used);
  if (used < a) {
    if (gemsAtHand() < letterStep + 1) {
      enable(spendButton, false);
      look(spendButton, "nofunds");
    } else {
      look(spendButton, "intro");
      enable(spendButton, true);
    }
    return;
  }
  if (used > a) return;
  runAnimation("upgrade");
  // From here on a new balance may switch the button between its looks; the flag stays false while
  // a word is on offer.
  upgradeShown = true;
  UpgradeItem* item = QenJRUpgradeList::getLastData()->getItem(kUpgradeSlot);
  // `costs` is indexed by the present allowance: with an allowance of 2, `costs[2]` is the price
  // of the third word.
  const int costs = item ? static_cast<int>(item->costs.size()) : 0;
  // The click sells no level past the last cost, so the offer ends there too.
  if (a >= kMaxAllowance || a >= costs) {
    setText(titleLabel, text("boardlbl_nobonus"));
    look(upgradeButton, "owned");
    enable(upgradeButton, false);
    return;
  }
  const double price = std::strtod(item->costs[static_cast<std::size_t>(a)].c_str(), nullptr);
  setText(titleLabel, text("boardlbl_addbonus"));
  refreshUpgradeFunds();
  setText(buttonLabel(upgradeButton, 0), std::to_string(a));
  setText(buttonLabel(upgradeButton, 1), C::CSFDWithFormat(static_cast<long>(price)));
  setText(buttonLabel(upgradeButton, 2), std::to_string(a + 1));
}

void viGamePanelMission::refreshUpgradeFunds() {
  // While a save is pending the button must stay disabled. Without this test, a balance arriving
  // in between would enable it again and allow a second purchase.
  if (!upgradeShown || savePending) return;
  const int a = allowance();
  UpgradeItem* item = QenJRUpgradeList::getLastData()->getItem(kUpgradeSlot);
  // The limits are tested again because `upgradeShown` is also true for the "owned" look, which
  // has no price to compare.
  if (!item || a >= kMaxAllowance || a >= static_cast<int>(item->costs.size())) return;
  const double price = std::strtod(item->costs[static_cast<std::size_t>(a)].c_str(), nullptr);
  if (QenJRUserInfo::getLastData()->stars >= price) {
    look(upgradeButton, "intro");
    enable(upgradeButton, true);
  } else {
    enable(upgradeButton, false);
    look(upgradeButton, "nofunds");
  }
}

void viGamePanelMission::btnSpendClick() {
  const double x = G::getRemaningTime();
  const double p = G::getPlayableTime();
  // The sum is the play time left, x + p - 120, and at least one second is required. With p = 90,
  // x = 31 gives 6 - 5 = 1 and goes on, while x = 30 gives 0 and the click is ignored.
  if ((x - 25) - (95 - p) < 1) return;
  QenUILabel* caption = buttonLabel(spendButton, 1);
  const double price = caption ? std::strtod(caption->getString().c_str(), nullptr) : letterStep + 1;
  if (gemsAtHand() < price) {
    enable(spendButton, false);
    look(spendButton, "nofunds");
    engine::Node* holder = getNode();
    // The refill layer goes on the node three levels above the panel's own. The climb stops at
    // null when there are fewer parents, and the offer is then logged as unavailable.
    for (int i = 0; i < 3 && holder; ++i) holder = holder->getParent();
    engine::RefPtr<engine::Node> refill = tavlo2::ScreenRegistry::makeLayer("scnRefill");
    if (refill && holder) {
      holder->addChild(refill.get());
    } else {
      H::LogError("mission panel: the refill offer is not available");
    }
    return;
  }
  // Candidates are gathered anew for each new word, and their weights are summed in the same pass
  // so that the total matches the list. While a word is active its letters are sold and the list
  // is left alone.
  if (!bonusActive) {
    candidates.clear();
    weightSum = 0;
    Game* match = game();
    if (match) {
      for (const auto& [key, word] : match->words) {
        // Ten boxes: a longer word cannot be shown, so it is not drawn.
        if (word->type > 4 || word->letterCount > kLetterBoxes) continue;
        candidates.push_back(word.get());
        weightSum = static_cast<int32_t>(weightSum + word->bonusWeight);
      }
    }
    if (candidates.empty()) return;
  }
  // The flag must be tested before `getWord`, which sets it; one click thus buys a word or a
  // letter, not both. A failed draw charges nothing.
  if (bonusActive) {
    buyOneLetter();
    SpendGem();
  } else if (getWord()) {
    SpendGem();
  }
}

// With weights 2, 3 and 5 the total is 10. A roll of 14 becomes 4; the running sum goes 2, then 5,
// and 5 passes 4, so the second word is drawn.
Word* viGamePanelMission::pickWeighted(const std::vector<Word*>& from, int32_t total, long roll) {
  if (from.empty()) return nullptr;
  // Without positive weights every candidate is as likely as the next.
  if (total <= 0) return from[static_cast<std::size_t>(roll % static_cast<long>(from.size()))];
  const long r = roll % total;
  int32_t c = 0;
  for (Word* word : from) {
    c = static_cast<int32_t>(c + word->bonusWeight);
    // Strictly above the roll: each word takes as many rolls as its weight.
    if (c > r) return word;
  }
  return nullptr;
}

bool viGamePanelMission::getWord() {
  // The seed is the millisecond part of the clock times 1000, so 345 ms gives 345000. The boxes
  // opened afterwards are drawn from the same sequence.
  srand48(static_cast<long>((engine::clock::nowMillis() % 1000) * 1000));
  bonusWord = pickWeighted(candidates, weightSum, lrand48());
  if (!bonusWord) return false;
  bonusActive = true;
  SoundManager::getInstance()->playEffect("bonusWordAppear");
  // The longest hidden word gets a bonus type of its own, so it can still be told from the other
  // bonus words.
  bonusWord->type =
      bonusWord->type == WordType::HiddenLongest ? WordType::HiddenLongestBonus : WordType::HiddenBonus;
  // This also sets `letterStep` to 1, the price that the caller charges through `SpendGem` once
  // this method returns true.
  ShowWordAnimation();
  used += 1;
  setCounter(allowance() - used);
  return true;
}

void viGamePanelMission::ShowWordAnimation() {
  if (!bonusWord) return;
  const int n = std::min(bonusWord->letterCount, kLetterBoxes);
  // The looks for words run from "3" to "10", so a shorter word leaves the present look in place.
  if (n >= kShortestWord) runAnimation(std::to_string(n));
  wordLetters.clear();
  for (int i = 0; i < n; ++i) {
    viMissionLetter* box = getLetter(i);
    if (!box) continue;
    box->opened = false;
    wordLetters.push_back(box);
  }
  setText(headerLabel, text("boardhdr_bonusword"));
  // A word without a hint is described by its number of letters instead.
  setText(hintLabel,
          bonusWord->hint.empty() ? filled("boardlbl_letters", std::to_string(n)) : bonusWord->hint);
  const std::string language = H::getLanguage();
  const bool arabic = language == "AR";
  // The boxes are filled by index from the first one on, so Arabic and Hebrew text is turned round
  // before it is spread over them.
  const std::string letters = arabic || language == "HE" ? G::ReverseMe(bonusWord->text) : bonusWord->text;
  for (int i = 0; i < static_cast<int>(wordLetters.size()); ++i) {
    viMissionLetter* box = wordLetters[static_cast<std::size_t>(i)];
    if (arabic && box->getLabel()) box->getLabel()->setFontSize(kArabicLetterSize);
    box->setLetter(G::getChar(letters, i));
    box->Close();
  }
  const int boxes = static_cast<int>(wordLetters.size());
  // Words of six letters or more start with three open boxes, shorter ones with two. The cap at
  // the number of boxes is what lets the loop below end, and with no boxes it keeps the loop from
  // dividing by zero.
  openCount = std::min(n > 5 ? 3 : 2, boxes);
  for (int opened = 0; opened < openCount;) {
    viMissionLetter* box = wordLetters[static_cast<std::size_t>(lrand48() % boxes)];
    if (box->opened) continue;
    box->opened = true;
    box->Open();
    ++opened;
  }
  // The word itself costs 1, so the caption set next asks 2 for the first extra letter.
  letterStep = 1;
  checkWordForLength();
}

void viGamePanelMission::buyOneLetter() {
  const int boxes = static_cast<int>(wordLetters.size());
  // With every box open the random search below would not end, and with no boxes its modulo would
  // divide by zero.
  if (openCount >= boxes) return;
  // Each letter costs one gem more than the purchase before it; the step is raised here because
  // `SpendGem` charges the new value.
  letterStep += 1;
  for (;;) {
    viMissionLetter* box = wordLetters[static_cast<std::size_t>(lrand48() % boxes)];
    if (box->opened) continue;
    box->opened = true;
    box->Open();
    break;
  }
  openCount += 1;
  SoundManager::getInstance()->playEffect("bonusOneLetterAppear");
  checkWordForLength();
}

// Ends the sale with one box still closed. A word of 7 letters starts with 3 open and sells three
// more for 2, 3 and 4 gems, 10 in all with the word's own 1. A word of 3 letters starts with 2
// open, so none of its letters is sold.
void viGamePanelMission::checkWordForLength() {
  const int n = static_cast<int>(wordLetters.size());
  if (openCount >= n - 1) {
    // The last letter is never sold.
    enable(spendButton, false);
    // The button stays hidden until `FirstAnimation` shows it again.
    if (spendButton) spendButton->setVisible(false);
    return;
  }
  setText(buttonLabel(spendButton, 1), std::to_string(letterStep + 1));
}

// Adds the price of the latest purchase, not a running total, so it must be called once after each
// change of `letterStep`. The event goes out after the sum is updated, so listeners read the new
// value.
void viGamePanelMission::SpendGem() {
  if (Game* match = game()) match->gemsUsed += letterStep;
  tavlo2::emit(tavlo2::ev::kTempGemChange);
}

void viGamePanelMission::openRemaining() {
  for (viMissionLetter* box : wordLetters) {
    if (box->opened) continue;
    box->opened = true;
    box->Open();
  }
}

// Ends the active word when the player finds it on the board. The word is cleared at once, so the
// same text arriving again during the delay does nothing, and the disabled button keeps a new
// purchase from starting meanwhile. The boxes are kept in `wordLetters`, so the full word can
// still be opened and stays readable until the next offer.
void viGamePanelMission::CheckWord(const std::string& word) {
  if (!bonusWord || word != bonusWord->text) return;
  bonusWord = nullptr;
  bonusActive = false;
  enable(spendButton, false);
  runLater(&viGamePanelMission::FirstAnimation);
  openRemaining();
}

// In offline training each code just restores the offline notice, so no sale or advert can appear
// there.
void viGamePanelMission::StateHandler(int code) {
  if (offlineTraining()) return checkIfOnline();
  switch (code) {
    case tavlo2::gameState::kPlayBegins:
      if (!unlocked) return;
      bonusWord = nullptr;
      // A new play phase gives the full allowance back. This must come before `FirstAnimation`,
      // which compares `used` with it.
      used = 0;
      setCounter(allowance());
      FirstAnimation();
      return;
    case tavlo2::gameState::kPlayOver:
      if (bonusActive) {
        // A word not found is revealed, and the closing look waits a second so that it can be
        // read.
        openRemaining();
        runLater(&viGamePanelMission::EndGameWork);
      } else {
        EndGameWork();
      }
      return;
    case tavlo2::gameState::kWaiting: {
      Game* match = game();
      // The difference is cut to a whole number: 40 words less a score of 12.6 gives 27.4, shown
      // as 27.
      const float left = match ? std::trunc(match->wordCount - match->rationalScore) : 0;
      const std::string shown = filled("boardlbl_wordsleft", C::CSFF(left));
      // An advert on offer keeps its look and button; only its text changes. Running "info" here
      // would take the offer away.
      if (videoOffered) {
        setText(offerLabel, shown);
      } else {
        runAnimation("info");
        setText(infoLabel, shown);
      }
      return;
    }
    default:
      return;
  }
}

// Rebuilt at each play's end, and the order of the product list is kept, since `EndGameWork`
// treats the first and second entries differently.
void viGamePanelMission::CreateList() {
  videoProducts.clear();
  QenJRProductList* list = QenJRProductList::getLastData();
  if (!list) return;
  for (Product* product : list->getList()) {
    if (product->productType == kStarAdvert || product->productType == kGemAdvert)
      videoProducts.push_back(product);
  }
}

// Records the offer only when the host reports the product's provider ready. `EndGameWork` can
// therefore chain two calls with "or", and the first ready product wins.
bool viGamePanelMission::checkVideo(Product* product) {
  if (!product) return false;
  const bool ready = (product->productType == kStarAdvert && canShowIncentive(1)) ||
                     (product->productType == kGemAdvert && canShowIncentive(2));
  if (!ready) return false;
  videoOffered = true;
  offeredProduct = product;
  return true;
}

// Shows the words found and decides by one roll whether an advert goes with them. Each return
// leaves the "watchwin" look up; falling through replaces it with the plain notice, which is also
// what a list of three or more products gets.
void viGamePanelMission::EndGameWork() {
  CreateList();
  Game* match = game();
  const std::string found = filled("boardlbl_wordfound", C::CSFF(match ? match->rationalScore : 0));
  if (!videoProducts.empty()) {
    // The roll runs from 1 to 99. With a single product whose `badgeValue` is 30, rolls 1 to 30
    // may offer it and higher ones do not.
    videoRoll = static_cast<int32_t>(lrand48() % 99 + 1);
    runAnimation("watchwin");
    setText(buttonLabel(watchButton, 0), text("boardbtn_watchwin"));
    setText(offerLabel, found);
    Product* p0 = videoProducts[0];
    if (videoProducts.size() == 1) {
      if (videoRoll <= p0->badgeValue && checkVideo(p0)) return;
    } else if (videoProducts.size() == 2) {
      Product* p1 = videoProducts[1];
      // With two products the roll only sets the order of asking. If the first has 30, a roll of
      // 20 tries it before the second and a roll of 50 tries the second before it.
      if (videoRoll <= p0->badgeValue) {
        if (checkVideo(p0) || checkVideo(p1)) return;
      } else if (p0->badgeValue + p1->badgeValue > 0) {
        if (checkVideo(p1) || checkVideo(p0)) return;
      }
    }
  }
  enable(spendButton, false);
  enable(upgradeButton, false);
  runAnimation("info");
  setText(infoLabel, found);
}

void viGamePanelMission::btnWWClick() {
  // Nothing offered, nothing to watch.
  Product* product = videoOffered ? offeredProduct : nullptr;
  if (!product) return;
  // Both rewards are cleared first, so an earlier advert's amount in the other currency cannot
  // stay pending beside this one.
  H::rewardStars = 0;
  H::rewardGem = 0;
  // The pending reward first: the host may pay it before showIncentive returns.
  if (product->currency == kStarCurrency) H::rewardStars = product->amount;
  if (product->currency == kGemCurrency) H::rewardGem = product->amount;
  if (product->productType == kStarAdvert) {
    showIncentive(1);
    analyticsLogEvent("Ad Provider Vungle");
  } else if (product->productType == kGemAdvert) {
    showIncentive(2);
    analyticsLogEvent("Ad Provider Colony");
  }
}

void viGamePanelMission::btnUpgradeClick() {
  // Disabled before anything else, so a second click cannot buy another level while the first is
  // being saved.
  enable(upgradeButton, false);
  const int a = allowance();
  UpgradeItem* item = QenJRUpgradeList::getLastData()->getItem(kUpgradeSlot);
  if (!item || a >= static_cast<int>(item->costs.size()) || a >= kMaxAllowance) return;
  upgradePrice = static_cast<int32_t>(std::strtod(item->costs[static_cast<std::size_t>(a)].c_str(), nullptr));
  // The old level is remembered before the inventory is raised, because the failure handler writes
  // it back.
  allowanceBeforeSave = a;
  QenJRUserInfo::getLastData()->getInventory()->SetDouble("sAddBonus", a + 1);
  InventorySaveReq();
}

void viGamePanelMission::InventorySaveReq() {
  UpgradeItem* item = QenJRUpgradeList::getLastData()->getItem(kUpgradeSlot);
  auto request = QenNJRValuableSave::CreateRequest();
  // The price goes in as a negative amount of stars, as it is a charge.
  request->AddScorecardStar(-upgradePrice, (item ? item->upgradeID : 0) + 1000);
  // Set before sending, so that a balance report or a reply finds the save already marked as
  // pending.
  savePending = true;
  protocol::sendDocument(protocol::senders::viGamePanelMission::InventorySaveReq, request->getDocument(),
                         this, &viGamePanelMission::InventorySaveReqFinished,
                         &viGamePanelMission::InventorySaveReqFailed);
}

void viGamePanelMission::InventorySaveReqFinished() {
  // A reply that arrives with a status other than 0 counts as a refusal and takes the same way
  // back as a failed request.
  if (QenJRValuableSave::lastStatus != 0) return InventorySaveReqFailed();
  // Cleared before `FirstAnimation`, whose call of `refreshUpgradeFunds` would otherwise return
  // without setting the button.
  savePending = false;
  FirstAnimation();
}

void viGamePanelMission::InventorySaveReqFailed() {
  savePending = false;
  // The level the server did not accept is not kept: the next try sells the same level.
  if (Inventory* inventory = QenJRUserInfo::getLastData()->getInventory())
    inventory->SetDouble("sAddBonus", allowanceBeforeSave);
  enable(upgradeButton, true);
  app::screens().showInformation(tavlo2::infoPopup::kNetworkError);
}
