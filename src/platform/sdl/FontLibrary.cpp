/*
 * Resolves a layout's font name into an ordered chain of faces and opens those faces with SDL_ttf.
 * The name is parsed into either a shipped file or a family with style flags; fontconfig then
 * supplies the faces and the characters they cover, and faceFor() picks a face per character from
 * that coverage. Chains are cached by name, opened fonts by file, face index and size. Both
 * libraries start on first need, and a failed start is remembered.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/FileUtils.h"

namespace platform {

namespace {

// Enough fallbacks for every script of the game; fontconfig's trimmed list is usually
// shorter.
constexpr std::size_t kMaxFaces = 48;

std::string lowerCase(std::string text) {
  // Taking unsigned char keeps bytes above 127 from turning negative, which tolower does not
  // accept.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string patternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  // The characters belong to the pattern, so they are copied here, before the caller destroys it.
  return reinterpret_cast<const char*>(value);
}

}  // namespace

// FontRequest -------------------------------------------------------------------------

FontRequest FontRequest::parse(const std::string& fontName) {
  FontRequest request;
  std::string name = fontName;
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.erase(0, 1);

  const std::string lower = lowerCase(name);
  for (const char* extension : {".ttf", ".otf", ".ttc"}) {
    if (!endsWith(lower, extension)) continue;
    const std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) {
      request.file = path;
      return request;
    }
    // All three extensions are four characters long. "fonts/Foo-Bold.ttf" becomes "Foo-Bold",
    // which the style parsing below turns into family Foo with bold set.
    name.resize(name.size() - 4);  // a font file we do not ship: ask for its family
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    break;
  }

  std::vector<std::string> words;
  std::string word;
  std::istringstream in(name);
  for (std::string token; in >> token;) {
    std::stringstream parts(token);
    // PostScript names put the style after a hyphen: "Arial-BoldMT".
    for (std::string part; std::getline(parts, part, '-');) {
      if (!part.empty()) words.push_back(part);
    }
  }
  // Style words are taken off the end until one is not a style. One word is kept in any case, so
  // the name "Bold" alone is asked for as a family. "Arial-BoldMT" arrives here as Arial and
  // BoldMT and gives family Arial, bold.
  while (words.size() > 1) {
    const std::string style = lowerCase(words.back());
    if (style == "bold" || style == "boldmt" || style == "semibold" || style == "heavy" || style == "black") {
      request.bold = true;
    } else if (style == "italic" || style == "italicmt" || style == "oblique") {
      request.italic = true;
    } else if (style == "bolditalic" || style == "bolditalicmt" || style == "boldoblique") {
      request.bold = request.italic = true;
    } else if (style != "regular" && style != "mt" && style != "roman" && style != "medium") {
      break;
    }
    words.pop_back();
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) request.family += ' ';
    request.family += words[i];
  }
  return request;
}

// FontChain ---------------------------------------------------------------------------

FontChain::~FontChain() {
  for (FcCharSet* set : coverage_) {
    if (set) FcCharSetDestroy(set);
  }
}

std::size_t FontChain::faceFor(char32_t codePoint) const {
  auto found = chosen_.find(codePoint);
  if (found != chosen_.end()) return found->second;
  std::size_t choice = 0;
  for (std::size_t i = 0; i < coverage_.size(); ++i) {
    // Unknown coverage is accepted, so such a face ends the search and later ones are not tried.
    // Without a match the choice stays 0, even for an empty chain, so a caller must check faces()
    // before indexing it.
    if (!coverage_[i] || FcCharSetHasChar(coverage_[i], codePoint)) {
      choice = i;
      break;
    }
  }
  chosen_.emplace(codePoint, static_cast<uint16_t>(choice));
  return choice;
}

// Tells a real match from the 0 that faceFor() falls back to.
bool FontChain::covers(char32_t codePoint) const {
  for (FcCharSet* set : coverage_) {
    if (!set || FcCharSetHasChar(set, codePoint)) return true;
  }
  return false;
}

// FontLibrary -------------------------------------------------------------------------

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() { shutdown(); }

bool FontLibrary::ensureStarted() {
  if (started_) return true;
  if (failed_) return false;
  // TTF_Init() counts its calls, so it is skipped when SDL_ttf is already running.
  if (!FcInit() || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
    failed_ = true;
    return false;
  }
  started_ = true;
  return true;
}

const FontChain& FontLibrary::chain(const std::string& fontName) {
  auto found = chains_->find(fontName);
  if (found != chains_->end()) return *found->second;
  std::unique_ptr<FontChain> built =
      ensureStarted() ? buildChain(FontRequest::parse(fontName)) : std::make_unique<FontChain>();
  // The chain sits behind a pointer in a map, so the returned reference survives later insertions
  // and ends when the chains are cleared. After a failed start an empty chain is stored.
  return *chains_->emplace(fontName, std::move(built)).first->second;
}

std::unique_ptr<FontChain> FontLibrary::buildChain(const FontRequest& request) {
  auto chain = std::make_unique<FontChain>();
  // A shipped file takes index 0. parse() leaves the family empty in that case, so the sans-serif
  // faces added below serve as its fallbacks.
  if (!request.file.empty()) {
    FontFace face{request.file, 0, {}};
    int count = 0;
    FcPattern* query =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(request.file.c_str()), 0, nullptr, &count);
    FcCharSet* coverage = nullptr;
    if (query) {
      face.family = patternString(query, FC_FAMILY);
      FcCharSet* set = nullptr;
      // The set is only lent by the pattern; the copy holds its own reference, which ~FontChain()
      // gives back.
      if (FcPatternGetCharSet(query, FC_CHARSET, 0, &set) == FcResultMatch && set)
        coverage = FcCharSetCopy(set);
      FcPatternDestroy(query);
    }
    // Added even when the query failed. Its null coverage then makes faceFor() choose this face
    // for every character.
    chain->faces_.push_back(face);
    chain->coverage_.push_back(coverage);
  }

  FcPattern* pattern = FcPatternCreate();
  if (!request.family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  }
  // Comes after the requested family because fontconfig takes the order of family values as the
  // order of preference.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must run before the sort: one applies the configured rules, the other fills
  // in values the pattern lacks.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!sorted) return chain;

  for (int i = 0; i < sorted->nfont && chain->faces_.size() < kMaxFaces; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcBool scalable = FcFalse;
    // Skips a font that reports itself as not scalable; one without the property passes.
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    FontFace face;
    face.file = patternString(font, FC_FILE);
    if (face.file.empty()) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    face.family = patternString(font, FC_FAMILY);
    FcCharSet* set = nullptr;
    // Skipped rather than stored with null coverage, which would claim every character and hide
    // the faces behind it.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || !set) continue;
    chain->faces_.push_back(face);
    chain->coverage_.push_back(FcCharSetCopy(set));
  }
  FcFontSetDestroy(sorted);
  return chain;
}

_TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
  if (!ensureStarted()) return nullptr;
  // Clamped before the key is built, so sizes 0 and -5 share the entry of size 1.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const auto key = std::make_tuple(face.file, face.index, pixelSize);
  auto found = opened_.find(key);
  if (found != opened_.end()) return found->second;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  opened_.emplace(key, font);  // a face that fails stays failed: no retry every frame
  return font;
}

void FontLibrary::shutdown() {
  // The chains hold fontconfig character sets, so they go before FcFini(), and fonts are closed
  // before TTF_Quit(). Chain references and font pointers handed out earlier are invalid
  // afterwards. A second call finds started_ false and leaves the libraries alone.
  chains_->clear();
  for (auto& [key, font] : opened_) {
    if (font) TTF_CloseFont(font);
  }
  opened_.clear();
  if (started_) {
    if (TTF_WasInit()) TTF_Quit();
    FcFini();
  }
  started_ = false;
}

}  // namespace platform
