#pragma once

#include "ui/QenUIButton.h"

// A language flag: clicks on release inside its central part, with no pause between
// clicks and no timeline while pressed.
class QenUIFlagButton : public QenUIButton {
 public:
  static QenUIFlagButton* createWithNode(engine::Node* node);

 protected:
  QenUIFlagButton() = default;
  bool touchBeganHandler(const engine::Touch& touch) override;
  void touchMovedHandler(const engine::Touch& touch) override;
  void touchEndedHandler(const engine::Touch& touch) override;
};
