#include "ui/QenUIMenuScrollView.h"

#include <cmath>

#include "app/HDevice.h"
#include "engine/ActionEase.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "ui/TimelineAccess.h"

float QenUIMenuScrollView::pageWidth() {
  const int type = H::getScreenType();
  return type == 4 || type == 5 ? 585.0f : 520.0f;
}

QenUIMenuScrollView* QenUIMenuScrollView::create(engine::Size size, engine::Node* node) {
  engine::RefPtr<QenUIMenuScrollView> view = engine::createRef<QenUIMenuScrollView>();
  view->setIgnoreAnchorPointForPosition(true);
  view->container = node;
  view->viewSize = size;
  view->setContentSize(size);
  if (!node) return static_cast<QenUIMenuScrollView*>(view.leak()->autorelease());
  engine::Node* parent = node->getParent();
  const engine::Vec2 position = node->getPosition();
  node->setPosition(0, 0);
  const engine::RefPtr<engine::Node> keep(node);
  if (parent) {
    node->removeFromParent(false);
    parent->addChild(view.get());
    tavlo2::timeline::moveAnimations(tavlo2::timeline::managingAncestor(parent), node, view.get());
  }
  view->engine::Node::addChild(node);
  view->setPosition(position);
  view->xtTouchMode(XTTouchMode::OneByOne);
  view->xtTouchEnabled(true);
  if (view->getParent()) return view.get();  // held by the tree
  return static_cast<QenUIMenuScrollView*>(view.leak()->autorelease());
}

void QenUIMenuScrollView::addChildToPages(engine::Node* child) {
  addChildToPages(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : -1);
}

void QenUIMenuScrollView::addChildToPages(engine::Node* child, int localZOrder) {
  addChildToPages(child, localZOrder, child ? child->getTag() : -1);
}

void QenUIMenuScrollView::addChildToPages(engine::Node* child, int localZOrder, int tag) {
  if (!child) return;
  child->setAnchorPoint({0, 0});
  child->setIgnoreAnchorPointForPosition(false);
  if (child == container || !container) {
    engine::Node::addChild(child, localZOrder, tag);
  } else {
    container->addChild(child, localZOrder, tag);
  }
}

engine::Size QenUIMenuScrollView::getContainerSize() const {
  return container ? container->getContentSize() : engine::Size();
}

void QenUIMenuScrollView::xtTouchesBegan(engine::Vec2 point) {
  if (!container) return;
  containerStartX = container->getPosition().x;
  touchStartX = point.x;
}

void QenUIMenuScrollView::xtTouchesMoved(engine::Vec2 point) {
  if (!container) return;
  const float x = containerStartX + (point.x - touchStartX);
  if (x > 0 || x < -kLastPage * pageWidth()) return;
  container->setPosition(x, 0);
}

void QenUIMenuScrollView::xtHandleEnded(const std::vector<engine::Touch>& touches) {
  if (touches.empty()) return;
  const int64_t elapsed = xtNow() - touchStartTime;
  endPoint = convertToNodeSpace(touches.front().getLocation());
  const float dx = startPoint.x - endPoint.x;
  const float dy = startPoint.y - endPoint.y;
  if (std::fabs(dx) != std::fabs(dy)) {
    xtSwipe(dx, elapsed);
  } else {
    xtCountTap(elapsed);
  }
  xtTouchesEnded(endPoint);
  xtTouchesEnded(touches);
}

float QenUIMenuScrollView::CalculateNearestPage(int direction, float distance, float speed) const {
  const float v = distance < 50 ? distance * speed : distance;
  if (v < 50 || (direction != 0 && direction != 1)) return currentPage;
  return direction == 1 ? currentPage + 1 : currentPage - 1;
}

void QenUIMenuScrollView::xtSwipeGesture(int direction, float distance, float speed) {
  float target = CalculateNearestPage(direction, distance, speed);
  float duration = 0;
  if (target != currentPage) {
    duration = speed > 1 ? 0.6f / speed : 0.3f;
  } else {
    duration = 0.3f * speed;
    if (duration > 0.6f) duration = 1.0f;
  }
  if (target < 0 || target > kLastPage) target = currentPage;
  if (target != currentPage) {
    reportedPage = -static_cast<int>(target);
    if (callback) callback(reportedPage);
  }
  currentPage = target;
  if (!container) return;
  container->stopAllActions();
  container->runAction(engine::EaseSineOut::create(
      engine::MoveTo::create(duration, {-currentPage * pageWidth(), container->getPosition().y})));
}
