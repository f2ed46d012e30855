#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"

class QenUILabel;

// The countdown screen's mode panel (node 500, with its own timelines): the chosen mode's
// title and description, or a word and its meaning while the player waits.
class viCountdownPanelDefinition : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kTitleTag = 200;
  static constexpr int kDescriptionTag = 201;
  static constexpr int kWordTag = 202;
  static constexpr int kMeaningTag = 203;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viCountdownPanelDefinition> createWithNode(engine::Node* node);

  // The mode texts of the game manager's game type.
  void setData();
  // A random tip's word and meaning under "introDefinition"; false when there is no tip.
  bool setWordTip();

  QenUILabel* getLabel(int tag) const;

 protected:
  viCountdownPanelDefinition() = default;

 private:
  void setLocalization();

  QenUILabel* title = nullptr;
  QenUILabel* description = nullptr;
  QenUILabel* word = nullptr;
  QenUILabel* meaning = nullptr;
};
