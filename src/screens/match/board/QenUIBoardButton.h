#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "ui/DesignerView.h"

class QenUILabel;

// One letter tile of the board over a designer node laid out like "tile": the node's
// position and size are the tile's geometry, its timelines the tile's looks. The node stays
// where the layout put it (the tile wraps it).
class QenUIBoardButton : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kMarkTag = 101;
  static constexpr int kKeptTag = 100;
  static constexpr int kLabelTag = 200;

  // Tile states.
  static constexpr int kIdle = 0;
  static constexpr int kSelected = 2;
  static constexpr int kCorrect = 3;
  static constexpr int kRepeat = 4;
  static constexpr int kWrong = 5;

  static const tavlo2::LayoutContract& contract();
  // Null for a missing node.
  static engine::RefPtr<QenUIBoardButton> createWithNode(engine::Node* node);

  void setLetter(const std::string& text);
  // The label's current text.
  std::string getLetter() const;
  void setIndex(int value) { index = value; }
  int getIndex() const { return index; }

  void MakeDefault();
  void MakeDefaultNoAnimation();
  void MakeSelected();
  void MakeCorrect();
  void MakeRepeat();
  void MakeWrong();

  void SetEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }
  int getState() const { return state; }
  QenUILabel* getLabel() const { return label; }
  void setLabel(QenUILabel* value) { label = value; }

  void MarkLetter();
  void UnMarkLetter();
  // The touch, in the parent's coordinates, lies inside the node's bounding box.
  bool isTouchInside(const engine::Touch& touch) const;

  // A correct, repeat or wrong look returns to idle by itself; "idleSelected" runs on
  // into "selected".
  void AnimationHandler() override;

 protected:
  QenUIBoardButton() = default;

 private:
  void look(int newState, const char* timeline);

  engine::Node* mark = nullptr;
  engine::Node* kept = nullptr;
  QenUILabel* label = nullptr;
  int state = kIdle;
  bool enabled = true;
  std::string letter;
  int index = 0;
};
