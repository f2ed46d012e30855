#pragma once

#include <functional>
#include <string_view>

namespace engine {

class TextField;

// The keyboard: at most one text field is attached to it at a time and receives what is
// typed. The platform feeds it (the desktop program from SDL's text input) and is told when
// the keyboard should show or hide, so that it can start or stop its text input.
class KeyboardDispatcher {
 public:
  // The process-wide keyboard; a reset detaches everything and drops the handler.
  static KeyboardDispatcher& instance();

  TextField* getAttachedField() const { return attached_; }
  bool isKeyboardShown() const { return attached_ != nullptr; }
  // Called with true when a field attaches and false when the last one detaches.
  void setVisibilityHandler(std::function<void(bool shown)> handler) { visibility_ = std::move(handler); }

  // Typed text (UTF-8) for the attached field; nothing happens without one.
  void dispatchInsertText(std::string_view text);
  void dispatchDeleteBackward();
  // The keyboard's own close key (Escape on the desktop): the field is asked to detach.
  void dispatchKeyboardClose();

 private:
  friend class TextField;
  // A different field already attached is detached first, without asking its delegate.
  void attach(TextField* field);
  void detach(TextField* field);

  TextField* attached_ = nullptr;  // not retained: a field detaches before it goes
  std::function<void(bool)> visibility_;
};

}  // namespace engine
