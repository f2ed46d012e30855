#pragma once

#include "ui/QenUIViewController.h"

// A screen with the standard header panel (child kHeaderTag of the layout root).
class QenUIVCWithHeader : public QenUIViewController {
 public:
  static constexpr int kHeaderTag = 502;

  // The header's exit button; nothing here.
  virtual void btnExxClick() {}
  engine::Node* getHeader() const { return header.get(); }

 protected:
  QenUIVCWithHeader() = default;
  // Binds the header node of the layout (declare {kHeaderTag} in the screen's contract);
  // screens build their header panel over it.
  virtual void InitHeader();

  engine::RefPtr<engine::Node> header;
};
