#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "screens/match/board/QenUIBoardButton.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

class Word;

// The board on which the player spells words: 16 tiles from the board node's children
// 101-116. A finger path over neighbouring tiles is previewed ("preview-word") and, on
// release, sent as "board-word"; the answer ("board-update") lights the path as correct,
// already found or wrong. The panel takes the board node's place in the layout (the node
// becomes its child 1982) and follows the game screen's phases ("state-changed").
class viGamePanelBoard : public engine::Node, public tavlo2::TouchProxy, public tavlo2::DesignerView {
 public:
  static constexpr int kTileCount = 16;
  static constexpr int kFirstTileTag = 101;
  static constexpr int kBoardNodeTag = 1982;
  // Hit radius: half a tile less this margin (times the panel's scale); the wider margin
  // on screens of type 1 to 3.
  static constexpr float kWideMargin = 20;
  static constexpr float kNarrowMargin = 16;
  // Tiles nearer than their width and this are neighbours.
  static constexpr float kNeighbourReach = 100;

  static const tavlo2::LayoutContract& contract();
  // The panel in node's place (null for a missing node or one without a parent).
  static engine::RefPtr<viGamePanelBoard> createWithNode(engine::Node* node);
  ~viGamePanelBoard() override;

  void setBoard(const std::string& board);
  // The path letters, as the board shows them (never composed into Hangul).
  std::string getWord() const;
  // The tile under a world point or a touch, or null.
  QenUIBoardButton* getButton(engine::Vec2 world) const;
  QenUIBoardButton* getButton(const engine::Touch& touch) const { return getButton(touch.getLocation()); }
  bool isNeighbor(const QenUIBoardButton* a, const QenUIBoardButton* b) const;
  // 0 nothing to do, 1 extend the path with tile, 2 step back (tile is the second-to-last).
  int CheckButton(const QenUIBoardButton* tile) const;
  // True when the tile is not on the path.
  bool isInside(const QenUIBoardButton* tile) const;
  void TouchButton(QenUIBoardButton* tile);
  void UnTouchButton(QenUIBoardButton* tile);
  // Leaves the path spelling word (the first route in tile order), or empty.
  void LetteIndex(const std::string& word);
  void SendNew(const std::string& word);

  void setWord(const Word* word);
  void UpdateBoard(int result);
  void StateHandler(int code);

  void AllDefault();
  void AllDefaultNoAnimation();
  void AllCorrect();
  void AllRepeat();
  void AllWrong();
  // Empties the path and its letters, leaving the tiles' looks as they are.
  void ClearPath();

  void SetEnabled(bool on);
  bool getEnabled() const { return enabled; }
  void setTutorialMode(int mode) { tutorialMode = mode; }
  int getTutorialMode() const { return tutorialMode; }
  const std::vector<QenUIBoardButton*>& getSelectedButtons() const { return path; }
  QenUIBoardButton* getTile(int index) const;
  float getButtonWidth() const;
  // The touch lies inside the panel's bounding box (in the parent's coordinates).
  bool isTouchInside(const engine::Touch& touch) const;

  // "intro" ended: input comes on when the play phase is still running.
  void AnimationHandler() override;
  void registerListenerFunctions() override;

 protected:
  viGamePanelBoard() = default;

 private:
  void SetButtons();
  void emitPreview() const;
  void allPath(void (QenUIBoardButton::*look)());
  bool touchBegan(const engine::Touch& touch);
  void touchMoved(const engine::Touch& touch);
  void touchEnded(const engine::Touch& touch);

  std::array<engine::RefPtr<QenUIBoardButton>, kTileCount> tiles;
  std::vector<QenUIBoardButton*> path;
  std::vector<std::string> pathLetters;
  bool enabled = true;
  int tutorialMode = 0;
};
