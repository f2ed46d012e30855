#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/TextMetrics.h"

namespace engine {

class TextField;

// Decides what a text field does with the keyboard. Each operation returns true to refuse:
// the field then leaves things as they are (a delegate that takes care of the text itself
// answers true to insert and shows what it wants with setString).
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(TextField* sender) {
    (void)sender;
    return false;
  }
  virtual bool onTextFieldDetachWithIME(TextField* sender) {
    (void)sender;
    return false;
  }
  virtual bool onTextFieldInsertText(TextField* sender, std::string_view text) {
    (void)sender;
    (void)text;
    return false;
  }
  // deleted is the last letter (one code point, UTF-8) about to go.
  virtual bool onTextFieldDeleteBackward(TextField* sender, std::string_view deleted) {
    (void)sender;
    (void)deleted;
    return false;
  }
};

// A one-line text that the keyboard types into while it is attached. It shows its
// placeholder while empty. Its content size is its text's (or placeholder's) measured size.
// A line break typed into it is not inserted: it asks to detach instead.
class TextField : public Node {
 public:
  static RefPtr<TextField> create(const std::string& placeholder, const std::string& fontName,
                                  float fontSize);

  const std::string& getString() const { return text_; }
  void setString(const std::string& text);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  Color3B getPlaceholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(Color3B color) { placeholderColor_ = color; }
  const TextStyle& getTextStyle() const { return style_; }
  void setFontName(const std::string& fontName);
  void setFontSize(float fontSize);
  // Not retained.
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
  TextFieldDelegate* getDelegate() const { return delegate_; }

  // True when the field is attached afterwards (the delegate may refuse).
  bool attachWithIME();
  // True when the field is detached afterwards (the delegate may refuse).
  bool detachWithIME();
  bool isAttachedWithIME() const;

  // What the keyboard delivers.
  void insertText(std::string_view text);
  void deleteBackward();

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;
  void onExit() override;

 protected:
  TextField() = default;
  ~TextField() override;

 private:
  void refreshSize();

  std::string text_;
  std::string placeholder_;
  TextStyle style_;
  Color3B placeholderColor_{127, 127, 127};
  TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace engine
