#include "ui/QenUILabel.h"

#include <algorithm>

#include "engine/Create.h"

namespace {
const std::string kTtfEnding = ".ttf";

std::string withoutTtfEnding(const std::string& name) {
  if (name.size() >= kTtfEnding.size() &&
      name.compare(name.size() - kTtfEnding.size(), std::string::npos, kTtfEnding) == 0) {
    return name.substr(0, name.size() - kTtfEnding.size());
  }
  return name;
}

}  // namespace

QenUILabel::QenUILabel() : record(std::make_unique<pimpl>()) {
  engine::Label::setHorizontalAlignment(engine::TextHAlignment::Left);
  engine::Label::setVerticalAlignment(engine::TextVAlignment::Top);
}

engine::RefPtr<QenUILabel> QenUILabel::create() { return engine::createRef<QenUILabel>(); }

engine::RefPtr<QenUILabel> QenUILabel::create(const std::string& text, const std::string& fontName,
                                              float size, engine::Size dimensions,
                                              engine::TextHAlignment hAlign, engine::TextVAlignment vAlign) {
  engine::RefPtr<QenUILabel> label = create();
  label->engine::Label::setHorizontalAlignment(hAlign);
  label->engine::Label::setVerticalAlignment(vAlign);
  pimpl& record = *label->record;
  record.fontName = fontName;
  record.size = size;
  record.dimensions = dimensions;
  record.hAlign = hAlign;
  record.vAlign = vAlign;
  record.text = text;
  record.setMask = kSize | kFontName | kHAlign | kVAlign;
  pimpl::checked_set(label.get(), kText);
  return label;
}

QenUILabel* QenUILabel::LabelCreateWithNode(engine::Node* node) { return dynamic_cast<QenUILabel*>(node); }

void QenUILabel::pimpl::checked_set(QenUILabel* label, int bit) {
  pimpl& record = *label->record;
  record.setMask |= bit;
  if (record.ready) {
    label->apply(bit);
    return;
  }
  if ((record.setMask & kSize) == 0 || (record.setMask & kFontName) == 0) return;
  label->setUp();
}

void QenUILabel::setUp() {
  // Alignment, opacity, blending and colour given before this point are not applied:
  // the designer's values take effect when given again.
  record->ready = true;
  engine::Label::setFontName(withoutTtfEnding(record->fontName));
  engine::Label::setFontSize(record->size);
  engine::Label::setDimensions(record->dimensions);
  setString(record->text);
}

void QenUILabel::apply(int bit) {
  switch (bit) {
    case kSize:
      engine::Label::setFontSize(record->size);
      break;
    case kFontName:
      engine::Label::setFontName(record->fontName);
      break;
    case kText:
      setString(record->text);
      break;
    case kHAlign:
      engine::Label::setHorizontalAlignment(record->hAlign);
      break;
    case kVAlign:
      engine::Label::setVerticalAlignment(record->vAlign);
      break;
    case kOpacity:
      setOpacity(record->opacity);
      break;
    case kDimensions:
      engine::Label::setDimensions(record->dimensions);
      break;
    case kBlend:
      setBlendMode(record->blend);
      break;
    case kColor:
      setColor(record->color);
      break;
    default:
      break;
  }
}

void QenUILabel::mySetSize(float size) {
  record->size = size;
  pimpl::checked_set(this, kSize);
}
void QenUILabel::setFontSize(float size) { mySetSize(size); }

void QenUILabel::mySetName(const std::string& fontName) {
  record->fontName = fontName;
  pimpl::checked_set(this, kFontName);
}
void QenUILabel::setFontName(const std::string& fontName) { mySetName(fontName); }

void QenUILabel::mySetString(const std::string& text) {
  record->text = text;
  pimpl::checked_set(this, kText);
}

void QenUILabel::mySetHAlign(engine::TextHAlignment alignment) {
  record->hAlign = alignment;
  pimpl::checked_set(this, kHAlign);
}

void QenUILabel::mySetVAlign(engine::TextVAlignment alignment) {
  record->vAlign = alignment;
  pimpl::checked_set(this, kVAlign);
}

void QenUILabel::mySetOpacity(uint8_t opacity) {
  record->opacity = opacity;
  pimpl::checked_set(this, kOpacity);
}

void QenUILabel::mySetDims(engine::Size dimensions) {
  record->dimensions = dimensions;
  pimpl::checked_set(this, kDimensions);
}

void QenUILabel::mySetBlendFunc(engine::BlendMode blend) {
  record->blend = blend;
  pimpl::checked_set(this, kBlend);
}

void QenUILabel::mySetColor(engine::Color3B color) {
  record->color = color;
  pimpl::checked_set(this, kColor);
}

void QenUILabel::setVAlign(engine::TextVAlignment alignment) {
  record->vAlign = alignment;
  engine::Label::setVerticalAlignment(alignment);
}

void QenUILabel::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld) {
  engine::Label::draw(renderer, toWorld);
  fitText();
}

void QenUILabel::fitText() {
  // A label that is not set up shows nothing of its stored size, so it is not fitted either.
  if (!record->ready || record->size <= kSmallestFittedSize) return;
  const engine::Size content = getContentSize();
  if (content.width > record->dimensions.width || content.height > record->dimensions.height) {
    record->size = std::max(record->size - kFitStep, kSmallestFittedSize);
    engine::Label::setFontSize(record->size);
  }
}
