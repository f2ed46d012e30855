/*
 * Turns a designer node into a three-way selector where the horizontal position of a release picks
 * the segment. A release is tested against the area, then against the pause, and then mapped to a
 * segment; only a change of segment reaches changeState and the callback. changeState just stores
 * the index and plays its timeline, so calling it from code triggers neither callback nor sound.
 */
#include "ui/QenUISwitchControl.h"

#include <algorithm>

#include "app/HDevice.h"
#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "sound/SoundManager.h"
#include "ui/QenUILabel.h"

QenUISwitchControl* QenUISwitchControl::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<QenUISwitchControl> control = engine::createRef<QenUISwitchControl>();
  control->adopt(control.get(), node,
                 {.lowerTopAnchored = false, .takeContentSize = false, .takeZOrder = true}, &contract());
  control->segmentArea = control->bind({kSegmentAreaTag});
  control->lastTouchTime = 0;
  control->changeState(0);
  control->initTouchListener(control.get(), false);
  return control.get();  // held by the tree
}

const tavlo2::LayoutContract& QenUISwitchControl::contract() {
  static const tavlo2::LayoutContract segments{"", {{kSegmentAreaTag}}, {"1", "2", "3"}};
  return segments;
}

void QenUISwitchControl::changeState(int segment) {
  state = segment;
  // Segment 0 and values other than 1 and 2 play "1"; the state still holds the value as given.
  const char* name = segment == 1 ? "2" : segment == 2 ? "3" : "1";
  runAnimation(name);
}

QenUILabel* QenUISwitchControl::segmentLabel(int segment) {
  if (segment < 0 || segment > 2) return nullptr;
  // Labels are looked up on first use and cached; a slot that is still empty is looked up again on
  // the next call.
  if (!segmentLabels[segment] && getNode()) {
    engine::Node* found = find({kFirstLabelTag + segment});
    // The label may also be a direct child of the segment area.
    if (!found && segmentArea) found = segmentArea->getChildByTag(kFirstLabelTag + segment);
    segmentLabels[segment] = QenUILabel::LabelCreateWithNode(found);
  }
  return segmentLabels[segment];
}

void QenUISwitchControl::setTag(int segment, const std::string& text) {
  if (QenUILabel* label = segmentLabel(segment)) label->setString(text);
}

void QenUISwitchControl::ArrangeFontSizes() {
  // The first pass finds the smallest size and the second applies it: 40, 32 and 60 all become 32,
  // while 130, 140 and 150 all become 120.
  float size = kLargestArrangedSize;
  for (int segment = 0; segment < 3; ++segment) {
    if (QenUILabel* label = segmentLabel(segment)) size = std::min(size, label->getFontSize());
  }
  for (int segment = 0; segment < 3; ++segment) {
    if (QenUILabel* label = segmentLabel(segment)) label->setFontSize(size);
  }
}

void QenUISwitchControl::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  one->onTouchBegan = [this](const engine::Touch& touch) { return isTouchInside(touch); };
  one->onTouchEnded = [this](const engine::Touch& touch) { touchEnded(touch); };
}

bool QenUISwitchControl::isTouchInside(const engine::Touch& touch) {
  return isTouchInside(touch.getLocation());
}

bool QenUISwitchControl::isTouchInside(engine::Vec2 point) {
  const engine::Node* root = getNode();
  if (!segmentArea || !root) return false;
  const engine::Vec2 local = segmentArea->convertToNodeSpace(point);
  return engine::Rect(0, 0, root->getContentSize().width, root->getContentSize().height).containsPoint(local);
}

void QenUISwitchControl::touchEnded(const engine::Touch& touch) {
  if (!isTouchInside(touch)) return;
  const double now = engine::clock::nowSeconds();
  if (now - lastTouchTime < kTouchPause) return;
  // Set before the segment is known, so a tap on the current segment also starts the pause.
  lastTouchTime = now;
  const float x = segmentArea->convertToNodeSpace(touch.getLocation()).x;
  float width = segmentArea->getContentSize().width / 3;
  const int screenType = H::getScreenType();
  // An area 300 wide splits at 100 and 200; on these screen types each segment counts as 120 wide
  // and the splits move to 120 and 240.
  if (screenType == 4 || screenType == 5) width *= 1.2f;
  int segment = -1;
  if (x < width) {
    segment = 0;
  } else if (x < 2 * width) {
    segment = 1;
  } else if (x < 3 * width) {
    segment = 2;
  }
  if (segment == state) return;
  // The callback may drop the control from the tree, so it is held until the handler ends.
  const engine::RefPtr<QenUISwitchControl> keep(this);
  if (segment >= 0) {
    changeState(segment);
    if (callback) callback(segment);
  }
  SoundManager::getInstance()->playEffect("woodenClick");
}
