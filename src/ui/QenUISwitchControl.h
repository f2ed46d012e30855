#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "ui/CallbackBase.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

class QenUILabel;

// A selector of three segments (daily, monthly, overall) played by the timelines "1",
// "2" and "3". Touches within half a second of the last accepted one are ignored.
class QenUISwitchControl : public engine::Node,
                           public tavlo2::TouchProxy,
                           public tavlo2::CallbackBase<void(int)>,
                           public tavlo2::DesignerView {
 public:
  static constexpr double kTouchPause = 0.5;
  static constexpr int kSegmentAreaTag = 100;
  static constexpr int kFirstLabelTag = 200;
  static constexpr float kLargestArrangedSize = 120;

  // The control takes node's place in the tree; null for a missing or parentless node.
  static QenUISwitchControl* createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  int getState() const { return state; }
  void changeState(int segment);
  using engine::Node::setTag;
  // The text of the segment's label.
  void setTag(int segment, const std::string& text);
  // All three labels take the smallest of their sizes (at most 120).
  void ArrangeFontSizes();

  void registerListenerFunctions() override;
  virtual bool isTouchInside(const engine::Touch& touch);
  virtual bool isTouchInside(engine::Vec2 point);

 protected:
  QenUISwitchControl() = default;
  void touchEnded(const engine::Touch& touch);
  QenUILabel* segmentLabel(int segment);

  double lastTouchTime = 0;
  engine::Node* segmentArea = nullptr;
  int state = 0;
  std::array<QenUILabel*, 3> segmentLabels{};
};
