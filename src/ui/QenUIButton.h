#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "ui/CallbackBase.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

class QenUILabel;

// The general animated button over a designer node with the timelines "idle",
// "touchIntro", "touch" and "release". After a click it refuses touches for a second.
class QenUIButton : public engine::Node,
                    public tavlo2::TouchProxy,
                    public tavlo2::CallbackBase2<void(), void(QenUIButton*)>,
                    public tavlo2::DesignerView {
 public:
  static constexpr double kClickPause = 1.0;
  // Child of the designer node whose size is the hit rectangle.
  static constexpr int kTouchAreaTag = 28;
  static constexpr int kFirstLabelTag = 200;

  // A wooden, animated button.
  static QenUIButton* createWithNode(engine::Node* node);
  static QenUIButton* createWithNode(engine::Node* node, bool wooden);
  // The button takes node's place in the tree, which holds it. An absent node or one
  // without a parent gives an unattached button that lives until the frame ends.
  static QenUIButton* createWithNode(engine::Node* node, bool wooden, bool animated);
  // The timelines of an animated button.
  static const tavlo2::LayoutContract& contract();

  // 0, 1: the test rectangle; 2: no click after a horizontal drift of width / 36;
  // 3, 4: the central 60 % / 80 %; 5: the bounding box grown to 140 % by 120 %.
  void setType(int type) { hitType = type; }
  int getType() const { return hitType; }
  void setEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }
  void setSoundEnabled(bool value) { soundEnabled = value; }
  const std::string& getClickSound() const { return clickSound; }
  // The labels 200 to 203 of the designer node (each may be null).
  void setLabels();
  // Null for a label the node lacks and for an index outside 0 to 3.
  QenUILabel* getLabel(int index) const {
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(index)]
                                                                 : nullptr;
  }
  engine::Rect getTouchArea() const { return touchArea; }

  void AnimationHandler() override;
  void registerListenerFunctions() override;
  virtual bool isTouchInside(const engine::Touch& touch);
  // point in world coordinates.
  virtual bool isTouchInside(engine::Vec2 point);

 protected:
  QenUIButton() = default;
  void build(engine::Node* node, bool wooden, bool animated);

  virtual bool touchBeganHandler(const engine::Touch& touch);
  virtual void touchMovedHandler(const engine::Touch& touch);
  virtual void touchEndedHandler(const engine::Touch& touch);
  void click();

  engine::Rect touchArea;
  int hitType = 0;
  bool enabled = true;
  bool wooden = true;
  bool animated = true;
  double lastClickTime = 0;
  bool soundEnabled = true;
  std::array<QenUILabel*, 4> labels{};
  std::string clickSound = "woodenClick";
  engine::Vec2 touchBegan;
};
