#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"

class QenUILabel;

// One letter box of the mission panel, over a node with its own timelines "opening" (the
// letter shows) and "closed" (it hides); label 200 holds the letter.
class viMissionLetter : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kLetterTag = 200;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viMissionLetter> createWithNode(engine::Node* node);

  void Open();
  void Close();
  void setLetter(const std::string& letter);
  QenUILabel* getLabel() const { return label; }

  bool opened = false;

 protected:
  viMissionLetter() = default;

 private:
  QenUILabel* label = nullptr;
};
