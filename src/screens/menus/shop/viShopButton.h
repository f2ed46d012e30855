#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "engine/ScrollView.h"
#include "ui/QenUIButton.h"

// A button that lives inside a scroll view of the shop (an avatar slot, its buy button, an
// extras row's buttons). It lets the touches it claims through to the scroll view, so that a
// drag that starts on it still scrolls, and a touch that has scrolled the view clicks nothing.
class viShopButton : public QenUIButton {
 public:
  // Over node (see QenUIButton::createWithNode); scroll may be null.
  static viShopButton* createWithNode(engine::Node* node, engine::ScrollView* scroll);

  // A touch that begins where this says (a smaller button on top of this one) is not ours.
  std::function<bool(engine::Vec2 world)> leavesTouchAt;

  void registerListenerFunctions() override;

 protected:
  viShopButton() = default;
  bool touchBeganHandler(const engine::Touch& touch) override;
  void touchEndedHandler(const engine::Touch& touch) override;

 private:
  engine::ScrollView* scroll_ = nullptr;  // an ancestor: it outlives the button
};
