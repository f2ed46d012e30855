#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;

// The bubble that previews the letters of the path being drawn (game screen child 507):
// hidden while there is none, widened by half its designed width per letter, in Hangul
// for Korean.
class viGamePanelWordReview : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kBubbleTag = 100;
  static constexpr int kWordTag = 200;
  static constexpr float kCapInset = 16;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelWordReview> createWithNode(engine::Node* node);

  void PreviewWord(std::string word);

  engine::Scale9Sprite* getBubble() const { return bubble; }
  QenUILabel* getLabel() const { return label; }
  float getFirstWidth() const { return firstWidth; }

 protected:
  viGamePanelWordReview() = default;

 private:
  tavlo2::PerInstanceEvents events;
  engine::Scale9Sprite* bubble = nullptr;
  QenUILabel* label = nullptr;
  float firstWidth = 0;
};
