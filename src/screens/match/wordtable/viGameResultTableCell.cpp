/*
 * Shows one word of the result table with its points, stars and colour. Create loads the layout
 * and binds its parts, after which Update may be called repeatedly as the table reuses the row for
 * other words. Update reduces the word to a base state from 1 to 4, and SetSelected moves that
 * state up and back down, so the look before the selection can be restored. The intro and outro
 * run on delays given by the table, and the dictionary button opens a pop-up guarded by a flag
 * common to all rows.
 */
#include "screens/match/wordtable/viGameResultTableCell.h"

#include "app/HState.h"
#include "app/ScreenPorts.h"
#include "engine/Create.h"
#include "engine/ProcessSlot.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

// The paths match those bound in Create, and the animation names match the strings used by the
// timers and AnimationHandler, so a change here has to be made there too.
const tavlo2::LayoutContract& viGameResultTableCell::contract() {
  static const tavlo2::LayoutContract row{"panel_result_words_animation",
                                          {{kFaceTag},
                                           {kFaceTag, kColourTag},
                                           {kFaceTag, kPointsTag},
                                           {kFaceTag, kWordTag},
                                           {kFaceTag, kStarsTag},
                                           {kFaceTag, kDictionaryTag}},
                                          {"intro", "outro"}};
  return row;
}

engine::RefPtr<viGameResultTableCell> viGameResultTableCell::create() {
  return engine::createRef<viGameResultTableCell>();
}

// Returned by reference because two sides write it: the button callback sets it, and the table
// clears it on the event sent when the pop-up closes.
bool& viGameResultTableCell::hasDictRequest() {
  static engine::ProcessSlot<bool> open;
  return *open;
}

void viGameResultTableCell::Create(bool visible) {
  root = loadLayout(this, contract());
  stateNode = bind({kFaceTag});
  colourNode = bind({kFaceTag, kColourTag});
  pointsLabel = bind<QenUILabel>({kFaceTag, kPointsTag});
  wordLabel = bind<QenUILabel>({kFaceTag, kWordTag});
  starsLabel = bind<QenUILabel>({kFaceTag, kStarsTag});
  dictionaryButton = bindWidget<QenUIButton>({kFaceTag, kDictionaryTag});
  if (dictionaryButton) {
    dictionaryButton->callback = [this] { btnDictionartCallback(); };
    // Only a row selected with the dictionary at hand shows it.
    dictionaryButton->setVisible(false);
  }
  // A row made ahead of the intro stays hidden until its timer shows it.
  root->setVisible(visible);
  root->setPosition(root->getPosition() + engine::Vec2{kIntroShift, 0});
  // The open-request flag belongs to the pop-up: it is cleared when the pop-up closes.
  listenForCompletion();
}

// Hiding waits for the outro to finish, as hiding at its start would cut the animation off.
void viGameResultTableCell::AnimationHandler() {
  if (lastCompletedAnimation() == "outro" && root) root->setVisible(false);
}

// A null word still updates rowIndex and word, so touches on the row are ignored, while the labels
// keep their last content.
void viGameResultTableCell::Update(Word* w, int index) {
  rowIndex = index;
  word = w;
  if (!w) return;
  if (wordLabel) wordLabel->setString(H::getLanguage() == "KO" ? C::GetHangulWord(w->text) : w->text);
  if (pointsLabel) pointsLabel->setString(GameManager::getInstance()->getWordPoint(w));
  switch (w->category) {
    case 1:
      tavlo2::timeline::run(colourNode, "red");
      break;
    case 2:
      tavlo2::timeline::run(colourNode, "orange");
      break;
    case 3:
      tavlo2::timeline::run(colourNode, "green");
      break;
    default:
      break;
  }
  const auto showStars = [this](int stars) {
    if (starsLabel) starsLabel->setString(C::CSFI(stars));
  };
  // Words not found and words found each split by stars: above zero picks the look with a star
  // count, zero the plain one. A negative count changes neither state nor look.
  if (w->type >= WordType::Hidden && w->type <= 4) {
    if (w->stars > 0) {
      cellState = kNotFoundStars;
      tavlo2::timeline::run(stateNode, "defaultStar");
      showStars(w->stars);
    } else if (w->stars == 0) {
      cellState = kNotFound;
      tavlo2::timeline::run(stateNode, "default");
    }
  } else if (w->type == WordType::Found || w->type == WordType::FoundLongest) {
    if (w->stars > 0) {
      cellState = kFoundStars;
      tavlo2::timeline::run(stateNode, "foundStar");
      showStars(w->stars);
    } else if (w->stars == 0) {
      cellState = kFound;
      tavlo2::timeline::run(stateNode, "found");
    }
  } else if (w->type == WordType::FoundBonus || w->type == WordType::FoundLongestBonus) {
    // Bonus words take their count from bonusStars and use the star look whatever that count is.
    cellState = kFoundStars;
    tavlo2::timeline::run(stateNode, "foundStar");
    showStars(w->bonusStars);
  }
}

// Until server data has arrived info is null, and the dictionary counts as absent.
bool viGameResultTableCell::dictionaryAtHand() {
  const QenJRServerInfo* info = QenJRServerInfo::getLastData();
  return H::isOnline && info && info->hasDictionaryService;
}

// Selecting a selected row or deselecting a base one does nothing, so the offset cannot be added
// twice.
void viGameResultTableCell::SetSelected(bool selected) {
  if (selected && cellState >= 1 && cellState <= 4) {
    if (dictionaryAtHand()) {
      cellState += kDictionary;
      tavlo2::timeline::run(stateNode, "selectedDictionary");
    } else {
      cellState += kSelected;
      // Odd base states are those with stars, and an even offset keeps them odd.
      tavlo2::timeline::run(stateNode, cellState % 2 == 1 ? "selectedStar" : "selected");
    }
  } else if (!selected && cellState >= 5 && cellState <= 12) {
    // Undoes either offset, provided both are multiples of 4: state 7 gives 6 % 4 + 1 = 3, which
    // is foundStar. kBase must keep the order of the base states.
    cellState = (cellState - 1) % 4 + 1;
    static const char* const kBase[] = {"defaultStar", "default", "foundStar", "found"};
    tavlo2::timeline::run(stateNode, kBase[cellState - 1]);
  }
}

void viGameResultTableCell::IntroAnimationTimer(int index) {
  scheduleOnce(
      [this](float) {
        if (root) root->setVisible(true);
        runAnimation("intro");
        // The sound follows the row's place in the list, not the delay index, and plays for every
        // other row.
        if (rowIndex % 2 == 0) SoundManager::getInstance()->playEffect("fitiFiti");
      },
      static_cast<float>(index) * kRowStep, "IntroAnimationTimer");
}

void viGameResultTableCell::OutroAnimationTimer(int index) {
  // An intro still waiting would otherwise bring the row back during or after its outro.
  unschedule("IntroAnimationTimer");
  scheduleOnce([this](float) { runAnimation("outro"); }, static_cast<float>(index) * kRowStep,
               "OutroAnimationTimer");
}

void viGameResultTableCell::btnDictionartCallback() {
  bool& open = hasDictRequest();
  // The flag stays set until the pop-up closes, so further taps on any row's button are ignored
  // meanwhile.
  if (open || !word) return;
  open = true;
  H::wordInfo = word->text;
  app::screens().showInformation(tavlo2::infoPopup::kDictionary);
}
