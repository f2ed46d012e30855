#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

// A picture by file name, or a part of it (the texture rectangle, in picture pixels from
// the top left), stretched over the content size, tinted by the node's colour.
//
// Content size: a texture rectangle gives its size; otherwise the picture's size, when an
// ImageMetrics is installed and knows the file. Either can be overridden afterwards.
class Sprite : public Node {
 public:
  static RefPtr<Sprite> create();
  static RefPtr<Sprite> create(const std::string& imageName);
  static RefPtr<Sprite> create(const std::string& imageName, const Rect& textureRect);

  const std::string& getImageName() const { return imageName_; }
  // Keeps the texture rectangle; a sprite with none takes the new picture's size.
  virtual void setImage(const std::string& imageName);
  const Rect& getTextureRect() const { return textureRect_; }
  // An empty rectangle is the whole picture.
  void setTextureRect(const Rect& textureRect);

  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  BlendMode getBlendMode() const { return blend_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

  // What draw() hands to the renderer (also used by nodes that draw a sprite's picture).
  ImageDraw imageDraw() const;
  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  Sprite() = default;

 private:
  void takePictureSize();

  std::string imageName_;
  Rect textureRect_;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
