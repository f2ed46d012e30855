/*
 * Runs the letter board: it turns a finger drag into a path of tiles, sends the spelled word and
 * paints the answer. The path and pathLetters are the shared state; touches grow and shrink them
 * together, while LetteIndex fills only the path. On release the word is emitted, UpdateBoard
 * receives the verdict and the allPath helpers paint the path and empty it. StateHandler follows
 * the game's phases, and input opens only after the "intro" timeline has ended during play.
 */
#include "screens/match/board/viGamePanelBoard.h"

#include <cmath>

#include "app/HDevice.h"
#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "match/GClock.h"
#include "match/GLetters.h"
#include "match/GameManager.h"
#include "match/GameStateManager.h"
#include "match/Word.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace gs = tavlo2::gameState;

const tavlo2::LayoutContract& viGamePanelBoard::contract() {
  static const tavlo2::LayoutContract board = [] {
    tavlo2::LayoutContract made{"", {}, {"intro", "outro", "reoutro"}};
    for (int i = 0; i < kTileCount; ++i) made.tags.push_back({kFirstTileTag + i});
    return made;
  }();
  return board;
}

engine::RefPtr<viGamePanelBoard> viGamePanelBoard::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<viGamePanelBoard> panel = engine::createRef<viGamePanelBoard>();
  // The panel stands where the node stood (lowered by its height when it hangs from its
  // top), with its tag, size and z-order; the screen's timelines that moved the node now
  // move the panel, and the node's own timelines are the panel's.
  tavlo2::AdoptionRules rules;
  rules.lowerTopAnchored = true;
  rules.takeContentSize = true;
  rules.takeZOrder = true;
  panel->adopt(panel.get(), node, rules, &contract());
  // getButton reckons with the panel's scale alone, so the node inside must stay at 1 for touches
  // to match the tiles.
  node->setScale(1.0f);
  panel->setAnchorPoint({0, 0});
  panel->checkTimelines(node, contract(), {});
  panel->SetButtons();
  panel->enabled = true;
  panel->tutorialMode = 0;
  panel->listenForCompletion();
  panel->initTouchListener(panel.get(), false);

  // The handlers capture a raw pointer because they belong to the panel itself; a counted
  // reference would keep the panel alive through its own handlers. The destructor clears them.
  viGamePanelBoard* self = panel.get();
  self->events.on(tavlo2::ev::kBoardUpdate, [self](int result) { self->UpdateBoard(result); });
  self->events.on(tavlo2::ev::kPaintWord, [self](const Word* word) { self->setWord(word); });
  self->events.on(tavlo2::ev::kClearBoard, [self] { self->AllDefault(); });
  self->events.on(tavlo2::ev::kStateChanged, [self](int code) { self->StateHandler(code); });
  return panel;
}

viGamePanelBoard::~viGamePanelBoard() {
  path.clear();
  pathLetters.clear();
  events.clear();
  tiniTouchListener();
}

void viGamePanelBoard::SetButtons() {
  for (int i = 0; i < kTileCount; ++i) {
    engine::Node* tileNode = bind({kFirstTileTag + i});
    tiles[static_cast<std::size_t>(i)] = QenUIBoardButton::createWithNode(tileNode);
    // A tile whose node is missing leaves an empty slot, which is why the loops over tiles test
    // for null.
    if (tiles[static_cast<std::size_t>(i)]) tiles[static_cast<std::size_t>(i)]->setIndex(i);
  }
}

QenUIBoardButton* viGamePanelBoard::getTile(int index) const {
  if (index < 0 || index >= kTileCount) return nullptr;
  return tiles[static_cast<std::size_t>(index)].get();
}

void viGamePanelBoard::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = oneByOneListener();
  if (!one) return;
  one->onTouchBegan = [this](const engine::Touch& touch) { return touchBegan(touch); };
  one->onTouchMoved = [this](const engine::Touch& touch) { touchMoved(touch); };
  one->onTouchEnded = [this](const engine::Touch& touch) { touchEnded(touch); };
  // A cancelled touch is handled like a lifted finger, so the path spelled so far is still judged.
  one->onTouchCancelled = [this](const engine::Touch& touch) { touchEnded(touch); };
}

void viGamePanelBoard::setBoard(const std::string& board) {
  const int letters = G::getLength(board);
  for (int i = 0; i < kTileCount; ++i) {
    QenUIBoardButton* tile = getTile(i);
    if (!tile) continue;
    // Tiles beyond the end of the text are blanked: a board of 14 letters leaves tiles 14 and 15
    // empty.
    tile->setLetter(i < letters ? G::getChar(board, i) : std::string());
    tile->setIndex(i);
  }
}

std::string viGamePanelBoard::getWord() const {
  std::string word;
  for (const std::string& letter : pathLetters) word += letter;
  return word;
}

QenUIBoardButton* viGamePanelBoard::getButton(engine::Vec2 world) const {
  // The touch in the coordinates the panel's position is given in: the world's, as long
  // as the panel's parent stands at the origin unscaled, as in the game screen.
  const engine::Vec2 at = getParent() ? getParent()->convertToNodeSpace(world) : world;
  const float s = getScale();
  const float X = getPosition().x;
  const float Y = getPosition().y;
  const int type = H::getScreenType();
  const float margin = (type == 1 || type == 2 || type == 3) ? kWideMargin : kNarrowMargin;
  for (int i = 0; i < kTileCount; ++i) {
    QenUIBoardButton* tile = getTile(i);
    if (!tile || !tile->getNode()) continue;
    const engine::Vec2 t = tile->getNode()->getPosition();
    const float w = tile->getNode()->getContentSize().width;
    const float dx = at.x - 2 * X * (1 - s) - s * t.x - X;
    const float dy = at.y - Y * (1 - s) - s * t.y - Y;
    // The hit area is a circle inside the tile, so its corners do not catch a passing finger. A
    // tile 100 wide at scale 1 has a radius of 50 - 16 = 34, or 30 with the wide margin.
    if (std::sqrt(dx * dx + dy * dy) < w / 2 - margin * s) return tile;
  }
  return nullptr;
}

// Compares the distance between centres with one tile width plus kNeighbourReach. For tiles 100
// wide and 100 apart the limit is 200: a diagonal step (about 141) counts, two tiles along a row
// (200) do not. A tile is also its own neighbour, so callers rule out tiles on the path first.
// Both nodes must share a parent, since their positions are compared directly.
bool viGamePanelBoard::isNeighbor(const QenUIBoardButton* a, const QenUIBoardButton* b) const {
  if (!a || !b || !a->getNode() || !b->getNode()) return false;
  auto centre = [](const engine::Node* n) {
    return engine::Vec2(n->getPosition().x + n->getContentSize().width / 2,
                        n->getPosition().y + n->getContentSize().height / 2);
  };
  const engine::Vec2 ca = centre(a->getNode());
  const engine::Vec2 cb = centre(b->getNode());
  const float d = std::hypot(ca.x - cb.x, ca.y - cb.y);
  return d < a->getNode()->getContentSize().width + kNeighbourReach;
}

bool viGamePanelBoard::isInside(const QenUIBoardButton* tile) const {
  for (const QenUIBoardButton* onPath : path)
    if (onPath == tile) return false;
  return true;
}

// With A, B, C on the path, C gives 0 because the finger is still there, B gives 2, and A gives 0
// since only one step back is possible. A tile off the path gives 1 if it neighbours C. On an
// empty path any tile may start.
int viGamePanelBoard::CheckButton(const QenUIBoardButton* tile) const {
  const std::size_t n = path.size();
  if (n == 0) return 1;
  if (tile == path.back()) return 0;
  if (isInside(tile)) return isNeighbor(path.back(), tile) ? 1 : 0;
  return n >= 2 && tile == path[n - 2] ? 2 : 0;
}

void viGamePanelBoard::emitPreview() const { tavlo2::emit(tavlo2::ev::kPreviewWord, getWord()); }

void viGamePanelBoard::TouchButton(QenUIBoardButton* tile) {
  if (!tile) return;
  path.push_back(tile);
  tile->MakeSelected();
  pathLetters.push_back(tile->getLetter());
  emitPreview();
}

// Removes the end of the path whatever tile is passed, so callers must pass path.back(); another
// tile would lose its look while staying on the path.
void viGamePanelBoard::UnTouchButton(QenUIBoardButton* tile) {
  if (path.empty()) return;
  path.pop_back();
  if (tile) tile->MakeDefault();
  if (!pathLetters.empty()) pathLetters.pop_back();
  emitPreview();
}

// Depth-first search with backtracking, where the length of the path tells which letter is wanted.
// For a three-letter word the first call places letter 0 and recurses through SendNew for letter
// 1. If that call finds no route, it pops the tile its caller placed, and the caller's loop goes
// on with the next candidate. A complete path ends the loops and skips the pop, so it survives the
// way back.
void viGamePanelBoard::LetteIndex(const std::string& word) {
  const std::size_t length = static_cast<std::size_t>(G::getLength(word));
  const std::size_t n = path.size();
  if (n >= length) return;
  const std::string next = G::getChar(word, static_cast<int>(n));
  for (int i = 0; i < kTileCount && path.size() < length; ++i) {
    QenUIBoardButton* tile = getTile(i);
    // A tile may be used only once per word, so repeated letters need separate tiles.
    if (!tile || tile->getLetter() != next || !isInside(tile)) continue;
    if (!path.empty() && !isNeighbor(path.back(), tile)) continue;
    path.push_back(tile);
    SendNew(word);
  }
  // No route on from here: back-track.
  if (path.size() < length && !path.empty()) path.pop_back();
}

void viGamePanelBoard::SendNew(const std::string& word) {
  // Ends the recursion once the path is as long as the word.
  if (path.size() < static_cast<std::size_t>(G::getLength(word))) LetteIndex(word);
}

// Shows a given word on the board. Old looks are reset first, then the route is searched from an
// empty path and painted as correct. With a null word or no route the path is empty and the board
// just stays idle.
void viGamePanelBoard::setWord(const Word* word) {
  AllDefault();
  path.clear();
  if (word) LetteIndex(word->text);
  AllCorrect();
}

void viGamePanelBoard::UpdateBoard(int result) {
  pathLetters.clear();
  switch (result) {
    case 1:
      AllCorrect();
      break;
    case 2:
      AllRepeat();
      break;
    case 0:
      AllWrong();
      break;
    // Any other result paints nothing and leaves the path in place until a later touch or painted
    // word clears it.
    default:
      break;
  }
}

void viGamePanelBoard::StateHandler(int code) {
  switch (code) {
    case gs::kPlayBegins:
      setBoard(GameManager::getInstance()->getBoardString());
      // Input stays off while the board moves in; AnimationHandler turns it on when "intro" ends.
      SetEnabled(false);
      runAnimation("intro");
      break;
    case gs::kPlayOver:
      SetEnabled(false);
      runAnimation("outro");
      break;
    case gs::kGamePanelsOut:
      SetEnabled(false);
      runAnimation("intro");
      break;
    case gs::kWaiting:
      AllDefault();
      break;
    case gs::kFinal:
      SetEnabled(false);
      if (GameManager::getInstance()->getPlayerType() == playerType::Online) runAnimation("reoutro");
      break;
    case gs::kNextMatch:
      runAnimation("reoutro");
      break;
    default:
      break;
  }
}

void viGamePanelBoard::AnimationHandler() {
  if (lastCompletedAnimation() != "intro") return;
  // "intro" also plays at kGamePanelsOut, so its end alone is not enough to open the board; the
  // game state must be 2 as well.
  if (GameStateManager::GetGameState(G::getRemaningTime()) == 2) SetEnabled(true);
}

void viGamePanelBoard::AllDefault() {
  for (auto& tile : tiles)
    if (tile) tile->MakeDefault();
}

void viGamePanelBoard::AllDefaultNoAnimation() {
  for (auto& tile : tiles)
    if (tile) tile->MakeDefaultNoAnimation();
}

void viGamePanelBoard::allPath(void (QenUIBoardButton::*look)()) {
  for (QenUIBoardButton* tile : path) (tile->*look)();
  // Emptying the path here means that a second verdict for the same word finds nothing to paint.
  path.clear();
}

void viGamePanelBoard::AllCorrect() { allPath(&QenUIBoardButton::MakeCorrect); }
void viGamePanelBoard::AllRepeat() { allPath(&QenUIBoardButton::MakeRepeat); }
void viGamePanelBoard::AllWrong() { allPath(&QenUIBoardButton::MakeWrong); }

void viGamePanelBoard::ClearPath() {
  path.clear();
  pathLetters.clear();
}

// Switches the listener, the tiles and the panel's own flag together. The tiles are then reset
// explicitly, because a disabled tile does not return to idle by itself, and the preview is
// emptied. The path is not cleared here; the next accepted touch does that.
void viGamePanelBoard::SetEnabled(bool on) {
  if (listener) listener->setEnabled(on);
  for (auto& tile : tiles)
    if (tile) tile->SetEnabled(on);
  enabled = on;
  AllDefaultNoAnimation();
  tavlo2::emit(tavlo2::ev::kPreviewWord, std::string());
}

float viGamePanelBoard::getButtonWidth() const {
  // Tile 2 stands in for the whole board; the width is 0 when that tile is missing.
  QenUIBoardButton* tile = getTile(2);
  return tile && tile->getNode() ? tile->getNode()->getContentSize().width : 0;
}

bool viGamePanelBoard::isTouchInside(const engine::Touch& touch) const {
  const engine::Vec2 at =
      getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
  return getBoundingBox().containsPoint(at);
}

bool viGamePanelBoard::touchBegan(const engine::Touch& touch) {
  if (!enabled) return false;
  // Sent for a touch anywhere while the board is enabled, since the panel's bounds are tested only
  // further down. The previous path is dropped for such a touch too.
  tavlo2::emit(tavlo2::ev::kUserInterruptsTutorial);
  AllDefaultNoAnimation();
  pathLetters.clear();
  path.clear();
  if (!isTouchInside(touch)) return false;
  if (QenUIBoardButton* tile = getButton(touch)) TouchButton(tile);
  // The touch is claimed even when it begins between tiles, so the drag can still pick up its
  // first tile in touchMoved.
  return true;
}

// Looks only at the finger's present position. If a fast drag jumps past a tile to one that is no
// neighbour, CheckButton gives 0 and the path stays as it was.
void viGamePanelBoard::touchMoved(const engine::Touch& touch) {
  if (!isTouchInside(touch)) return;
  QenUIBoardButton* tile = getButton(touch);
  if (!tile) return;
  switch (CheckButton(tile)) {
    case 1:
      TouchButton(tile);
      break;
    case 2:
      UnTouchButton(path.back());
      break;
    default:
      break;
  }
}

void viGamePanelBoard::touchEnded(const engine::Touch&) {
  // Outside tutorial mode a word needs three letters: a path of two is painted wrong at once
  // without asking the game manager. In tutorial mode a path of any length is sent.
  if (tutorialMode != 0 || pathLetters.size() >= 3) {
    // The game manager answers at once ("board-update" reaches UpdateBoard before the
    // emit returns).
    tavlo2::emit(tavlo2::ev::kBoardWord, getWord());
  } else {
    AllWrong();
  }
  // Must follow the emit, as getWord is built from these letters. The preview sent next is
  // therefore empty.
  pathLetters.clear();
  emitPreview();
}
