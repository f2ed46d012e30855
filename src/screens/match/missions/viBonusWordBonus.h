#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

// A bare wrapper over a designer node and its timelines, for displays of the bonus-word
// upgrade level that only run looks by name.
class viBonusWordBonus : public engine::Node, public tavlo2::DesignerView {
 public:
  static engine::RefPtr<viBonusWordBonus> createWithNode(engine::Node* node);

 protected:
  viBonusWordBonus() = default;
};
