// The node types: what they hand the renderer, how they size themselves, and particles.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/ImageMetrics.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleEmitter.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "tests/engine/layout/ReaderFixture.h"

namespace layout_test {
namespace {

using engine::AffineTransform;
using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Keeps a copy of every primitive drawn, with its world bounds.
class RecordingRenderer : public engine::Renderer {
 public:
  // One flattened draw call. Names and texts are copied into strings of its own, so a record stays
  // readable after the frame that made it.
  struct Drawn {
    std::string kind;
    std::string image;  // picture name, or the text for labels
    Rect worldBounds;
    Color3B color;
    uint8_t opacity = 0;
    std::string detail;
  };
  void fillRect(const Rect& rect, const AffineTransform& toWorld, Color3B color, uint8_t opacity) override {
    drawn.push_back({"rect", "", toWorld.applyToRect(rect), color, opacity, ""});
  }
  void drawImage(const engine::ImageDraw& image, const AffineTransform& toWorld) override {
    drawn.push_back({"image", std::string(image.image), toWorld.applyToRect(image.rect), image.color,
                     image.opacity, describe(image)});
  }
  void drawNineSlice(const engine::NineSliceDraw& slice, const AffineTransform& toWorld) override {
    const Rect& insets = slice.capInsets;
    drawn.push_back({"nineSlice", std::string(slice.image.image), toWorld.applyToRect(slice.image.rect),
                     slice.image.color, slice.image.opacity,
                     "insets " + std::to_string(int(insets.origin.x)) + "," +
                         std::to_string(int(insets.origin.y)) + "," + std::to_string(int(insets.size.width)) +
                         "," + std::to_string(int(insets.size.height))});
  }
  void drawText(const engine::TextDraw& text, const AffineTransform& toWorld) override {
    drawn.push_back(
        {"text", std::string(text.text), toWorld.applyToRect(text.box), text.color, text.opacity,
         text.style.fontName + " " + std::to_string(int(text.style.fontSize)) + (text.wrap ? " wrap" : "") +
             (text.style.horizontalAlignment == engine::TextHAlignment::Center ? " center" : "")});
  }
  void drawRadial(const engine::RadialDraw& radial, const AffineTransform& toWorld) override {
    drawn.push_back({"radial", std::string(radial.image.image), toWorld.applyToRect(radial.image.rect),
                     radial.image.color, radial.image.opacity,
                     std::to_string(int(radial.percentage)) + (radial.reverse ? " reverse" : "")});
  }
  void drawParticles(const engine::ParticleDraw& particles, const AffineTransform&) override {
    // Particles leave bounds, colour and opacity unset: the transform is ignored and the detail
    // holds just the count.
    drawn.push_back({"particles", std::string(particles.image), {}, {}, 0, std::to_string(particles.count)});
  }
  // Writes the source rectangle, cut to whole numbers, and then the flags in a fixed order, since
  // tests compare the whole string, such as "texture 2,4,16,8 flipY".
  static std::string describe(const engine::ImageDraw& image) {
    const Rect& t = image.textureRect;
    return "texture " + std::to_string(int(t.origin.x)) + "," + std::to_string(int(t.origin.y)) + "," +
           std::to_string(int(t.size.width)) + "," + std::to_string(int(t.size.height)) +
           (image.flipX ? " flipX" : "") + (image.flipY ? " flipY" : "") +
           (image.blend == engine::BlendMode::Additive ? " additive" : "");
  }
  std::vector<Drawn> drawn;
};

// Reads a PNG's size from its header: the real pictures of the game's assets.
class PngHeaderMetrics : public engine::ImageMetrics {
 public:
  // Finds the file through the same search paths as the layouts and reads just its first 24 bytes.
  // A missing or shorter file gives nullopt.
  std::optional<Size> imageSize(const std::string& imageName) const override {
    const std::string path = engine::FileUtils::instance().fullPathForFilename(imageName);
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    // PNG stores numbers with the highest byte first: bytes 0, 0, 0, 64 give 64. The cast to
    // uint32_t comes before the shift, because a byte of 128 or more shifted by 24 does not fit a
    // signed int.
    auto big = [&](int at) {
      return static_cast<float>((uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
                                (uint32_t(header[at + 2]) << 8) | header[at + 3]);
    };
    return Size{big(16), big(20)};
  }
};

class NodeTypesTest : public ReaderFixture {
 protected:
  void SetUp() override {
    // The base comes first: it starts the scene and steps one frame, which is not recorded because
    // the renderer is set after it.
    ReaderFixture::SetUp();
    director()->setRenderer(&renderer);
  }
  // Draws node as the sole child of the scene. Old records are cleared just before the frame, and
  // a zero step draws without moving time. The result is a copy, so later frames do not change it.
  std::vector<RecordingRenderer::Drawn> drawOnly(engine::Node* node) {
    scene_->removeAllChildren();
    scene_->addChild(node);
    renderer.drawn.clear();
    frame(0);
    return renderer.drawn;
  }
  RecordingRenderer renderer;
};

// The children hang under a layer at 10,10 and are drawn after it in the order they were added, so
// the indexes into the records follow the addChild calls.
TEST_F(NodeTypesTest, EachTypeHandsTheRendererItsPrimitive) {
  auto layer = engine::LayerColor::create(Color3B{1, 2, 3}, 40, {30, 20});
  layer->setPosition(10, 10);
  auto sprite = engine::Sprite::create("pic.png", {2, 4, 16, 8});
  sprite->setFlippedY(true);
  sprite->setPosition(100, 100);
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setColor({9, 8, 7});
  layer->addChild(sprite.get());
  auto slice = engine::Scale9Sprite::create("panel.png", {4, 4, 2, 2});
  slice->setPreferredSize({120, 40});
  layer->addChild(slice.get());
  auto label = engine::Label::create("Hej", "DejaVu Sans", 20, {100, 0}, engine::TextHAlignment::Center);
  layer->addChild(label.get());
  auto dial = engine::ProgressTimer::create(engine::Sprite::create("dial.png", {0, 0, 32, 32}));
  dial->setPercentage(25);
  dial->setReverseDirection(true);
  dial->setOpacity(99);
  layer->addChild(dial.get());

  const auto drawn = drawOnly(layer.get());
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].kind, "rect");
  EXPECT_EQ(drawn[0].worldBounds, (Rect{10, 10, 30, 20}));
  EXPECT_EQ(drawn[0].opacity, 40);
  EXPECT_EQ(drawn[1].kind, "image");
  EXPECT_EQ(drawn[1].image, "pic.png");
  // Centred at 100,100, a 16 by 8 sprite starts at 92,96 inside the layer, and the layer's own
  // 10,10 makes that 102,106.
  EXPECT_EQ(drawn[1].worldBounds, (Rect{102, 106, 16, 8}));
  EXPECT_EQ(drawn[1].detail, "texture 2,4,16,8 flipY");
  EXPECT_EQ(drawn[1].color, (Color3B{9, 8, 7}));
  EXPECT_EQ(drawn[2].kind, "nineSlice");
  EXPECT_EQ(drawn[2].worldBounds, (Rect{10, 10, 120, 40}));
  EXPECT_EQ(drawn[2].detail, "insets 4,4,2,2");
  EXPECT_EQ(drawn[3].kind, "text");
  EXPECT_EQ(drawn[3].image, "Hej");
  EXPECT_EQ(drawn[3].detail, "DejaVu Sans 20 wrap center");
  // The width is the given 100. The height was left at 0 and comes from the estimate, 1.25 times
  // the font size of 20.
  EXPECT_EQ(drawn[3].worldBounds, (Rect{10, 10, 100, 25}));
  EXPECT_EQ(drawn[4].kind, "radial");
  EXPECT_EQ(drawn[4].detail, "25 reverse");
  // The layer's opacity of 40 does not scale down the dial's own 99.
  EXPECT_EQ(drawn[4].opacity, 99);
  EXPECT_EQ(drawn[4].worldBounds, (Rect{10, 10, 32, 32}));
}

// Each child has its own reason to stay away from the renderer: zero opacity, no picture, no text,
// a dial whose sprite has no size, and being hidden. The holder is a plain node and draws nothing
// itself.
TEST_F(NodeTypesTest, InvisibleClearAndEmptyNodesDrawNothing) {
  auto holder = engine::Node::create();
  auto clear = engine::LayerColor::create(Color3B{}, 0, {5, 5});
  auto noPicture = engine::Sprite::create();
  noPicture->setContentSize({5, 5});
  auto noText = engine::Label::create("", "x", 12);
  auto empty = engine::ProgressTimer::create(engine::Sprite::create("dial.png"));
  auto hidden = engine::Sprite::create("pic.png", {0, 0, 4, 4});
  hidden->setVisible(false);
  for (engine::Node* node :
       std::vector<engine::Node*>{clear.get(), noPicture.get(), noText.get(), empty.get(), hidden.get()}) {
    holder->addChild(node);
  }
  EXPECT_TRUE(drawOnly(holder.get()).empty());
}

// A sprite without a texture rectangle takes its size from the installed measurer, and is 0 by 0
// when there is none or the picture is not found. An explicit rectangle wins over the picture:
// button.png is 10 by 10, but cut to 5 by 6 it measures 5 by 6.
TEST_F(NodeTypesTest, SpritesTakeThePictureSizeWhenAMeasurerIsInstalled) {
  EXPECT_EQ(engine::Sprite::create("images/spinner.png")->getContentSize(), (Size{0, 0}));
  PngHeaderMetrics metrics;
  engine::ImageMetrics::install(&metrics);
  EXPECT_EQ(engine::Sprite::create("images/spinner.png")->getContentSize(), (Size{64, 64}));
  EXPECT_EQ(engine::Sprite::create("images/button.png", {0, 0, 5, 6})->getContentSize(), (Size{5, 6}));
  auto sprite = engine::Sprite::create("images/button.png");
  EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
  sprite->setTextureRect({});
  EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
  EXPECT_EQ(engine::Sprite::create("images/none.png")->getContentSize(), (Size{0, 0}));
}

// Measures every text as 7 points per byte and 11 per line, to tell it from the estimate.
class FixedMetrics : public engine::TextMetrics {
 public:
  // A positive dimension is kept as given and a zero one is measured. Newlines and wrapping are
  // not counted, so the free height stays 11.
  Size measure(std::string_view text, const std::string&, float, Size dimensions) const override {
    return {dimensions.width > 0 ? dimensions.width : 7.0f * text.size(),
            dimensions.height > 0 ? dimensions.height : 11.0f};
  }
};

TEST_F(NodeTypesTest, LabelsAreSizedByTheInstalledMeasurerAndElseByTheEstimate) {
  // The estimate is half the font size per letter and 1.25 times the font size per line.
  // "ab\ncdef" at 20 takes its longest line, 4 letters of 10, and two lines of 25: 40 by 50. At
  // size 10 a width of 20 holds four letters of 5, so eight letters need two lines. The last row
  // has room for 3.0e38 letters per line, more than an integer type can count.
  const struct {
    std::string text;
    float fontSize;
    Size dimensions;
    Size estimate;
  } cases[] = {
      {"abcd", 20, {}, {40, 25}},
      {"ab\ncdef", 20, {}, {40, 50}},
      {"Привет", 10, {}, {30, 12.5f}} /* code points, not bytes */,
      {"abcdefgh", 10, {20, 0}, {20, 25}} /* four per line, two lines */,
      {"abc", 10, {100, 40}, {100, 40}},
      {"", 10, {}, {0, 0}},
      {"abc", -5, {}, {0, 0}},
      {"abc", 2, {3.0e38f, 0}, {3.0e38f, 2.5f}} /* wider than any count of letters */,
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Label::create(c.text, "f", c.fontSize, c.dimensions)->getContentSize(), c.estimate)
        << c.text;
  }
  FixedMetrics fixed;
  engine::TextMetrics::install(&fixed);
  auto label = engine::Label::create("abc", "f", 10);
  EXPECT_EQ(label->getContentSize(), (Size{21, 11}));
  label->setString("abcdef");
  EXPECT_EQ(label->getContentSize(), (Size{42, 11}));
  label->setDimensions({50, 0});
  EXPECT_EQ(label->getContentSize(), (Size{50, 11}));
  engine::TextMetrics::install(nullptr);
  // Back on the estimate, six letters of 5 fit into the width of 50, so there is one line of 12.5.
  label->updateContentSize();
  EXPECT_EQ(label->getContentSize(), (Size{50, 12.5f}));
}

TEST_F(NodeTypesTest, ProgressTimerClampsItsValues) {
  auto timer = engine::ProgressTimer::create();
  // NaN has its own row because ordered comparisons with it are false, so a plain clamp would let
  // it through.
  const float values[][2] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}, {NAN, 0}};
  for (const auto& [in, out] : values) {
    timer->setPercentage(in);
    EXPECT_FLOAT_EQ(timer->getPercentage(), out) << in;
  }
  timer->setMidpoint({-1, 2});
  EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
}

engine::ParticleEmitterConfig sparkConfig(uint32_t seed) {
  // At 30 a second, a step of 1/30 s brings one particle, which the counts in the tests below rely
  // on.
  engine::ParticleEmitterConfig config;
  config.emissionRate = 30;
  config.maxParticles = 50;
  config.life = 1;
  config.lifeVariance = 0.5f;
  config.speed = 100;
  config.speedVariance = 40;
  config.angleVariance = 60;
  config.gravity = {0, -50};
  config.positionVariance = {10, 0};
  config.startColor = {255, 0, 0};
  config.endColor = {0, 0, 255};
  config.seed = seed;
  return config;
}

std::vector<engine::Particle> runFrames(engine::ParticleEmitter& emitter, int count) {
  for (int i = 0; i < count; ++i) emitter.update(1.0f / 30);
  return emitter.getParticles();
}

bool sameParticles(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Floats are compared exactly, since equal seeds and steps must give identical values, not
    // close ones.
    if (!(a[i].position == b[i].position) || a[i].size != b[i].size || !(a[i].color == b[i].color) ||
        a[i].opacity != b[i].opacity) {
      return false;
    }
  }
  return true;
}

TEST_F(NodeTypesTest, ParticlesAreTheSameForTheSameSeedAndStepsAndDifferOtherwise) {
  auto first = engine::ParticleEmitter::create(sparkConfig(42));
  auto second = engine::ParticleEmitter::create(sparkConfig(42));
  auto other = engine::ParticleEmitter::create(sparkConfig(43));
  const auto a = runFrames(*first, 45);
  const auto b = runFrames(*second, 45);
  const auto c = runFrames(*other, 45);
  // Two empty lists would also count as the same, so there must be particles to compare.
  ASSERT_GT(a.size(), 10u);
  EXPECT_TRUE(sameParticles(a, b));
  EXPECT_FALSE(sameParticles(a, c));

  first->resetSystem();
  EXPECT_EQ(first->getParticleCount(), 0u);
  EXPECT_TRUE(sameParticles(runFrames(*first, 45), a)) << "a reset replays the sequence";

  // They fall under gravity, fade from start to end colour and leave when their life ends.
  bool moved = false;
  for (const auto& particle : a) moved = moved || particle.position.y != 0;
  EXPECT_TRUE(moved);
  EXPECT_LT(a.front().color.r, 255);
  EXPECT_GT(a.front().color.b, 0);
}

TEST_F(NodeTypesTest, EmissionFollowsRateDurationAndCap) {
  auto config = sparkConfig(1);
  // Lives of 10 s outlast the one-second run, so the count equals the number emitted.
  config.life = 10;
  config.lifeVariance = 0;
  config.duration = 0.5f;
  auto emitter = engine::ParticleEmitter::create(config);
  runFrames(*emitter, 30);
  EXPECT_EQ(emitter->getParticleCount(), 15u) << "30 a second for half a second";
  EXPECT_FALSE(emitter->isActive());

  // A negative duration emits without end. 60 frames would bring 60 particles, so the cap is what
  // stops them at 8. The 15 from before are still within their 10 s, so the exact 8 also shows
  // that setConfig does not carry them past the new cap.
  config.duration = -1;
  config.maxParticles = 8;
  emitter->setConfig(config);
  runFrames(*emitter, 60);
  EXPECT_EQ(emitter->getParticleCount(), 8u);
  emitter->stopSystem();
  emitter->update(20);
  EXPECT_EQ(emitter->getParticleCount(), 0u) << "stopped, the living ones play out";
  emitter->update(NAN);
  emitter->update(-1);
  EXPECT_EQ(emitter->getParticleCount(), 0u);
}

// 3.0e38 a second makes about 1e37 births due in one frame, too many for a 64-bit integer, and
// 1.0e12 makes about 33 billion, too many to loop over. Emission has to be bounded by the free
// places, and the second update checks that births left over do not pass the cap either.
TEST_F(NodeTypesTest, AnEnormousEmissionRateFillsTheCapAndReturns) {
  auto config = sparkConfig(1);
  config.life = 10;
  config.maxParticles = 8;
  for (const float rate : {3.0e38f, 1.0e12f}) {
    SCOPED_TRACE(rate);
    config.emissionRate = rate;
    auto emitter = engine::ParticleEmitter::create(config);
    emitter->update(1.0f / 30);
    EXPECT_EQ(emitter->getParticleCount(), 8u);
    emitter->update(1.0f / 30);
    EXPECT_EQ(emitter->getParticleCount(), 8u);
  }
}

TEST_F(NodeTypesTest, AnEmitterInTheSceneIsSteppedByTheSchedulerAndDrawsItsBatch) {
  auto emitter = engine::ParticleEmitter::create(sparkConfig(5));
  scene_->addChild(emitter.get());
  frames(10, 1.0 / 30);
  EXPECT_EQ(emitter->getParticleCount(), 10u);
  ASSERT_FALSE(renderer.drawn.empty());
  EXPECT_EQ(renderer.drawn.back().kind, "particles");
  // The records pile up over the ten frames, so the last one belongs to frame ten. Drawing before
  // stepping would leave it at 9.
  EXPECT_EQ(renderer.drawn.back().detail, "10") << "each frame steps, then draws";
}

}  // namespace
}  // namespace layout_test
