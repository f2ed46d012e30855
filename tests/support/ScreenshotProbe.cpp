#include "tests/support/ScreenshotProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testing_support::shots {

namespace {

bool differs(uint32_t before, uint32_t after) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((before >> shift) & 0xFF);
    const int b = static_cast<int>((after >> shift) & 0xFF);
    if (std::abs(a - b) > PixelProbe::kChannelStep) return true;
  }
  return false;
}

bool hasArea(const engine::Rect& rect) { return rect.size.width != 0 && rect.size.height != 0; }

}  // namespace

PixelProbe::Box PixelProbe::outputBox(const engine::Rect& rect,
                                      const engine::AffineTransform& toWorld) const {
  const engine::Rect bounds = (target_.fit().designToOutputTransform() * toWorld).applyToRect(rect);
  return Box{static_cast<int>(std::floor(bounds.getMinX())), static_cast<int>(std::floor(bounds.getMinY())),
             static_cast<int>(std::ceil(bounds.getMaxX())), static_cast<int>(std::ceil(bounds.getMaxY()))};
}

PixelProbe::Box PixelProbe::clipped(Box box) const {
  if (!clips_.empty()) {
    const Box& clip = clips_.back();
    box = Box{std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
              std::min(box.y1, clip.y1)};
  }
  return box;
}

void PixelProbe::beginFrame() {
  target_.beginFrame();
  const engine::Rect viewport = target_.fit().viewport();
  clips_.assign(
      1,
      Box{static_cast<int>(std::floor(viewport.getMinX())), static_cast<int>(std::floor(viewport.getMinY())),
          static_cast<int>(std::ceil(viewport.getMaxX())), static_cast<int>(std::ceil(viewport.getMaxY()))});
  drawings_.clear();
}

template <class Draw>
void PixelProbe::measured(bool showsSomething, const engine::Rect& area,
                          const engine::AffineTransform& toWorld, Draw&& draw) {
  if (!showsSomething || !current_) {
    draw();
    return;
  }
  const Box box = clipped(outputBox(area, toWorld));
  NodeDrawing& drawing = drawings_[current_];
  ++drawing.primitives;
  if (box.empty()) {
    draw();
    return;
  }
  const std::vector<uint32_t> before = target_.readArea(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  draw();
  const std::vector<uint32_t> after = target_.readArea(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  drawing.reachable += static_cast<long>(before.size());
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    drawing.changed += differs(before[i], after[i]) ? 1 : 0;
  }
}

void PixelProbe::fillRect(const engine::Rect& rect, const engine::AffineTransform& toWorld,
                          engine::Color3B color, uint8_t opacity) {
  measured(opacity > 0 && hasArea(rect), rect, toWorld,
           [&] { target_.fillRect(rect, toWorld, color, opacity); });
}

void PixelProbe::drawImage(const engine::ImageDraw& image, const engine::AffineTransform& toWorld) {
  measured(image.opacity > 0 && hasArea(image.rect), image.rect, toWorld,
           [&] { target_.drawImage(image, toWorld); });
}

void PixelProbe::drawNineSlice(const engine::NineSliceDraw& nineSlice,
                               const engine::AffineTransform& toWorld) {
  measured(nineSlice.image.opacity > 0 && hasArea(nineSlice.image.rect), nineSlice.image.rect, toWorld,
           [&] { target_.drawNineSlice(nineSlice, toWorld); });
}

void PixelProbe::drawText(const engine::TextDraw& text, const engine::AffineTransform& toWorld) {
  // Glyph pixels count inside the label's box only.
  measured(text.opacity > 0 && !text.text.empty(), text.box, toWorld,
           [&] { target_.drawText(text, toWorld); });
}

void PixelProbe::drawRadial(const engine::RadialDraw& radial, const engine::AffineTransform& toWorld) {
  measured(radial.image.opacity > 0 && radial.percentage > 0 && hasArea(radial.image.rect), radial.image.rect,
           toWorld, [&] { target_.drawRadial(radial, toWorld); });
}

void PixelProbe::drawParticles(const engine::ParticleDraw& particles,
                               const engine::AffineTransform& toWorld) {
  engine::Rect area;
  bool any = false;
  for (std::size_t i = 0; particles.particles && i < particles.count; ++i) {
    const engine::Particle& particle = particles.particles[i];
    if (particle.opacity == 0 || particle.size <= 0) continue;
    // A turned square stays inside the circle around it.
    const float reach = particle.size * 0.75f;
    const engine::Rect square(particle.position.x - reach, particle.position.y - reach, 2 * reach, 2 * reach);
    if (!any) area = square;
    const float x0 = std::min(area.getMinX(), square.getMinX()),
                y0 = std::min(area.getMinY(), square.getMinY());
    const float x1 = std::max(area.getMaxX(), square.getMaxX()),
                y1 = std::max(area.getMaxY(), square.getMaxY());
    area = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    any = true;
  }
  measured(any, area, toWorld, [&] { target_.drawParticles(particles, toWorld); });
}

void PixelProbe::pushClip(const engine::Rect& rect, const engine::AffineTransform& toWorld) {
  clips_.push_back(clipped(outputBox(rect, toWorld)));
  target_.pushClip(rect, toWorld);
}

void PixelProbe::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
  target_.popClip();
}

}  // namespace testing_support::shots
