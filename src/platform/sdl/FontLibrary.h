#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ProcessSlot.h"

struct _TTF_Font;
struct _FcCharSet;

// The fonts text is drawn with, found at run time through fontconfig.
//
// A font name from a layout ("Helvetica", "Helvetica Bold", "Arial-BoldMT", "fonts/x.ttf")
// resolves to a chain of faces: the best match for the name first, then fontconfig's
// fallbacks in order of preference, trimmed to those that add characters. Each character
// is drawn with the first face of the chain that has a glyph for it, so that a run of
// Korean inside a Latin font still shows Korean.
namespace platform {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
  std::string family;
};

// The family and style a layout's font name asks for.
struct FontRequest {
  std::string family;  // "" for the default sans-serif face
  bool bold = false;
  bool italic = false;
  // Set when the name is a font file found through the file utilities.
  std::string file;

  static FontRequest parse(const std::string& fontName);
};

class FontChain {
 public:
  FontChain() = default;
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  const std::vector<FontFace>& faces() const { return faces_; }
  // Index into faces() of the face that draws code point; 0 when none has it.
  std::size_t faceFor(char32_t codePoint) const;
  // True when some face of the chain has a glyph for code point (a face whose coverage
  // fontconfig did not report counts as having it).
  bool covers(char32_t codePoint) const;

 private:
  friend class FontLibrary;
  std::vector<FontFace> faces_;
  std::vector<_FcCharSet*> coverage_;  // owned, parallel to faces_ (null: unknown)
  mutable std::unordered_map<char32_t, uint16_t> chosen_;
};

class FontLibrary {
 public:
  // The process-wide library. Opened fonts stay open until shutdown().
  static FontLibrary& instance();

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Never empty while fontconfig knows any font; empty when it knows none.
  const FontChain& chain(const std::string& fontName);
  // The face at that pixel size, opened once; null when SDL_ttf cannot open it.
  _TTF_Font* open(const FontFace& face, int pixelSize);

  // Closes every font and releases fontconfig and SDL_ttf.
  void shutdown();

 private:
  // Only instance() makes one: the chains are a process slot.
  FontLibrary();
  std::unique_ptr<FontChain> buildChain(const FontRequest& request);
  bool ensureStarted();

  bool started_ = false;
  bool failed_ = false;
  // Chains depend on the search paths (font files by name), so the process reset drops
  // them; opened fonts do not, and stay.
  engine::ProcessSlot<std::map<std::string, std::unique_ptr<FontChain>>> chains_;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> opened_;
};

}  // namespace platform
