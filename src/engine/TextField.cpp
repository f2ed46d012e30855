/*
 * Holds UTF-8 text that the keyboard edits at its end. Attaching, detaching, inserting and
 * deleting first ask the delegate, if there is one, and its true stops the field's own action.
 * KeyboardDispatcher knows which field is attached, so the field keeps no flag for it. Changes to
 * the text, placeholder or font go through refreshSize(), which keeps the content size in step
 * with what is shown.
 */
#include "engine/TextField.h"

#include "engine/Create.h"
#include "engine/KeyboardDispatcher.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a code point: in C3 A9 (é) only A9 matches.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

RefPtr<TextField> TextField::create(const std::string& placeholder, const std::string& fontName,
                                    float fontSize) {
  RefPtr<TextField> field = createRef<TextField>();
  field->placeholder_ = placeholder;
  field->style_.fontName = fontName;
  field->style_.fontSize = fontSize;
  field->refreshSize();
  return field;
}

TextField::~TextField() {
  KeyboardDispatcher& keyboard = KeyboardDispatcher::instance();
  // Detaches directly, without asking the delegate, so the dispatcher is not left pointing at a
  // destroyed field.
  if (keyboard.getAttachedField() == this) keyboard.detach(this);
}

void TextField::setString(const std::string& text) {
  text_ = text;
  refreshSize();
}

void TextField::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  refreshSize();
}

void TextField::setFontName(const std::string& fontName) {
  style_.fontName = fontName;
  refreshSize();
}

void TextField::setFontSize(float fontSize) {
  style_.fontSize = fontSize;
  refreshSize();
}

void TextField::refreshSize() {
  const std::string& shown = text_.empty() ? placeholder_ : text_;
  // The empty dimensions leave the measurement unbounded, so the text is not wrapped.
  setContentSize(TextMetrics::current().measure(shown, style_.fontName, style_.fontSize, {}));
}

bool TextField::isAttachedWithIME() const {
  return KeyboardDispatcher::instance().getAttachedField() == this;
}

bool TextField::attachWithIME() {
  // Already being in the wanted state counts as success, and the delegate is not asked.
  if (isAttachedWithIME()) return true;
  if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
  KeyboardDispatcher::instance().attach(this);
  return true;
}

bool TextField::detachWithIME() {
  if (!isAttachedWithIME()) return true;
  if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) return false;
  KeyboardDispatcher::instance().detach(this);
  return true;
}

void TextField::insertText(std::string_view text) {
  const std::size_t lineBreak = text.find('\n');
  // Without a line break, find() gives npos and substr() takes everything. From "ab\ncd" only "ab"
  // is inserted; what follows the break is dropped.
  const std::string_view typed = text.substr(0, lineBreak);
  if (!typed.empty()) {
    RefPtr<TextField> keep(this);  // a delegate may drop the field
    if (!delegate_ || !delegate_->onTextFieldInsertText(this, typed)) {
      text_.append(typed);
      refreshSize();
    }
  }
  if (lineBreak == std::string_view::npos) return;
  // The line break itself goes to the delegate; unless refused, it closes the keyboard.
  if (delegate_ && delegate_->onTextFieldInsertText(this, "\n")) return;
  // The delegate can still keep the keyboard open by refusing the detach.
  detachWithIME();
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  std::size_t start = text_.size() - 1;
  while (start > 0 && isContinuationByte(text_[start])) --start;
  // A copy, so the view given to the delegate stays valid even if it calls setString(). For 61 C3
  // A9 the start moves from 2 to 1, and both bytes of the last letter go.
  const std::string deleted = text_.substr(start);
  RefPtr<TextField> keep(this);
  if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted)) return;
  // The delegate may have changed the text meanwhile: delete from what is there now.
  if (text_.empty()) return;
  start = text_.size() - 1;
  while (start > 0 && isContinuationByte(text_[start])) --start;
  text_.erase(start);
  refreshSize();
}

void TextField::draw(Renderer& renderer, const AffineTransform& toWorld) {
  const bool empty = text_.empty();
  TextDraw text;
  text.text = empty ? placeholder_ : text_;
  if (text.text.empty()) return;
  text.style = style_;
  text.box = Rect(0, 0, getContentSize().width, getContentSize().height);
  text.color = empty ? placeholderColor_ : getColor();
  text.opacity = getOpacity();
  renderer.drawText(text, toWorld);
}

void TextField::onExit() {
  // A field that leaves the screen stops taking the keyboard, whatever its delegate says.
  KeyboardDispatcher& keyboard = KeyboardDispatcher::instance();
  if (keyboard.getAttachedField() == this) keyboard.detach(this);
  Node::onExit();
}

}  // namespace engine
