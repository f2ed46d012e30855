#pragma once

#include "ui/QenUIViewController.h"
#include "ui/viPanelHeader.h"

// A screen with the standard header panel (child kHeaderTag of the layout root).
class QenUIVCWithHeader : public QenUIViewController {
 public:
  static constexpr int kHeaderTag = 502;

  // The header's exit button; nothing here.
  virtual void btnExxClick() {}
  viPanelHeader* getHeader() const { return header.get(); }

 protected:
  QenUIVCWithHeader() = default;
  // Builds the header panel over the layout's header node (declare {kHeaderTag} in the
  // screen's contract); a layout without one records the fault and leaves header empty.
  virtual void InitHeader();

  engine::RefPtr<viPanelHeader> header;
};
