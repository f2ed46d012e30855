/*
 * Holds a text, its style and its box, and hands them to the renderer as one draw request. Each
 * setter that can alter the measured extent stores its value and then calls updateContentSize, so
 * the node's content size follows the text, font and dimensions. draw relies on that size being
 * current, since it uses it as the text box.
 */
#include "engine/Label.h"

#include <cmath>

#include "engine/Create.h"

namespace engine {

namespace {
// NaN and infinity become 0 too, so measuring gets finite, non-negative numbers.
float nonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }
}  // namespace

RefPtr<Label> Label::create() { return createRef<Label>(); }

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
  auto label = create();
  // Fields are set directly so that the text is measured once, not once per setter.
  label->style_.fontName = fontName;
  label->style_.fontSize = nonNegative(fontSize);
  label->dimensions_ = {nonNegative(dimensions.width), nonNegative(dimensions.height)};
  label->style_.horizontalAlignment = horizontal;
  label->style_.verticalAlignment = vertical;
  label->text_ = text;
  label->updateContentSize();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  updateContentSize();
}

void Label::setFontName(const std::string& fontName) {
  style_.fontName = fontName;
  updateContentSize();
}

void Label::setFontSize(float fontSize) {
  style_.fontSize = nonNegative(fontSize);
  updateContentSize();
}

void Label::setDimensions(Size dimensions) {
  dimensions_ = {nonNegative(dimensions.width), nonNegative(dimensions.height)};
  updateContentSize();
}

// Alignment is not an input to measure, so no new measuring is needed.
void Label::setHorizontalAlignment(TextHAlignment alignment) { style_.horizontalAlignment = alignment; }

void Label::setVerticalAlignment(TextVAlignment alignment) { style_.verticalAlignment = alignment; }

void Label::updateContentSize() {
  setContentSize(TextMetrics::current().measure(text_, style_.fontName, style_.fontSize, dimensions_));
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (text_.empty() || getOpacity() == 0) return;
  TextDraw text;
  text.text = text_;
  text.style = style_;
  text.box = {0, 0, getContentSize().width, getContentSize().height};
  // A zero width means no wrapping; the box width cannot tell, as it is then the measured extent.
  text.wrap = dimensions_.width > 0;
  text.color = getColor();
  text.opacity = getOpacity();
  text.blend = blend_;
  renderer.drawText(text, toWorld);
}

}  // namespace engine
