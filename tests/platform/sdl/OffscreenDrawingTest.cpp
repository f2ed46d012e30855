/*
 * Draws layouts, labels, pictures and a scroll view into offscreen frames and checks the resulting
 * pixels. The fixture installs text metrics and the layout search path, then draw() makes a
 * renderer, loads the layout, runs its scene and steps the director once. Tests name points in
 * design coordinates, and the renderer's fit maps them to output pixels for reading back. Director
 * and FileUtils are process-wide, so a test that draws several frames must reset them and repeat
 * the set-up. The picture test skips the scene and calls the renderer directly between beginFrame
 * and endFrame.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProcessReset.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextMetrics.h"
#include "engine/layout/LayoutReader.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "tests/support/TempDir.h"

using engine::Rect;
using platform::Rgba;
using platform::SdlRenderer;

namespace {

// The colour found inside the design area wherever the check layout has no node.
const Rgba kBackground{0, 0, 64, 255};
const Rgba kBorder{0, 0, 0, 255};

// The check layout drawn into an offscreen frame of a given size, as the game draws it.
class OffscreenDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before a label is created or a layout read: labels take their size from the
    // installed metrics.
    engine::TextMetrics::install(&metrics);
    engine::FileUtils::instance().setSearchPaths(
        {std::string(TAVLO_TEST_DATA_DIR) + "/platform/sdl/layouts"});
  }

  // Draws one frame of the check layout into width x height pixels.
  std::unique_ptr<SdlRenderer> draw(int width, int height) {
    // On failure this records a non-fatal error and returns null, because gtest's ASSERT macros
    // need a function returning void. Callers therefore have to assert on the result before
    // reading pixels.
    std::string error;
    auto renderer = SdlRenderer::createOffscreen(width, height, error);
    EXPECT_NE(renderer, nullptr) << error;
    if (!renderer) return nullptr;
    auto loaded = engine::layout::LayoutReader().readFile("drawing_check");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    if (!loaded.ok()) return nullptr;
    // Kept in the fixture so that labelBox() can look up nodes after the frame is drawn.
    root = loaded.root;
    scene->addChild(root.get());
    director->runWithScene(scene);
    // The director gets a plain pointer; the caller owns the renderer and reads the frame from it.
    // It has to be set before mainLoop, which does the drawing.
    director->setRenderer(renderer.get());
    director->mainLoop(0);
    return renderer;
  }

  // The output pixels of a design rectangle under the fit of the frame.
  static std::vector<Rgba> pixelsIn(const SdlRenderer& renderer, const Rect& design) {
    // Design y runs up and output y runs down, so the top left output corner comes from minX and
    // maxY. At 640x960 the rectangle x 100..300, y 700..800 becomes columns 100 to 299 and rows
    // 160 to 259, 20000 pixels; the right and bottom ends are excluded.
    const auto& fit = renderer.fit();
    const engine::Vec2 topLeft = fit.designToOutput({design.getMinX(), design.getMaxY()});
    const engine::Vec2 bottomRight = fit.designToOutput({design.getMaxX(), design.getMinY()});
    std::vector<Rgba> pixels;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y) {
      for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
        // A position without a pixel still adds an entry, so the vector's size stays that of the
        // rectangle.
        pixels.push_back(renderer.pixelAt(x, y).value_or(Rgba{}));
      }
    }
    return pixels;
  }
  // The comparison is exact, so the blended edge pixels of a glyph count as well as its solid
  // ones.
  static std::size_t countNot(const std::vector<Rgba>& pixels, Rgba background) {
    std::size_t count = 0;
    for (const Rgba& pixel : pixels) count += pixel == background ? 0 : 1;
    return count;
  }
  static Rgba at(const SdlRenderer& renderer, engine::Vec2 design) {
    // The mapped point is truncated to the pixel holding it. In the 320x480 frame, design (200,
    // 750) becomes output (100, 105).
    const engine::Vec2 out = renderer.fit().designToOutput(design);
    return renderer.pixelAt(static_cast<int>(out.x), static_cast<int>(out.y)).value_or(Rgba{});
  }
  Rect labelBox(int tag) const {
    // A missing tag gives a default Rect instead of a crash, and the size check in the label test
    // then reports it.
    engine::Node* label = root->getChildByTag(tag);
    return label ? label->getBoundingBox() : Rect();
  }

  platform::SdlTextMetrics metrics;
  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<engine::Node> root;
};

TEST_F(OffscreenDrawingTest, ColouredNodesLandWhereTheLayoutPutsThem) {
  // The exact frame, one with side borders and one at half size.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{640, 960}, {1280, 960}, {320, 480}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    // Each size starts from a clean process: after the reset the metrics and search paths are
    // installed again and a new scene replaces the one that held the previous root.
    engine::resetProcessState();
    SetUp();
    scene = engine::Scene::create();
    auto renderer = draw(width, height);
    ASSERT_NE(renderer, nullptr);
    // The block covers x 100..300, y 700..800.
    EXPECT_EQ(at(*renderer, {200, 750}), (Rgba{255, 0, 0, 255}));
    // Ten units inside the block's top right-hand or left-hand edges must be red and ten units
    // outside them background, so a wrong scale, a shifted origin or a flipped y axis shows up.
    EXPECT_EQ(at(*renderer, {110, 790}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(*renderer, {90, 750}), kBackground);
    EXPECT_EQ(at(*renderer, {200, 810}), kBackground);
    // The bar, 200 x 20 about (500, 600), turned upright: 20 wide and 200 high.
    EXPECT_EQ(at(*renderer, {500, 680}), (Rgba{0, 255, 0, 255}));
    // Upright, the bar spans x 490..510 and y 500..700. Unturned it would span x 400..600 and y
    // 590..610, leaving this point blank and colouring (560, 600) instead.
    EXPECT_EQ(at(*renderer, {500, 520}), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(*renderer, {560, 600}), kBackground);
    // Outside the design area nothing is drawn.
    if (width == 1280) {
      // The 640 wide design keeps its scale here, leaving (1280 - 640) / 2 = 320 columns of border
      // on each side. Columns 100 and 1200 lie in the borders, while 330 is ten pixels inside the
      // design area.
      EXPECT_EQ(renderer->pixelAt(100, 480), kBorder);
      EXPECT_EQ(renderer->pixelAt(1200, 480), kBorder);
      EXPECT_EQ(renderer->pixelAt(330, 480), kBackground);
    }
  }
}

TEST_F(OffscreenDrawingTest, LabelsDrawTheGlyphsOfEveryScript) {
  auto renderer = draw(640, 960);
  ASSERT_NE(renderer, nullptr);
  struct Case {
    int tag;
    const char* script;
  };
  // The tags are those the layout gives its labels, so the two must change together.
  const Case cases[] = {{10, "Latin"}, {11, "Cyrillic"}, {12, "Arabic"}, {13, "Korean"}};
  std::vector<std::vector<Rgba>> drawn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Rect box = labelBox(c.tag);
    EXPECT_EQ(box.size, engine::Size(400, 60));
    const std::vector<Rgba> pixels = pixelsIn(*renderer, box);
    const std::size_t ink = countNot(pixels, kBackground);
    // Glyphs cover a good part of the box, but far from all of it.
    EXPECT_GT(ink, 800u);
    // The box holds 400 x 60 = 24000 pixels at this frame size, so the ink must stay below 12000.
    // A filled box would fail here.
    EXPECT_LT(ink, pixels.size() / 2);
    std::size_t white = 0;
    // The threshold of 240 leaves out edge pixels blended with the dark background and counts only
    // the inside of strokes.
    for (const Rgba& pixel : pixels) white += (pixel.r > 240 && pixel.g > 240 && pixel.b > 240) ? 1 : 0;
    EXPECT_GT(white, 200u) << "solid glyph strokes in the label's colour";
    drawn.push_back(pixels);
  }
  // Compares each pair once, six in all. The boxes have equal sizes, so equal vectors would mean
  // equal pictures, as when each script falls back to the same placeholder glyphs.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      EXPECT_NE(drawn[i], drawn[j]) << cases[i].script << " and " << cases[j].script << " look the same";
    }
  }
  EXPECT_EQ(countNot(pixelsIn(*renderer, labelBox(14)), kBackground), 0u) << "an empty label draws nothing";

  // Right-aligned Arabic keeps to the right of its box; left-aligned Latin to the left.
  auto inkColumns = [&](int tag) {
    // Returns the blank margins left and right of the ink. The bounds start at the opposite edges,
    // so a label without ink reports the full box width for both and fails the "less than 10"
    // checks.
    const Rect box = labelBox(tag);
    float left = box.getMaxX(), right = box.getMinX();
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
      for (float y = box.getMinY(); y < box.getMaxY(); y += 2) {
        // The half unit aims at the middle of a pixel, away from the boundary where truncation
        // could pick its neighbour.
        if (!(at(*renderer, {x + 0.5f, y + 0.5f}) == kBackground)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return std::make_pair(left - box.getMinX(), box.getMaxX() - right);
  };
  const auto [latinLeft, latinRight] = inkColumns(10);
  const auto [arabicLeft, arabicRight] = inkColumns(12);
  EXPECT_LT(latinLeft, 10);
  EXPECT_GT(latinRight, 100);
  EXPECT_LT(arabicRight, 10);
  EXPECT_GT(arabicLeft, 100);
}

TEST_F(OffscreenDrawingTest, ALabelsContentSizeIsItsMeasuredText) {
  const engine::Size one = metrics.measure("Word", "Helvetica", 40, {});
  const engine::Size two = metrics.measure("Word Word", "Helvetica", 40, {});
  EXPECT_GT(one.width, 40);
  // Two words and a space should be more than twice as wide as one word; 1.8 leaves room for
  // spacing and rounding.
  EXPECT_GT(two.width, one.width * 1.8f);
  EXPECT_NEAR(two.height, one.height, 0.5f);
  // A width of 150 with height 0 wraps the text and leaves the height to the number of lines. The
  // result reports the given width, not that of the longest line.
  const engine::Size wrapped = metrics.measure("Word Word Word Word", "Helvetica", 40, {150, 0});
  EXPECT_EQ(wrapped.width, 150);
  EXPECT_GE(wrapped.height, 3.5f * one.height) << "four lines at that width";
  EXPECT_EQ(metrics.measure("", "Helvetica", 40, {}), engine::Size(0, 0));
  // Bad bytes and an absurd size measure without trouble.
  EXPECT_GT(metrics.measure("\xff\xfe ok", "", 0, {}).width, 0);
  // With both dimensions given, the result is that box, whatever the font.
  EXPECT_EQ(metrics.measure("x", "no such family", 40, {100, 30}), engine::Size(100, 30));

  auto label = engine::Label::create("Word", "Helvetica", 40);
  EXPECT_EQ(label->getContentSize(), one);
}

TEST_F(OffscreenDrawingTest, TheFrameIsWrittenAsAPng) {
  auto renderer = draw(640, 960);
  ASSERT_NE(renderer, nullptr);
  testing_support::TempDir folder;
  std::string error;
  ASSERT_TRUE(renderer->savePng(folder.file("frame.png"), error)) << error;
  SDL_Surface* read = IMG_Load(folder.file("frame.png").c_str());
  ASSERT_NE(read, nullptr);
  // Converting gives a known layout of one 32-bit ARGB value per pixel, whatever format the loader
  // chose. The result is a separate surface, so both need freeing.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 640);
  EXPECT_EQ(pixels->h, 960);
  // Reads the middle of the red block: design y 750 is row 960 - 750 = 210. The pitch is in bytes,
  // hence the division by 4; with a pitch of 2560 the index is 210 * 640 + 200 = 134600.
  const uint32_t red = static_cast<const uint32_t*>(pixels->pixels)[(960 - 750) * pixels->pitch / 4 + 200];
  EXPECT_EQ(red, 0xFFFF0000u);
  SDL_FreeSurface(pixels);
  EXPECT_FALSE(renderer->savePng(folder.file("no/such/folder/frame.png"), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(OffscreenDrawingTest, AScrollViewClipsWhatItHolds) {
  std::string error;
  auto renderer = SdlRenderer::createOffscreen(640, 960, error);
  ASSERT_NE(renderer, nullptr) << error;
  auto view = engine::ScrollView::create({200, 200});
  // The view covers 100..300 on both axes. Its content is three times as large, so at any offset
  // from -400 to 0 it fills the whole view.
  view->setPosition(100, 100);
  auto content = engine::LayerColor::create({255, 255, 0}, 255, {600, 600});
  view->getContainer()->addChild(content.get());
  view->setContainerSize({600, 600});
  scene->addChild(view.get());
  director->runWithScene(scene);
  director->setRenderer(renderer.get());
  director->mainLoop(0);
  const Rgba yellow{255, 255, 0, 255};
  // No layout is loaded here, so the frame is black where nothing is drawn.
  const Rgba black{0, 0, 0, 255};
  EXPECT_EQ(at(*renderer, {150, 150}), yellow);
  EXPECT_EQ(at(*renderer, {290, 290}), yellow);
  EXPECT_EQ(at(*renderer, {310, 150}), black) << "right of the view";
  EXPECT_EQ(at(*renderer, {150, 310}), black) << "above the view";
  EXPECT_EQ(at(*renderer, {50, 50}), black);
}

}  // namespace

namespace {

// Pictures take two roads: upright ones are stretched and tinted once and blitted, turned
// ones become textured triangles. Both must show the same colours.
TEST(OffscreenPicturesTest, UprightAndTurnedPicturesAreTintedAlike) {
  engine::FileUtils::instance().setSearchPaths({std::string(TAVLO_TEST_DATA_DIR) + "/../assets"});
  std::string error;
  auto renderer = SdlRenderer::createOffscreen(640, 960, error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->beginFrame();
  engine::ImageDraw image;
  image.image = "images/button.png";
  image.rect = {0, 0, 120, 60};
  // The tint multiplies each channel: red is kept, green roughly halved and blue removed.
  image.color = {255, 128, 0};
  const engine::AffineTransform upright = engine::AffineTransform::translation(100, 100);
  // The rotation applies first, then the translation. The upright picture covers x 100..220, y
  // 100..160 and the turned one x 280..400, y 100..160, so their middles are (160, 130) and (340,
  // 130).
  const engine::AffineTransform turned =
      engine::AffineTransform::translation(400, 160) * engine::AffineTransform::rotationClockwise(180);
  renderer->drawImage(image, upright);
  renderer->drawImage(image, turned);
  engine::NineSliceDraw panel;
  panel.image = image;
  panel.capInsets = {4, 4, 2, 2};
  // Set after the copy above, which would otherwise bring back the picture's 120 x 60. The upright
  // panel then covers x 100..300, y 400..480 and the turned one x 300..500, y 500..580.
  panel.image.rect = {0, 0, 200, 80};
  renderer->drawNineSlice(panel, engine::AffineTransform::translation(100, 400));
  renderer->drawNineSlice(panel, engine::AffineTransform::translation(500, 580) *
                                     engine::AffineTransform::rotationClockwise(180));
  renderer->endFrame();

  SDL_Surface* picture =
      IMG_Load((std::string(TAVLO_TEST_DATA_DIR) + "/../assets/images/button.png").c_str());
  ASSERT_NE(picture, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(picture);
  // One source pixel serves as the reference for all four probes, which read the middle of each
  // shape. This relies on the picture having the same colour at (5, 5) as in its middle.
  const uint32_t middle = static_cast<const uint32_t*>(argb->pixels)[5 * argb->pitch / 4 + 5];
  SDL_FreeSurface(argb);
  const int red = static_cast<int>((middle >> 16) & 0xFF);  // tinted by 255
  // The expected tint in whole numbers: a source green of 200 gives 200 * 128 / 255 = 100.
  const int green = static_cast<int>((middle >> 8) & 0xFF) * 128 / 255;

  struct Probe {
    const char* what;
    engine::Vec2 design;
  };
  for (const Probe& probe :
       {Probe{"upright picture", {160, 130}}, Probe{"turned picture", {340, 130}},
        Probe{"upright nine-slice", {200, 440}}, Probe{"turned nine-slice", {400, 540}}}) {
    SCOPED_TRACE(probe.what);
    const engine::Vec2 out = renderer->fit().designToOutput(probe.design);
    const Rgba pixel = renderer->pixelAt(static_cast<int>(out.x), static_cast<int>(out.y)).value_or(Rgba{});
    // The two drawing paths may round differently, so a few levels of difference are allowed.
    EXPECT_NEAR(pixel.r, red, 3);
    EXPECT_NEAR(pixel.g, green, 3);
    EXPECT_NEAR(pixel.b, 0, 3);
  }
}

}  // namespace
