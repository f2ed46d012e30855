/*
 * Draws engine primitives through an SDL renderer, into a window or a surface in memory.
 * beginFrame computes the fit and starts the clip stack, the draw methods follow, and endFrame
 * flushes or presents. A draw method turns the node's transform into one to output pixels and
 * skips what lies outside the top clip. Upright fills and pictures then go to SDL at once, while
 * turned ones, radials and particles are queued in vertices_ and indices_ until flush draws them.
 * That queue is shared, so each draw method leaves it empty for the next.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"

namespace platform {

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

// Any mode other than Additive gets ordinary alpha blending.
SDL_BlendMode sdlBlend(engine::BlendMode blend) {
  return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Red ends up in the top byte and opacity in the lowest: (255, 128, 0) at opacity 64 gives
// 0xFF800040. Each channel is widened before the shift, because shifting a promoted int by 24
// could reach its sign bit.
uint32_t packColor(engine::Color3B color, uint8_t opacity) {
  return (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | opacity;
}

// Reverses packColor; each cast keeps only the low eight bits of the shifted value.
SDL_Color unpackColor(uint32_t rgba) {
  return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
          static_cast<uint8_t>(rgba)};
}

constexpr double kDegrees = M_PI / 180.0;

// Not turned or sheared: the quad is an upright rectangle on the output, which SDL fills or
// blits much faster than it rasterises triangles.
bool isUpright(const AffineTransform& transform) {
  // The tolerance absorbs rounding left by multiplied transforms. A quarter turn has large b and
  // c, so it takes the triangle route although its outline is upright.
  return std::fabs(transform.b) < 1e-6f && std::fabs(transform.c) < 1e-6f;
}

// The bounds say where the rectangle lands but not whether it was mirrored; blitUpright works that
// out from the signs of a and d.
SDL_FRect uprightRect(const Rect& rect, const AffineTransform& transform) {
  const Rect bounds = transform.applyToRect(rect);
  return {bounds.getMinX(), bounds.getMinY(), bounds.size.width, bounds.size.height};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the offscreen frame needs a positive size";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = SDL_GetError();
    // No SdlRenderer owns the surface yet, so it has to be freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not call. From here on the object
  // owns both the renderer and the surface.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, std::string& error) {
  if (!window) {
    error = "no window";
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it must be set before the caches make any;
  // "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the game still runs on the software one, and the constructor
  // notices which it got.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  // The null surface marks window mode: endFrame presents, and pixelAt and readArea return
  // nothing. The window itself stays the caller's.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      textures_(renderer),
      texts_(renderer, FontLibrary::instance()),
      stretch_(renderer) {
  SDL_RendererInfo info;
  // If SDL cannot describe the renderer, software_ stays false and pictures are left to SDL to
  // scale and tint.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A first fit lets fit() and toOutput work before any beginFrame; it uses the default design
  // size.
  fit_ = ShowAllFit::compute(design_, outputSize());
  designToOutput_ = fit_.designToOutputTransform();
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer: free them before it goes.
  stretch_.clear();
  textures_.clear();
  texts_.clear();
  // The software renderer draws into surface_, so it is destroyed before the surface is freed.
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Ignores a size that is not positive in both directions. The new size reaches the fit and the
// transforms at the next beginFrame.
void SdlRenderer::setDesignSize(engine::Size size) {
  if (size.width > 0 && size.height > 0) design_ = size;
}

// Asks for pixels, which can differ from the window's size on high-density displays. A failed
// query gives a default Size.
engine::Size SdlRenderer::outputSize() const {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return {};
  return {static_cast<float>(width), static_cast<float>(height)};
}

// The right-hand transform applies first: node to world, then design to output.
AffineTransform SdlRenderer::toOutput(const AffineTransform& toWorld) const {
  return designToOutput_ * toWorld;
}

// Frame ---------------------------------------------------------------------------------

void SdlRenderer::beginFrame() {
  // Computed anew each frame, so a resized window or a changed design size takes effect here.
  fit_ = ShowAllFit::compute(design_, outputSize());
  designToOutput_ = fit_.designToOutputTransform();
  triangles_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole output, borders included; the clip set below then keeps the draws out of the
  // borders.
  SDL_RenderClear(renderer_);
  const Rect viewport = fit_.viewport();
  // Edges round outwards so that a partly covered pixel still counts: 100.4 to 499.6 becomes 100
  // to 500. Assigning a single box also drops whatever unmatched pushClip calls left from the
  // frame before.
  clips_.assign(1, ClipBox{static_cast<int>(std::floor(viewport.getMinX())),
                           static_cast<int>(std::floor(viewport.getMinY())),
                           static_cast<int>(std::ceil(viewport.getMaxX())),
                           static_cast<int>(std::ceil(viewport.getMaxY()))});
  applyClip();
}

void SdlRenderer::endFrame() {
  texts_.endFrame();
  stretch_.endFrame();
  if (surface_) {
    // SDL may hold commands back in a batch. An offscreen frame has nothing to present, so
    // flushing is what puts the pixels into surface_.
    SDL_RenderFlush(renderer_);
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipBox& top = clips_.back();
  // SDL keeps its previous clip in this case, so every draw method must ask visibleInClip first,
  // which refuses everything under an empty box.
  if (top.empty()) return;  // nothing is drawn while it is on top
  const SDL_Rect rect{top.x0, top.y0, top.x1 - top.x0, top.y1 - top.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// SDL clips only to upright rectangles, so a turned rect clips to its bounding box, which is
// larger than the rect itself.
void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& toWorld) {
  const Rect bounds = toOutput(toWorld).applyToRect(rect);
  ClipBox box{static_cast<int>(std::floor(bounds.getMinX())), static_cast<int>(std::floor(bounds.getMinY())),
              static_cast<int>(std::ceil(bounds.getMaxX())), static_cast<int>(std::ceil(bounds.getMaxY()))};
  // Intersecting with the outer box only moves edges inwards: 450 to 600 inside 100 to 500 leaves
  // 450 to 500. Boxes that do not overlap end with x1 <= x0 or y1 <= y0, and anything pushed on
  // top of such a box is empty too.
  if (!clips_.empty()) {
    const ClipBox& outer = clips_.back();
    box.x0 = std::max(box.x0, outer.x0);
    box.y0 = std::max(box.y0, outer.y0);
    box.x1 = std::min(box.x1, outer.x1);
    box.y1 = std::min(box.y1, outer.y1);
  }
  clips_.push_back(box);
  applyClip();
}

void SdlRenderer::popClip() {
  // The frame's own clip (the design area) is never popped.
  if (clips_.size() > 1) clips_.pop_back();
  // SDL holds one clip rectangle and no stack, so the outer box has to be set again.
  applyClip();
}

// A cheap test on bounding boxes. It may let through a shape that misses the clip, which SDL then
// cuts away, and boxes that merely touch count as visible.
bool SdlRenderer::visibleInClip(const Rect& outputBounds) const {
  if (clips_.empty()) return true;
  const ClipBox& top = clips_.back();
  if (top.empty()) return false;
  return outputBounds.getMaxX() >= static_cast<float>(top.x0) &&
         outputBounds.getMinX() <= static_cast<float>(top.x1) &&
         outputBounds.getMaxY() >= static_cast<float>(top.y0) &&
         outputBounds.getMinY() <= static_cast<float>(top.y1);
}

// Geometry ------------------------------------------------------------------------------

void SdlRenderer::addQuad(const Rect& rect, const AffineTransform& toOutput, uint32_t rgba, float u0,
                          float v0, float u1, float v1) {
  const SDL_Color color = unpackColor(rgba);
  // Indices count from the start of the shared queue, so several quads can wait for the same
  // flush.
  const int first = static_cast<int>(vertices_.size());
  // Clockwise from the top left as seen in node coordinates, where the larger y is the top. The u
  // and v arrays below follow the same order.
  const Vec2 corners[4] = {{rect.getMinX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMinX(), rect.getMinY()}};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = toOutput.apply(corners[i]);
    vertices_.push_back(SDL_Vertex{SDL_FPoint{at.x, at.y}, color, SDL_FPoint{us[i], vs[i]}});
  }
  // Two triangles share the diagonal from corner 0 to corner 2. A second quad, with first = 4,
  // gets 4, 5, 6 and 4, 6, 7.
  for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + index);
}

// Draws everything queued in one call with a single texture and blend mode, so it has to run
// before either changes. After an upright blit the queue is empty and nothing is drawn.
void SdlRenderer::flush(SDL_Texture* texture, engine::BlendMode blend) {
  if (!indices_.empty()) {
    if (texture) {
      // Vertex colours tint the triangles; the modulation of an earlier blit must not.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    triangles_ += indices_.size() / 3;
  }
  // Radial indices start at 0, so leftover vertices would corrupt the next shape.
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::fillRect(const Rect& rect, const AffineTransform& toWorld, engine::Color3B color,
                           uint8_t opacity) {
  if (opacity == 0 || rect.size.width == 0 || rect.size.height == 0) return;
  const AffineTransform transform = toOutput(toWorld);
  if (!visibleInClip(transform.applyToRect(rect))) return;
  if (isUpright(transform)) {
    const SDL_FRect area = uprightRect(rect, transform);
    // A fully opaque fill can overwrite the pixels without blending and looks the same.
    SDL_SetRenderDrawBlendMode(renderer_, opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, opacity);
    SDL_RenderFillRectF(renderer_, &area);
    // Counted as the two triangles a quad would take, though SDL receives a rectangle.
    triangles_ += 2;
    return;
  }
  // Without a texture the texture coordinates have no effect, so zeros will do.
  addQuad(rect, transform, packColor(color, opacity), 0, 0, 0, 0);
  flush(nullptr, engine::BlendMode::Normal);
}

void SdlRenderer::blitUpright(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& area,
                              const AffineTransform& transform, uint32_t rgba, engine::BlendMode blend,
                              bool flipX, bool flipY) {
  const SDL_Color color = unpackColor(rgba);
  // Blend mode and modulation stay on the texture after the call, so each blit sets all of them
  // again.
  SDL_SetTextureBlendMode(texture, sdlBlend(blend));
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  // The output's y runs down: a transform that keeps design y upwards already flips it.
  const bool mirroredX = transform.a < 0;
  const bool mirroredY = transform.d > 0;
  int flip = SDL_FLIP_NONE;
  // A requested flip and a mirrored transform cancel out: flipX on a node scaled by -1 in x draws
  // the picture unflipped.
  if (flipX != mirroredX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY != mirroredY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer_, texture, &from, &area, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  triangles_ += 2;
}

// Chooses between a ready-made copy, a direct blit and a queued quad. Only the quad needs a flush
// afterwards, but callers flush in every case because they do not know which route was taken.
void SdlRenderer::drawTextured(const TextureCache::Entry& texture, const Rect& source, const Rect& rect,
                               const AffineTransform& transform, uint32_t rgba, bool flipX, bool flipY,
                               engine::BlendMode blend) {
  if (rect.size.width == 0 || rect.size.height == 0 || source.size.width <= 0 || source.size.height <= 0)
    return;
  if (isUpright(transform)) {
    // SDL takes source rectangles in whole pixels. A part less than half a pixel wide rounds to 0
    // and is dropped below.
    const SDL_Rect from{
        static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    if (from.w <= 0 || from.h <= 0) return;
    SDL_FRect area = uprightRect(rect, transform);
    const int width = static_cast<int>(std::lround(area.w));
    const int height = static_cast<int>(std::lround(area.h));
    // Only the software renderer uses prepared copies, and only when the picture is resized or
    // tinted; at its own size in plain white it is blitted directly.
    if (software_ && texture.pixels && (width != from.w || height != from.h || rgba != 0xFFFFFFFFu)) {
      const int part[4] = {from.x, from.y, from.w, from.h};
      if (SDL_Texture* made = stretch_.stretched(texture.pixels, part, width, height, rgba)) {
        // The copy already has its final size, so whole-pixel placement lets it go out one to one.
        // Its tint is baked in too, hence plain white in the blit; tinting again would darken it.
        area = {std::round(area.x), std::round(area.y), static_cast<float>(width),
                static_cast<float>(height)};
        blitUpright(made, {0, 0, width, height}, area, transform, 0xFFFFFFFFu, blend, flipX, flipY);
        return;
      }
    }
    // Also reached when no stretched copy could be made; SDL then scales and tints by itself.
    blitUpright(texture.texture, from, area, transform, rgba, blend, flipX, flipY);
    return;
  }
  const auto width = static_cast<float>(texture.width);
  const auto height = static_cast<float>(texture.height);
  // Texture coordinates run from 0 to 1: a part 32 wide starting at x 64 in a texture 128 wide
  // spans 0.5 to 0.75. Swapping the two ends mirrors the picture.
  float u0 = source.getMinX() / width, u1 = source.getMaxX() / width;
  float v0 = source.getMinY() / height, v1 = source.getMaxY() / height;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  addQuad(rect, transform, rgba, u0, v0, u1, v1);
}

void SdlRenderer::drawImage(const engine::ImageDraw& image, const AffineTransform& toWorld) {
  if (image.opacity == 0) return;
  const AffineTransform transform = toOutput(toWorld);
  // Tested before the cache is asked, so a picture outside the clip is not looked up at all.
  if (!visibleInClip(transform.applyToRect(image.rect))) return;
  const TextureCache::Entry& texture = textures_.get(std::string(image.image));
  if (!texture.texture) return;
  // A textureRect without a positive size stands for the whole picture.
  const Rect source = image.textureRect.size.width > 0 && image.textureRect.size.height > 0
                          ? image.textureRect
                          : Rect(0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height));
  drawTextured(texture, source, image.rect, transform, packColor(image.color, image.opacity), image.flipX,
               image.flipY, image.blend);
  flush(texture.texture, image.blend);
}

void SdlRenderer::drawNineSlice(const engine::NineSliceDraw& nineSlice, const AffineTransform& toWorld) {
  const engine::ImageDraw& image = nineSlice.image;
  if (image.opacity == 0) return;
  const AffineTransform transform = toOutput(toWorld);
  const Rect& target = image.rect;
  if (!visibleInClip(transform.applyToRect(target))) return;
  const TextureCache::Entry& texture = textures_.get(std::string(image.image));
  if (!texture.texture) return;
  const Rect source = image.textureRect.size.width > 0 && image.textureRect.size.height > 0
                          ? image.textureRect
                          : Rect(0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height));
  // capInsets is the stretchable middle, relative to the source part; without a positive size the
  // middle third is used.
  Rect insets = nineSlice.capInsets;
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    insets =
        Rect(source.size.width / 3, source.size.height / 3, source.size.width / 3, source.size.height / 3);
  }
  // The middle becomes four margins: a source 90 wide with insets from 30 to 60 gives left 30 and
  // right 30. Clamping right to what left leaves over keeps the cuts in order, even for insets
  // that reach outside the source.
  float left = std::clamp(insets.getMinX(), 0.0f, source.size.width);
  float right = std::clamp(source.size.width - insets.getMaxX(), 0.0f, source.size.width - left);
  float top = std::clamp(insets.getMinY(), 0.0f, source.size.height);
  float bottom = std::clamp(source.size.height - insets.getMaxY(), 0.0f, source.size.height - top);
  // Corners keep their size unless the target is smaller than two of them.
  const float width = std::fabs(target.size.width), height = std::fabs(target.size.height);
  // With margins of 30 and 30 and a target 40 wide the factor is 40 / 60, so each corner becomes
  // 20 wide and the middle column vanishes.
  const float shrinkX = left + right > width && left + right > 0 ? width / (left + right) : 1.0f;
  const float shrinkY = top + bottom > height && top + bottom > 0 ? height / (top + bottom) : 1.0f;

  // Four cuts bound three columns and three rows, and index i means the same cut in source and
  // target.
  const float sourceX[4] = {source.getMinX(), source.getMinX() + left, source.getMaxX() - right,
                            source.getMaxX()};
  const float sourceY[4] = {source.getMinY(), source.getMinY() + top, source.getMaxY() - bottom,
                            source.getMaxY()};
  const float targetX[4] = {target.getMinX(), target.getMinX() + left * shrinkX,
                            target.getMaxX() - right * shrinkX, target.getMaxX()};
  // Rows go down from the top of the target (design y grows upwards).
  const float targetY[4] = {target.getMaxY(), target.getMaxY() - top * shrinkY,
                            target.getMinY() + bottom * shrinkY, target.getMinY()};
  const uint32_t rgba = packColor(image.color, image.opacity);
  if (software_ && texture.pixels && isUpright(transform)) {
    // Composed once at its size, then blitted whole.
    SDL_FRect area = uprightRect(target, transform);
    const int width = static_cast<int>(std::lround(area.w));
    const int height = static_cast<int>(std::lround(area.h));
    // The cuts become output pixels measured from the target's top left: at scale 2, a target 100
    // wide with margins of 30 gives 0, 60, 140, 200. Absolute scales keep them ascending under a
    // mirrored transform, and blitUpright does the mirroring.
    const float scaleX = std::fabs(transform.a), scaleY = std::fabs(transform.d);
    float columns[4], rows[4];
    for (int i = 0; i < 4; ++i) {
      columns[i] = (targetX[i] - target.getMinX()) * scaleX;
      rows[i] = (target.getMaxY() - targetY[i]) * scaleY;
    }
    if (SDL_Texture* made =
            stretch_.nineSlice(texture.pixels, sourceX, sourceY, columns, rows, width, height, rgba)) {
      area = {std::round(area.x), std::round(area.y), static_cast<float>(width), static_cast<float>(height)};
      blitUpright(made, {0, 0, width, height}, area, transform, 0xFFFFFFFFu, image.blend, false, false);
      return;
    }
  }
  // Used for turned nodes, for other renderers, and when no composed copy could be made. Pieces
  // without area are skipped by drawTextured.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect from(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                      sourceY[row + 1] - sourceY[row]);
      // targetY falls as the row number rises, so the lower edge of a piece is the next cut.
      const Rect to(targetX[column], targetY[row + 1], targetX[column + 1] - targetX[column],
                    targetY[row] - targetY[row + 1]);
      drawTextured(texture, from, to, transform, rgba, false, false, image.blend);
    }
  }
  // On a turned node all the pieces were queued and go out together here.
  flush(texture.texture, image.blend);
}

void SdlRenderer::drawText(const engine::TextDraw& text, const AffineTransform& toWorld) {
  if (text.opacity == 0 || text.text.empty()) return;
  const AffineTransform transform = toOutput(toWorld);
  const float wrapWidth = text.wrap ? std::max(0.0f, text.box.size.width) : 0.0f;
  // Colour is not part of the request; it is applied as a tint while drawing, so a text that only
  // changes colour asks for the same entry.
  const TextTextureCache::Entry& rendered =
      texts_.get(text.text, text.style.fontName, SdlTextMetrics::pixelSizeFor(text.style.fontSize), wrapWidth,
                 text.style.horizontalAlignment);
  if (!rendered.texture) return;
  const Rect& box = text.box;
  const auto width = static_cast<float>(rendered.width);
  const auto height = static_cast<float>(rendered.height);
  // Left and top are the starting case. In a box from 0 to 200, a text 80 wide starts at 60 when
  // centred and at 120 when right-aligned.
  float x = box.getMinX();
  if (text.style.horizontalAlignment == engine::TextHAlignment::Center) x = box.getMidX() - width / 2;
  if (text.style.horizontalAlignment == engine::TextHAlignment::Right) x = box.getMaxX() - width;
  // top is the text's upper edge with y upwards: in a box from 0 to 100, a text 40 high has its
  // top at 70 when centred and at 40 at the bottom.
  float top = box.getMaxY();
  if (text.style.verticalAlignment == engine::TextVAlignment::Center) top = box.getMidY() + height / 2;
  if (text.style.verticalAlignment == engine::TextVAlignment::Bottom) top = box.getMinY() + height;
  // Centring an odd size would land on half units and blur the glyphs at scale 1, so the position
  // is rounded.
  const Rect rect(std::round(x), std::round(top) - height, width, height);
  // This test comes after the cache lookup because the size of the text is known only once it is
  // rendered.
  if (!visibleInClip(transform.applyToRect(rect))) return;
  const TextureCache::Entry texture{rendered.texture, rendered.width, rendered.height};
  drawTextured(texture, Rect(0, 0, width, height), rect, transform, packColor(text.color, text.opacity),
               false, false, text.blend);
  flush(rendered.texture, text.blend);
}

// Draws the visible sector as a fan of triangles around the midpoint, with its outer points on the
// sides of the rectangle.
void SdlRenderer::drawRadial(const engine::RadialDraw& radial, const AffineTransform& toWorld) {
  const engine::ImageDraw& image = radial.image;
  const float percentage = std::clamp(radial.percentage, 0.0f, 100.0f);
  if (image.opacity == 0 || percentage <= 0) return;
  const AffineTransform transform = toOutput(toWorld);
  const Rect& rect = image.rect;
  // A zero width or height would also divide by zero in vertexAt.
  if (rect.size.width == 0 || rect.size.height == 0 || !visibleInClip(transform.applyToRect(rect))) return;
  const TextureCache::Entry& texture = textures_.get(std::string(image.image));
  if (!texture.texture) return;
  const Rect source = image.textureRect.size.width > 0 && image.textureRect.size.height > 0
                          ? image.textureRect
                          : Rect(0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height));

  const Vec2 centre(rect.getMinX() + std::clamp(radial.midpoint.x, 0.0f, 1.0f) * rect.size.width,
                    rect.getMinY() + std::clamp(radial.midpoint.y, 0.0f, 1.0f) * rect.size.height);
  // 25 percent sweeps 90 degrees.
  const double sweep = percentage / 100.0 * 360.0;
  const double sign = radial.reverse ? -1.0 : 1.0;
  // Angles count from twelve o'clock in the sweeping direction.
  auto direction = [sign](double degrees) {
    // 0 degrees points up, (0, 1); 90 degrees points to (1, 0), or to (-1, 0) in reverse.
    return Vec2(static_cast<float>(sign * std::sin(degrees * kDegrees)),
                static_cast<float>(std::cos(degrees * kDegrees)));
  };
  // Follows the ray from the centre to the first side it meets. In a square of 100 around (50,
  // 50), 45 degrees reaches about 70.7 and ends at the corner (100, 100). Components near zero are
  // left out to avoid dividing by them.
  auto onEdge = [&](double degrees) {
    const Vec2 d = direction(degrees);
    float reach = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) reach = std::min(reach, (rect.getMaxX() - centre.x) / d.x);
    if (d.x < -1e-6f) reach = std::min(reach, (rect.getMinX() - centre.x) / d.x);
    if (d.y > 1e-6f) reach = std::min(reach, (rect.getMaxY() - centre.y) / d.y);
    if (d.y < -1e-6f) reach = std::min(reach, (rect.getMinY() - centre.y) / d.y);
    if (reach == std::numeric_limits<float>::max()) reach = 0;
    return centre + d * reach;
  };
  // The fan needs a point at each corner it passes, or its straight outer edge would cut that
  // corner off.
  std::vector<double> angles{0.0};
  for (const Vec2 corner : {Vec2(rect.getMinX(), rect.getMinY()), Vec2(rect.getMaxX(), rect.getMinY()),
                            Vec2(rect.getMaxX(), rect.getMaxY()), Vec2(rect.getMinX(), rect.getMaxY())}) {
    // Passing x before y makes atan2 count from twelve o'clock. The lower left corner of a centred
    // square gives -135, which becomes 225.
    double angle = std::atan2(sign * (corner.x - centre.x), corner.y - centre.y) / kDegrees;
    if (angle < 0) angle += 360.0;
    // For a centred square at 50 percent, 45 and 135 are kept and 225 and 315 dropped, leaving 0,
    // 45, 135, 180. The strict comparisons avoid repeating either end.
    if (angle > 0 && angle < sweep) angles.push_back(angle);
  }
  angles.push_back(sweep);
  // Corners were visited in rectangle order; the fan needs them in sweep order.
  std::sort(angles.begin(), angles.end());

  const float u0 = source.getMinX() / static_cast<float>(texture.width);
  const float u1 = source.getMaxX() / static_cast<float>(texture.width);
  const float v0 = source.getMinY() / static_cast<float>(texture.height);
  const float v1 = source.getMaxY() / static_cast<float>(texture.height);
  const SDL_Color color = unpackColor(packColor(image.color, image.opacity));
  auto vertexAt = [&](Vec2 point) {
    float s = (point.x - rect.getMinX()) / rect.size.width;
    float t = (rect.getMaxY() - point.y) / rect.size.height;
    // Flipping changes only the texture coordinates, so the direction of the sweep stays the same.
    if (image.flipX) s = 1 - s;
    if (image.flipY) t = 1 - t;
    const Vec2 at = transform.apply(point);
    return SDL_Vertex{SDL_FPoint{at.x, at.y}, color, SDL_FPoint{u0 + s * (u1 - u0), v0 + t * (v1 - v0)}};
  };
  // The centre must be vertex 0, since every triangle below starts there; this relies on the queue
  // being empty on entry.
  vertices_.push_back(vertexAt(centre));
  for (double angle : angles) vertices_.push_back(vertexAt(onEdge(angle)));
  // Each neighbouring pair of edge points forms one triangle with the centre: the four angles of
  // the 50 percent example give three.
  for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
    indices_.insert(indices_.end(), {0, i, i + 1});
  }
  flush(texture.texture, image.blend);
}

void SdlRenderer::drawParticles(const engine::ParticleDraw& particles, const AffineTransform& toWorld) {
  if (!particles.particles || particles.count == 0) return;
  const AffineTransform transform = toOutput(toWorld);
  // Stays null for particles without a picture, which are drawn as plain coloured squares.
  const TextureCache::Entry* texture = nullptr;
  if (!particles.image.empty()) {
    const TextureCache::Entry& entry = textures_.get(std::string(particles.image));
    if (entry.texture) texture = &entry;
  }
  for (std::size_t i = 0; i < particles.count; ++i) {
    const engine::Particle& particle = particles.particles[i];
    if (particle.opacity == 0 || particle.size <= 0) continue;
    const float half = particle.size / 2;
    // Read from right to left: turn the square about its own centre, move it to the particle's
    // position, then go to output pixels.
    const AffineTransform place = transform *
                                  AffineTransform::translation(particle.position.x, particle.position.y) *
                                  AffineTransform::rotationClockwise(particle.rotation);
    const Rect square(-half, -half, particle.size, particle.size);
    if (!visibleInClip(place.applyToRect(square))) continue;
    // The texture coordinates span the whole picture, or stay 0 for a plain square.
    addQuad(square, place, packColor(particle.color, particle.opacity), 0, 0, texture ? 1.0f : 0.0f,
            texture ? 1.0f : 0.0f);
  }
  // One call draws the whole system, in array order.
  flush(texture ? texture->texture : nullptr, particles.blend);
}

// Reading back ----------------------------------------------------------------------------

SDL_Surface* SdlRenderer::readFrame() const {
  if (surface_) {
    SDL_RenderFlush(renderer_);
    // A duplicate, so the caller can free it without touching the frame the renderer draws into.
    return SDL_DuplicateSurface(surface_);
  }
  const engine::Size size = outputSize();
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.width), static_cast<int>(size.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  return copy;
}

bool SdlRenderer::savePng(const std::string& path, std::string& error) const {
  SDL_Surface* frame = readFrame();
  if (!frame) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(frame, path.c_str()) == 0;
  if (!saved) error = "cannot write " + path + ": " + SDL_GetError();
  // The copy from readFrame is freed whether or not the file was written.
  SDL_FreeSurface(frame);
  return saved;
}

std::optional<Rgba> SdlRenderer::pixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
  SDL_RenderFlush(renderer_);
  // Rows are pitch bytes apart, which may be more than width * 4, so the offset is taken in bytes
  // before the cast to 32-bit pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  Rgba color;
  SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

std::vector<uint32_t> SdlRenderer::readArea(int x, int y, int width, int height) const {
  std::vector<uint32_t> pixels;
  if (!surface_) return pixels;
  // Clipped to the frame on all sides: x = -5 with width 10 leaves columns 0 to 4. An area wholly
  // outside gives an empty vector.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, surface_->w), y1 = std::min(y + height, surface_->h);
  if (x1 <= x0 || y1 <= y0) return pixels;
  SDL_RenderFlush(renderer_);
  pixels.reserve(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
  for (int row = y0; row < y1; ++row) {
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                         row * surface_->pitch);
    // x1 is exclusive, so each row adds x1 - x0 pixels.
    pixels.insert(pixels.end(), line + x0, line + x1);
  }
  return pixels;
}

}  // namespace platform
