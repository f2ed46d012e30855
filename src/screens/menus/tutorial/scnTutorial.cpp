#include "screens/menus/tutorial/scnTutorial.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "app/HChildOrder.h"
#include "app/HState.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {
constexpr int kColumns = 4;
}  // namespace

const tavlo2::LayoutContract& scnTutorial::contract() {
  static const tavlo2::LayoutContract tutorial = [] {
    tavlo2::LayoutContract made{
        "21_tutorial",
        {{kBoardTag}, {kFingerTag}, {kCardTag, kDescTag}, {kCardTag, kTitleTag}, {kPlayTag}, {kHeaderTag}},
        {}};
    for (const tavlo2::TagPath& tile : viGamePanelBoard::contract().tags) {
      tavlo2::TagPath full{kBoardTag};
      full.insert(full.end(), tile.begin(), tile.end());
      made.tags.push_back(full);
    }
    return made;
  }();
  return tutorial;
}

scnTutorial::scnTutorial() {
  lifeEvents.on(tavlo2::ev::kUserInterruptsTutorial, [this] { userInterruptsTutorial(); });
}

scnTutorial::~scnTutorial() {
  alive_.reset();
  lifeEvents.clear();
}

void scnTutorial::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnTutorial;
  InitHeader();
  board = viGamePanelBoard::createWithNode(bind({kBoardTag}));
  finger = bind({kFingerTag});
  descLabel = bind<QenUILabel>({kCardTag, kDescTag});
  titleLabel = bind<QenUILabel>({kCardTag, kTitleTag});
  playButton = bindWidget<QenUIButton>({kPlayTag});
  if (playButton) {
    playButton->callback = [this] { btnPlayNowClick(); };
    playButton->setVisible(false);
    playButton->setEnabled(false);
  }
  // Only play-now leaves the tutorial.
  if (header) {
    header->setbtnBackHidden(true);
    header->setbtnExitHidden(true);
  }
  if (board) {
    board->SetEnabled(false);
    // The board's own handler waits for a match's play phase; here its intro alone decides.
    std::weak_ptr<bool> alive = alive_;
    tavlo2::timeline::setCompletion(board->getNode(), [this, alive] {
      if (!alive.expired()) BoardAnimManager();
    });
  }
}

void scnTutorial::setLocalization() {
  if (QenUILabel* caption = playButton ? playButton->getLabel(0) : nullptr)
    caption->setString(Localization::ReadString("tutorialbtn_playnow"));
  if (header) header->setLblDescription(Localization::ReadString("tutorialheader"));
  if (titleLabel) titleLabel->setString(Localization::ReadString("tutorialhdr_desc"));
  const std::string task = Localization::ReadString("tutoriallbl_desc");
  const std::string word = Localization::ReadString("tutorialhiddenword");
  if (descLabel) descLabel->setString(C::Format(task.c_str(), word.c_str(), nullptr));
}

void scnTutorial::SetData() {
  H::isWooden = false;
  setLocalization();
  path.clear();
  if (board) {
    board->setBoard(Localization::ReadString("tutorialboard"));
    board->runAnimation("intro");
    board->setTutorialMode(1);
    board->LetteIndex(Localization::ReadString("tutorialhiddenword"));
    for (const QenUIBoardButton* tile : board->getSelectedButtons()) path.push_back(tile->getIndex());
    // The search leaves its route as the board's path; the hand's first touch starts a new one.
    board->ClearPath();
  }
  schedule([this](float) { startFingerAnim(); }, kRepeatSeconds, kTimerJob);
  solved = false;
  if (finger) {
    fingerStart = finger->getPosition();
    finger->setLocalZOrder(kFingerZ);
  }
  scheduleOnce([this](float) { startFingerAnim(); }, kFirstDemoDelay, kStartFingerAnim);
  GameManager::getInstance()->RemoveObserver();
  events.on(tavlo2::ev::kBoardWord, [this](const std::string& word) { CheckWord(word); });
}

void scnTutorial::onExit() {
  QenUIVCWithHeader::onExit();
  GameManager::getInstance()->AddObserver();
  events.off(tavlo2::ev::kBoardWord);
}

void scnTutorial::BoardAnimManager() {
  if (board && board->lastCompletedAnimation() == "intro") board->SetEnabled(true);
}

float scnTutorial::stepLength() const {
  // The hand moves by the distance between neighbouring tile centres, so that it lands on
  // every tile of the word whatever the tiles' size and spacing.
  const QenUIBoardButton* first = board ? board->getTile(0) : nullptr;
  const QenUIBoardButton* second = board ? board->getTile(1) : nullptr;
  if (!first || !second || !first->getNode() || !second->getNode()) return 0;
  const float pitch = second->getNode()->getPosition().x - first->getNode()->getPosition().x;
  return std::fabs(pitch) * board->getScaleX();
}

void scnTutorial::startFingerAnim() {
  unschedule(kTimerJob);
  if (!finger) return;
  finger->setVisible(true);
  H::AssignZOrder(getNode());
  if (!solved) {
    pathStep = 0;
    moveFingerToStart();
  }
}

engine::Vec2 scnTutorial::tilePlace(int tile) const {
  const float s = stepLength();
  const float column = static_cast<float>(tile % kColumns);
  const float row = static_cast<float>(tile / kColumns);
  return firstTilePlace() + engine::Vec2(s * column, -s * row);
}

engine::Vec2 scnTutorial::firstTilePlace() const {
  // Tile 0's centre where the hand's parent sees it, so that the tip lands on it whatever
  // the board's place and size; the layout's own offset is the fallback.
  const QenUIBoardButton* first = board ? board->getTile(0) : nullptr;
  const engine::Node* node = first ? first->getNode() : nullptr;
  if (!node || !finger || !finger->getParent()) return fingerStart + engine::Vec2(kFirstTileX, kFirstTileY);
  const engine::Vec2 centre{node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f};
  return finger->getParent()->convertToNodeSpace(node->convertToWorldSpace(centre));
}

void scnTutorial::moveFingerToStart() {
  finger->stopAllActions();
  if (path.empty()) {
    finger->runAction(engine::MoveTo::create(kHomeSeconds, tilePlace(0)));
    return;
  }
  // The engine's moves set the position rather than add to it, so the way in to the first
  // tile (to tile 0's place, and on by the tile's column and row) is one move to its end.
  finger->runAction(engine::Sequence::create(engine::MoveTo::create(kFirstTileSeconds, tilePlace(path[0])),
                                             engine::CallFunc::create([this] {
                                               touchPathTile(0);
                                               if (path.size() > 1) {
                                                 moveFingerTowards(path[1]);
                                               } else {
                                                 pauseOnLastTile();
                                               }
                                             })));
}

void scnTutorial::moveFingerTowards(int tile) {
  // To the neighbouring tile's place: one step of the pitch along each axis it differs in.
  finger->runAction(engine::Sequence::create(engine::MoveTo::create(kStepSeconds, tilePlace(tile)),
                                             engine::CallFunc::create([this] { afterMove(); })));
}

void scnTutorial::pauseOnLastTile() {
  finger->runAction(engine::Sequence::create(engine::DelayTime::create(kLastTilePause),
                                             engine::CallFunc::create([this] { afterMove(); })));
}

void scnTutorial::afterMove() {
  pathStep += 1;
  const int length = static_cast<int>(path.size());
  if (pathStep < length) {
    touchPathTile(pathStep);
    if (pathStep + 1 < length) {
      moveFingerTowards(path[static_cast<std::size_t>(pathStep) + 1]);
    } else {
      pauseOnLastTile();
    }
    return;
  }
  finger->runAction(engine::MoveTo::create(kHomeSeconds, fingerStart));
  schedule([this](float) { startFingerAnim(); }, kRepeatSeconds, kTimerJob);
  ClearBoard();
}

void scnTutorial::touchPathTile(int step) {
  if (!board) return;
  board->TouchButton(board->getTile(path[static_cast<std::size_t>(step)]));
  // The whole word is drawn: it shows as correct, once per demonstration.
  if (step == static_cast<int>(path.size()) - 1) tavlo2::emit(tavlo2::ev::kBoardUpdate, 1);
}

void scnTutorial::ClearBoard() {
  if (!board) return;
  board->AllDefault();
  board->ClearPath();
}

void scnTutorial::userInterruptsTutorial() {
  unschedule(kTimerJob);
  // A demonstration still waiting to begin would otherwise start under the player's finger.
  unschedule(kStartFingerAnim);
  if (finger) {
    finger->stopAllActions();
    finger->setVisible(false);
    finger->runAction(engine::MoveTo::create(kHomeSeconds, fingerStart));
  }
  ClearBoard();
}

void scnTutorial::CheckWord(const std::string& word) {
  if (word != Localization::ReadString("tutorialhiddenword")) {
    schedule([this](float) { startFingerAnim(); }, kRepeatSeconds, kTimerJob);
    tavlo2::emit(tavlo2::ev::kBoardUpdate, 0);
    return;
  }
  if (finger) finger->stopAllActions();
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 1);
  tavlo2::emit(tavlo2::ev::kCorrectWordFound, word);
  solved = true;
  if (playButton) {
    playButton->setVisible(true);
    playButton->setEnabled(true);
    playButton->runAnimation("intro");
  }
  engine::SettingsStore::instance().setBool(kDoneSetting, true);
}

void scnTutorial::btnPlayNowClick() {
  if (leaving) return;
  engine::RefPtr<engine::Scene> modes = tavlo2::ScreenRegistry::makeScene("scnGameType");
  if (!modes) return;
  leaving = true;
  if (board) board->runAnimation("outro");
  if (playButton) playButton->runAnimation("outro");
  GameManager::getInstance()->setPlayerType(playerType::Online);
  // The mode screen keeps its scene; opened from here it plays its entry as on a first visit.
  if (QenUIViewController* controller = controllerOf(modes.get())) controller->markToReplayEntry();
  replaceScene(modes);
}
