/*
 * Shows the word being drawn in a bubble that grows with it. createWithNode wraps a layout node
 * and subscribes to the preview event, whose handler passes the word on to PreviewWord. An empty
 * word hides the node, and a later word shows it again.
 */
#include "screens/match/panels/viGamePanelWordReview.h"

#include "engine/Create.h"
#include "match/GLetters.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& viGamePanelWordReview::contract() {
  static const tavlo2::LayoutContract preview{"", {{kBubbleTag}, {kWordTag}}, {}};
  return preview;
}

engine::RefPtr<viGamePanelWordReview> viGamePanelWordReview::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelWordReview> preview = engine::createRef<viGamePanelWordReview>();
  preview->wrap(node, &contract(), "word preview " + node->getName());
  preview->bubble = preview->bind<engine::Scale9Sprite>({kBubbleTag});
  if (preview->bubble) {
    preview->bubble->setCapInsets({kCapInset, kCapInset, kCapInset, kCapInset});
    // Taken once, before a resize. PreviewWord computes from this width, so the bubble does not
    // keep growing from one word to the next.
    preview->firstWidth = preview->bubble->getContentSize().width;
  }
  preview->label = preview->bind<QenUILabel>({kWordTag});
  viGamePanelWordReview* self = preview.get();
  // A raw pointer: a RefPtr held by the panel's own events member would keep the panel alive.
  preview->events.on(tavlo2::ev::kPreviewWord, [self](const std::string& word) { self->PreviewWord(word); });
  return preview;
}

void viGamePanelWordReview::PreviewWord(std::string word) {
  engine::Node* node = getNode();
  if (!node) return;
  if (word.empty()) {
    node->setVisible(false);
    return;
  }
  node->setVisible(true);
  if (H::getLanguage() == "KO") word = C::GetHangulWord(word);
  // Counted after the Hangul conversion, so the width fits the text shown. With a designed width
  // of 40, three letters give 40 + 3 * 0.5 * 40 = 100.
  const int letters = G::getLength(word);
  if (bubble) {
    bubble->setPreferredSize(
        {firstWidth + static_cast<float>(letters) * 0.5f * firstWidth, bubble->getContentSize().height});
  }
  if (label) label->setString(word);
}
