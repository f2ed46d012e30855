/*
 * Drives one letter tile: its state, the timeline that shows this state, its letter and its mark.
 * State changes go through look, which records the state and starts the matching timeline;
 * AnimationHandler then decides what follows when a timeline ends. The board panel creates the
 * tiles and tells them which look to take.
 */
#include "screens/match/board/QenUIBoardButton.h"

#include "engine/Create.h"
#include "ui/QenUILabel.h"

const tavlo2::LayoutContract& QenUIBoardButton::contract() {
  static const tavlo2::LayoutContract tile{
      "",
      {{kLabelTag}},
      {"idle", "idleSelected", "selected", "selectedCorrect", "selectedRepeat", "selectedWrong"}};
  return tile;
}

engine::RefPtr<QenUIBoardButton> QenUIBoardButton::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<QenUIBoardButton> tile = engine::createRef<QenUIBoardButton>();
  tile->wrap(node, &contract(), "tile " + node->getName());
  tile->checkTimelines(node, contract(), {});
  tile->mark = tile->find({kMarkTag});
  tile->kept = tile->find({kKeptTag});
  tile->enabled = true;
  tile->MakeDefault();
  tile->setLabel(QenUILabel::LabelCreateWithNode(tile->bind({kLabelTag})));
  tile->listenForCompletion();
  return tile;
}

void QenUIBoardButton::setLetter(const std::string& text) {
  // The text is also kept here so that getLetter can answer for a tile without a label.
  letter = text;
  if (label) label->setString(text);
}

std::string QenUIBoardButton::getLetter() const { return label ? label->getString() : letter; }

void QenUIBoardButton::look(int newState, const char* timeline) {
  // The state is set before the timeline starts because AnimationHandler goes by it when a
  // timeline completes.
  state = newState;
  runAnimation(timeline);
}

void QenUIBoardButton::MakeDefault() { look(kIdle, "idle"); }
void QenUIBoardButton::MakeDefaultNoAnimation() { look(kIdle, "idle"); }
void QenUIBoardButton::MakeSelected() { look(kSelected, "idleSelected"); }
void QenUIBoardButton::MakeCorrect() { look(kCorrect, "selectedCorrect"); }
void QenUIBoardButton::MakeRepeat() { look(kRepeat, "selectedRepeat"); }
void QenUIBoardButton::MakeWrong() { look(kWrong, "selectedWrong"); }

void QenUIBoardButton::MarkLetter() {
  if (mark) mark->setVisible(true);
}

void QenUIBoardButton::UnMarkLetter() {
  if (mark) mark->setVisible(false);
}

bool QenUIBoardButton::isTouchInside(const engine::Touch& touch) const {
  engine::Node* node = getNode();
  if (!node) return false;
  const engine::Vec2 point =
      node->getParent() ? node->getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
  return node->getBoundingBox().containsPoint(point);
}

void QenUIBoardButton::AnimationHandler() {
  const std::string completed = lastCompletedAnimation();
  // These two are resting looks, so nothing follows them; without this return a selected tile
  // would start "selected" again each time it ended.
  if (completed == "selected" || completed == "idle") return;
  if (state == kSelected) {
    runAnimation("selected");
  } else if (enabled) {
    MakeDefault();
  }
}
