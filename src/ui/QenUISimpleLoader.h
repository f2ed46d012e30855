#pragma once

#include "engine/Node.h"

// A percentage bar over a designer node whose child 100 is the fill; the fill never gets
// shorter than it was drawn.
class QenUISimpleLoader : public engine::Ref {
 public:
  static constexpr int kFillTag = 100;

  // horizontal: the width changes, else the height. Null without a fill.
  static engine::RefPtr<QenUISimpleLoader> createWithNode(engine::Node* node, bool horizontal);
  void addPercent(float percent);

 protected:
  QenUISimpleLoader(engine::Node* node, engine::Node* fill, bool horizontal);

 private:
  engine::RefPtr<engine::Node> fill;
  bool horizontal;
  float fullLength;
  float minLength;
};
