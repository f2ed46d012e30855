/*
 * Tiles a folder's PNG screenshots into one captioned sheet, on request or when a test program
 * ends. makeContactSheet sorts the pictures, sizes a grid, draws the captions through an offscreen
 * renderer, then reads the frame back and averages each picture into its pixels. The at-exit path
 * registers a GoogleTest environment whose teardown locks the root folder and calls the same
 * function.
 */
#include "tests/support/ContactSheet.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

#include <SDL_image.h>

#include "engine/Renderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr int kThumbWidth = 160;  // a quarter of the 640 x 960 frame
constexpr int kThumbHeight = 240;
constexpr int kCaption = 52;
constexpr int kGap = 8;
constexpr int kMostColumns = 6;

// A folder that cannot be opened fills the error code instead of throwing, and the empty list
// makes makeContactSheet report no screenshots.
std::vector<fs::path> statePictures(const std::string& folder) {
  std::vector<fs::path> pictures;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png") pictures.push_back(entry.path());
  }
  // Directory order is unspecified, so the sort is what fixes the tile order.
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

// "Suite.Test.03-state" beneath as "Suite.Test" and "03-state".
std::string caption(const fs::path& picture) {
  std::string stem = picture.stem().string();
  const std::size_t split = stem.rfind('.');
  // Only the last dot becomes a line break; a name without one stays on one line.
  if (split != std::string::npos) stem[split] = '\n';
  return stem;
}

// The picture averaged down into the thumbnail at (x, y) of sheet (both ARGB8888).
bool scaleInto(const std::string& path, SDL_Surface* sheet, int x, int y) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion made a new surface, so the loaded one is freed whether or not that succeeded.
  SDL_FreeSurface(loaded);
  if (!picture) return false;
  for (int row = 0; row < kThumbHeight; ++row) {
    const int y0 = row * picture->h / kThumbHeight;
    // Each output row averages source rows y0 up to, not including, y1: in a 960-row picture, row
    // 1 takes rows 4 to 7. Under 240 rows the range could be empty, so max keeps at least one row
    // and samples never becomes zero.
    const int y1 = std::max(y0 + 1, (row + 1) * picture->h / kThumbHeight);
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + (y + row) * sheet->pitch) + x;
    for (int column = 0; column < kThumbWidth; ++column) {
      const int x0 = column * picture->w / kThumbWidth;
      const int x1 = std::max(x0 + 1, (column + 1) * picture->w / kThumbWidth);
      uint32_t sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                           sy * picture->pitch);
        for (int sx = x0; sx < x1; ++sx) {
          for (int channel = 0; channel < 3; ++channel) sum[channel] += (in[sx] >> (8 * channel)) & 0xFF;
        }
      }
      const auto samples = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      // The sums hold blue, green and red in that order; source alpha is dropped and the pixel
      // made opaque.
      out[column] = 0xFF000000u | ((sum[2] / samples) << 16) | ((sum[1] / samples) << 8) | (sum[0] / samples);
    }
  }
  SDL_FreeSurface(picture);
  return true;
}

// Serialises the test processes of one folder while they remake a sheet.
class FolderLock {
 public:
  explicit FolderLock(const std::string& root)
      : fd_(::open((root + "/.contact-sheet.lock").c_str(), O_CREAT | O_RDWR, 0644)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

class SheetAtExit final : public testing::Environment {
 public:
  SheetAtExit(std::string root, std::string program) : root_(std::move(root)), program_(std::move(program)) {}
  void TearDown() override {
    std::error_code missing;
    if (!fs::is_directory(root_ + "/" + program_, missing)) return;  // a test's own folder, gone with it
    // Taken before the pictures are listed, so a process that had to wait sees those written in
    // the meantime.
    FolderLock lock(root_);
    std::string error;
    const std::string sheet = root_ + "/" + program_ + "-contact-sheet.png";
    if (!makeContactSheet(root_ + "/" + program_, sheet, error)) {
      std::cerr << "contact sheet " << sheet << ": " << error << "\n";
    }
  }

 private:
  std::string root_;
  std::string program_;
};

}  // namespace

bool makeContactSheet(const std::string& folder, const std::string& sheet, std::string& error) {
  const std::vector<fs::path> pictures = statePictures(folder);
  if (pictures.empty()) {
    error = "no screenshots in " + folder;
    return false;
  }
  const int count = static_cast<int>(pictures.size());
  const int columns = std::min(count, kMostColumns);
  // Rounds up: 7 pictures give 6 columns and 2 rows, a sheet of 1016 by 608 pixels. The empty
  // check above keeps columns from being zero.
  const int rows = (count + columns - 1) / columns;
  const int width = kGap + columns * (kThumbWidth + kGap);
  const int height = kGap + rows * (kThumbHeight + kCaption + kGap);
  auto tileX = [&](int i) { return kGap + (i % columns) * (kThumbWidth + kGap); };
  auto tileY = [&](int i) { return kGap + (i / columns) * (kThumbHeight + kCaption + kGap); };

  // The captions with the game's own text drawing; the pictures are then scaled in by hand.
  std::unique_ptr<platform::SdlRenderer> renderer =
      platform::SdlRenderer::createOffscreen(width, height, error);
  if (!renderer) return false;
  const engine::Size size{static_cast<float>(width), static_cast<float>(height)};
  renderer->setDesignSize(size);
  renderer->beginFrame();
  const engine::AffineTransform identity = engine::AffineTransform::identity();
  renderer->fillRect(engine::Rect(0, 0, size.width, size.height), identity, {48, 48, 56}, 255);
  for (int i = 0; i < count; ++i) {
    const std::string name = caption(pictures[static_cast<std::size_t>(i)]);
    engine::TextDraw text;
    text.text = name;
    text.style.fontName = "DejaVu Sans";
    text.style.fontSize = 10;
    text.style.horizontalAlignment = engine::TextHAlignment::Center;
    // Design coordinates run upwards from the bottom of the sheet.
    const int captionBottom = tileY(i) + kThumbHeight + kCaption - 2;
    text.box = engine::Rect(static_cast<float>(tileX(i)), static_cast<float>(height - captionBottom),
                            kThumbWidth, kCaption - 4);
    text.wrap = true;
    text.color = {230, 230, 230};
    // The clip keeps a long caption from running into neighbouring tiles.
    renderer->pushClip(text.box, identity);
    renderer->drawText(text, identity);
    renderer->popClip();
  }
  renderer->endFrame();
  SDL_Surface* frame = renderer->readFrame();
  if (!frame) {
    error = SDL_GetError();
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string path = pictures[static_cast<std::size_t>(i)].string();
    if (!scaleInto(path, frame, tileX(i), tileY(i)))
      std::cerr << "contact sheet: cannot read " << path << "\n";
  }
  // Written under another name and then renamed, so a failed save leaves an earlier sheet as it
  // was.
  const std::string part = sheet + ".part";
  const bool saved = IMG_SavePNG(frame, part.c_str()) == 0;
  SDL_FreeSurface(frame);
  if (!saved) {
    error = "cannot write " + part + ": " + SDL_GetError();
    return false;
  }
  std::error_code renamed;
  fs::rename(part, sheet, renamed);
  if (renamed) {
    error = "cannot write " + sheet + ": " + renamed.message();
    return false;
  }
  return true;
}

void makeContactSheetAtExit(const std::string& root, const std::string& program) {
  static std::set<std::string> registered;
  if (!registered.insert(root + "/" + program).second) return;
  // GoogleTest takes ownership of the environment and deletes it, so nothing here may.
  testing::AddGlobalTestEnvironment(new SheetAtExit(root, program));
}

}  // namespace testing_support
