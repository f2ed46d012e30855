#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

// A nine-slice picture: the cap insets name the stretching centre of the picture (in
// pixels of its texture rectangle, from the top left); corners keep their size and the
// rest stretches to the preferred size, which is the content size.
class Scale9Sprite : public Sprite {
 public:
  static RefPtr<Scale9Sprite> create();
  static RefPtr<Scale9Sprite> create(const std::string& imageName, const Rect& capInsets);

  const Rect& getCapInsets() const { return capInsets_; }
  void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
  Size getPreferredSize() const { return getContentSize(); }
  void setPreferredSize(Size size) { setContentSize(size); }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  Scale9Sprite() = default;

 private:
  Rect capInsets_;
};

}  // namespace engine
