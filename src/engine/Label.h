#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/TextMetrics.h"

namespace engine {

// Text in a system font. Its content size is what TextMetrics::current() measures: the
// dimensions where they are given (a width wraps the lines), the text's own extent
// elsewhere. The setters are virtual so that a game label class can follow every change,
// including the ones a layout makes while loading.
class Label : public Node {
 public:
  static RefPtr<Label> create();
  static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions = {}, TextHAlignment horizontal = TextHAlignment::Left,
                              TextVAlignment vertical = TextVAlignment::Top);

  const std::string& getString() const { return text_; }
  virtual void setString(const std::string& text);
  const std::string& getFontName() const { return style_.fontName; }
  virtual void setFontName(const std::string& fontName);
  float getFontSize() const { return style_.fontSize; }
  // Negative and non-finite sizes count as 0.
  virtual void setFontSize(float fontSize);
  Size getDimensions() const { return dimensions_; }
  virtual void setDimensions(Size dimensions);
  TextHAlignment getHorizontalAlignment() const { return style_.horizontalAlignment; }
  virtual void setHorizontalAlignment(TextHAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return style_.verticalAlignment; }
  virtual void setVerticalAlignment(TextVAlignment alignment);
  BlendMode getBlendMode() const { return blend_; }
  virtual void setBlendMode(BlendMode blend) { blend_ = blend; }
  const TextStyle& getTextStyle() const { return style_; }

  // Measures again (after a different TextMetrics was installed, for instance).
  void updateContentSize();

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  Label() = default;

 private:
  std::string text_;
  TextStyle style_;
  Size dimensions_;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
