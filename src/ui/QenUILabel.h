#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Label.h"

// The game's one text label. Font set-up waits until both a font name and a size are
// known (the layout reader hands properties over in any order); values given before that
// are stored only. Each drawn frame an overflowing label loses 4 points of font size,
// down to 18.
class QenUILabel : public engine::Label {
 public:
  static constexpr float kSmallestFittedSize = 18;
  static constexpr float kFitStep = 4;

  // Bits of the settings given so far.
  enum SetBit : int {
    kSize = 1,
    kFontName = 2,
    kText = 4,
    kHAlign = 8,
    kVAlign = 16,
    kOpacity = 32,
    kDimensions = 64,
    kBlend = 128,
    kColor = 256,
  };

  // The stored settings; applied to the engine label once set up.
  struct pimpl {
    bool ready = false;
    int setMask = 0;
    float size = 0;
    uint8_t opacity = 255;
    engine::TextHAlignment hAlign = engine::TextHAlignment::Left;
    engine::TextVAlignment vAlign = engine::TextVAlignment::Top;
    // Premultiplied alpha ("normal") unless the designer asks for additive blending.
    engine::BlendMode blend = engine::BlendMode::Normal;
    engine::Size dimensions;
    engine::Color3B color;
    std::string fontName;
    std::string text;

    // Records bit; applies that setting when set up, or sets up once name and size are known.
    static void checked_set(QenUILabel* label, int bit);
  };

  // Left and top aligned, nothing stored: the layout reader's node factory.
  static engine::RefPtr<QenUILabel> create();
  // Set up at once.
  static engine::RefPtr<QenUILabel> create(const std::string& text, const std::string& fontName, float size,
                                           engine::Size dimensions, engine::TextHAlignment hAlign,
                                           engine::TextVAlignment vAlign);
  // The node as a label, or null when it is none.
  static QenUILabel* LabelCreateWithNode(engine::Node* node);

  void mySetSize(float size);
  void setFontSize(float size) override;
  void mySetName(const std::string& fontName);
  void setFontName(const std::string& fontName) override;
  void mySetString(const std::string& text);
  void mySetHAlign(engine::TextHAlignment alignment);
  void mySetVAlign(engine::TextVAlignment alignment);
  void mySetOpacity(uint8_t opacity);
  void mySetDims(engine::Size dimensions);
  void mySetBlendFunc(engine::BlendMode blend);
  void mySetColor(engine::Color3B color);
  // Vertical alignment at once, set up or not.
  void setVAlign(engine::TextVAlignment alignment);

  // The stored size and name (the engine label's may differ until set-up).
  float getFontSize() const { return record->size; }
  const std::string& getFontName() const { return record->fontName; }
  const pimpl& settings() const { return *record; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld) override;

 protected:
  QenUILabel();

 private:
  void apply(int bit);
  void setUp();
  void fitText();

  std::unique_ptr<pimpl> record;
};
