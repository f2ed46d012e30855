/*
 * Stores a picture name, a texture rectangle and drawing flags, and hands them to the renderer as
 * one ImageDraw. Both setters settle the content size at once: a rectangle with positive width and
 * height decides it, otherwise takePictureSize() asks the installed ImageMetrics. Drawing only
 * reads that size, so one set by the caller afterwards stretches the picture.
 */
#include "engine/Sprite.h"

#include "engine/Create.h"
#include "engine/ImageMetrics.h"

namespace engine {

RefPtr<Sprite> Sprite::create() { return createRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& imageName) {
  auto sprite = create();
  sprite->setImage(imageName);
  return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& imageName, const Rect& textureRect) {
  auto sprite = create();
  // Rectangle first: setImage() then finds it set and skips the picture lookup.
  sprite->setTextureRect(textureRect);
  sprite->setImage(imageName);
  return sprite;
}

void Sprite::setImage(const std::string& imageName) {
  imageName_ = imageName;
  takePictureSize();
}

void Sprite::setTextureRect(const Rect& textureRect) {
  textureRect_ = textureRect;
  if (textureRect.size.width > 0 && textureRect.size.height > 0) {
    setContentSize(textureRect.size);
  } else {
    takePictureSize();
  }
}

void Sprite::takePictureSize() {
  if (textureRect_.size.width > 0 && textureRect_.size.height > 0) return;
  const ImageMetrics* metrics = ImageMetrics::current();
  if (!metrics || imageName_.empty()) return;
  // For an unknown file the content size stays as it was.
  if (auto size = metrics->imageSize(imageName_)) setContentSize(*size);
}

ImageDraw Sprite::imageDraw() const {
  ImageDraw image;
  image.image = imageName_;
  image.textureRect = textureRect_;
  image.rect = {0, 0, getContentSize().width, getContentSize().height};
  image.flipX = flipX_;
  image.flipY = flipY_;
  image.color = getColor();
  image.opacity = getOpacity();
  image.blend = blend_;
  return image;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (imageName_.empty() || getOpacity() == 0) return;
  renderer.drawImage(imageDraw(), toWorld);
}

}  // namespace engine
