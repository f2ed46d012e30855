#pragma once

#include "engine/Node.h"
#include "ui/CallbackBase.h"
#include "ui/XTLayer.h"

// The main menu's five pages side by side: dragged with the finger and snapped to a page
// when it lifts. callback receives -page after a swipe that lands on another page.
class QenUIMenuScrollView : public XTLayer<engine::Node>, public tavlo2::CallbackBase<void(int)> {
 public:
  static constexpr int kLastPage = 4;

  // The view takes node's place in its parent; node becomes the moving container.
  static QenUIMenuScrollView* create(engine::Size viewSize, engine::Node* node);

  engine::Node* getContainer() const { return container; }
  float getCurrentPage() const { return currentPage; }
  int getReportedPage() const { return reportedPage; }
  static float pageWidth();
  float CalculateNearestPage(int direction, float distance, float speed) const;

  using XTLayer<engine::Node>::xtTouchesBegan;
  using XTLayer<engine::Node>::xtTouchesMoved;
  using XTLayer<engine::Node>::xtTouchesEnded;
  void xtTouchesBegan(engine::Vec2 point) override;
  void xtTouchesMoved(engine::Vec2 point) override;
  void xtTouchesEnded(engine::Vec2) override {}
  void xtTapGesture(engine::Vec2) override {}
  void xtDoubleTapGesture(engine::Vec2) override {}
  void xtLongTapGesture(engine::Vec2) override {}
  void xtSwipeGesture(int direction, float distance, float speed) override;

  // Children go into the container, anchored at their bottom-left corner.
  using engine::Node::addChild;
  void addChildToPages(engine::Node* child);
  void addChildToPages(engine::Node* child, int localZOrder);
  void addChildToPages(engine::Node* child, int localZOrder, int tag);
  engine::Size getContainerSize() const;

 protected:
  QenUIMenuScrollView() = default;
  // Every release with horizontal travel is a swipe, whatever its length or time.
  void xtHandleEnded(const std::vector<engine::Touch>& touches) override;

 private:
  engine::Size viewSize;
  engine::Node* container = nullptr;
  float currentPage = 0;
  int reportedPage = 0;
  float touchStartX = 0;
  float containerStartX = 0;
};
