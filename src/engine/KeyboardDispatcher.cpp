/*
 * Passes keyboard input to the one attached field, and calls the visibility handler when the
 * keyboard gains its first field or loses its field.
 */
#include "engine/KeyboardDispatcher.h"

#include "engine/ProcessSlot.h"
#include "engine/TextField.h"

namespace engine {

KeyboardDispatcher& KeyboardDispatcher::instance() {
  static ProcessSlot<KeyboardDispatcher> keyboard;
  return *keyboard;
}

void KeyboardDispatcher::attach(TextField* field) {
  if (!field || field == attached_) return;
  // Replacing one field by another leaves the keyboard shown, so the handler is not called.
  const bool wasShown = attached_ != nullptr;
  attached_ = field;
  if (!wasShown && visibility_) visibility_(true);
}

void KeyboardDispatcher::detach(TextField* field) {
  // A late call from a field already replaced must not detach its successor.
  if (!field || field != attached_) return;
  attached_ = nullptr;
  if (visibility_) visibility_(false);
}

void KeyboardDispatcher::dispatchInsertText(std::string_view text) {
  if (attached_ && !text.empty()) attached_->insertText(text);
}

void KeyboardDispatcher::dispatchDeleteBackward() {
  if (attached_) attached_->deleteBackward();
}

void KeyboardDispatcher::dispatchKeyboardClose() {
  if (attached_) attached_->detachWithIME();
}

}  // namespace engine
