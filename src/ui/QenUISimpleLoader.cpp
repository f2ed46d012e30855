/*
 * Resizes a fill node along one axis to show a percentage, taking the full length from the outer
 * node and the minimum from the fill's own size at construction.
 */
#include "ui/QenUISimpleLoader.h"

#include <algorithm>

#include "engine/Create.h"

QenUISimpleLoader::QenUISimpleLoader(engine::Node* node, engine::Node* fillNode, bool isHorizontal)
    : fill(fillNode),
      horizontal(isHorizontal),
      fullLength(isHorizontal ? node->getContentSize().width : node->getContentSize().height),
      minLength(isHorizontal ? fillNode->getContentSize().width : fillNode->getContentSize().height) {
  fill->setIgnoreAnchorPointForPosition(true);
}

engine::RefPtr<QenUISimpleLoader> QenUISimpleLoader::createWithNode(engine::Node* node, bool horizontal) {
  engine::Node* fill = node ? node->getChildByTag(kFillTag) : nullptr;
  if (!fill) return nullptr;
  return engine::createRef<QenUISimpleLoader>(node, fill, horizontal);
}

void QenUISimpleLoader::addPercent(float percent) {
  // The percentage is absolute, not added to the last one. With a full length of 200 and a minimum
  // of 20, 50 gives 100, while 5 gives 10 and is raised to 20.
  const float length = std::max(fullLength * percent / 100, minLength);
  const engine::Size size = fill->getContentSize();
  fill->setContentSize(horizontal ? engine::Size(length, size.height) : engine::Size(size.width, length));
}
