#include "tests/support/ScreenshotWalk.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "ui/QenUIMenuScrollView.h"

namespace testing_support::shots {

namespace {

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  if (x1 <= x0 || y1 <= y0) return engine::Rect(x0, y0, 0, 0);
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

void walk(engine::Node* node, const WalkedNode& parent, engine::Renderer* renderer, WalkVisitor& visitor,
          bool isRoot) {
  if (!node->isVisible()) return;
  WalkedNode here = parent;
  here.node = node;
  here.toWorld = parent.toWorld * node->getNodeToParentTransform();
  if (!isRoot) here.path = (parent.path.empty() ? "" : parent.path + "/") + std::to_string(node->getTag());

  auto* scroll = dynamic_cast<engine::ScrollView*>(node);
  const bool clips = scroll && scroll->isClippingToBounds();
  if (clips) {
    // The view's own drawing is clipped too, as ScrollView::visit does it.
    const engine::Rect view(0, 0, scroll->getViewSize().width, scroll->getViewSize().height);
    here.showArea = intersection(here.showArea, here.toWorld.applyToRect(view));
    here.insideScrollView = true;
    if (renderer) renderer->pushClip(view, here.toWorld);
  }
  // The main menu's pages lie side by side; those off the frame are paged out, not lost.
  if (dynamic_cast<QenUIMenuScrollView*>(node)) here.insideScrollView = true;

  const std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(),
                                                           node->getChildren().end());
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    walk(children[i].get(), here, renderer, visitor, false);
  }
  visitor.beforeDraw(here);
  if (renderer) node->draw(*renderer, here.toWorld);
  visitor.afterDraw(here);
  for (; i < children.size(); ++i) walk(children[i].get(), here, renderer, visitor, false);
  if (clips && renderer) renderer->popClip();
}

}  // namespace

engine::Rect worldBox(const WalkedNode& walked) {
  const engine::Size size = walked.node->getContentSize();
  return walked.toWorld.applyToRect(engine::Rect(0, 0, size.width, size.height));
}

void walkDrawing(engine::Node* root, engine::Rect frame, engine::Renderer* renderer, WalkVisitor& visitor) {
  if (!root) return;
  WalkedNode start;
  start.toWorld = engine::AffineTransform::identity();
  start.showArea = frame;
  walk(root, start, renderer, visitor, true);
}

bool shownText(const engine::Node* node, std::string& text) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    text = label->getString();
    return true;
  }
  if (const auto* field = dynamic_cast<const engine::TextField*>(node)) {
    text = field->getString().empty() ? field->getPlaceholder() : field->getString();
    return true;
  }
  return false;
}

}  // namespace testing_support::shots
