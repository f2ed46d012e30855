#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

// The page marks under the paged menu, played by the timelines of a designer node.
// Pages are counted as the menu reports them: 0, -1, ... -4.
class QenUIPager : public engine::Node, public tavlo2::DesignerView {
 public:
  // Not put into the tree; the owner keeps it.
  static engine::RefPtr<QenUIPager> createWithNode(engine::Node* node);

  void goPage(int p);
  int getPage() const { return page; }
  void AnimationHandler() override;

 protected:
  QenUIPager() = default;

 private:
  int page = 0;
};
