// Renders every interface text of every language in the box of the label that shows it,
// with the real fonts, and lists the texts that do not fit and the characters no font has.
//
//   tavlo-text-fit [--assets DIR] [--all] [XX ...]
//
// --all lists every fitted text with the size it fits at, not only the misfits.
//
// The boxes come from the layouts under DIR/layouts: each text goes to the label that shows
// its kind of text (the table below, by key or by English's note on where the text is
// shown); a text whose kind has no layout yet is counted, not fitted. A label starts at its layout's font
// size and shrinks 4 points at a time down to 18 points; a text fits when at one of those sizes its lines
// stay inside the box and no word is cut. "%@" is measured as a three-digit number. Exit status 1 when a text
// does not fit or a character has no font.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/layout/LayoutReader.h"
#include "platform/sdl/TextFit.h"
#include "server/catalogue/StringFile.h"

namespace fs = std::filesystem;

namespace {

// Which label shows which texts: the layout, the label's name path inside it, and the
// texts' kind, told by the key or by English's note on where the text is shown. The first
// match wins. The gem pop-up is the one pop-up with a layout so far; the other pop-ups are
// measured in its boxes.
struct Shows {
  const char* layout;
  const char* label;
  const char* kind;
  bool (*matches)(const std::string& key, const std::string& note);
};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

const Shows kShows[] = {
    {"button", "button/label", "button texts (keys with \"btn\")",
     [](const std::string& key, const std::string&) { return has(key, "btn"); }},
    {"popup_gem", "gemPopup/title", "pop-up headers",
     [](const std::string&, const std::string& note) { return has(note, "op-up") && has(note, "header"); }},
    {"popup_gem", "gemPopup/reason", "pop-up texts",
     [](const std::string&, const std::string& note) { return has(note, "op-up") && has(note, "text"); }},
    {"header_bar", "header/title", "screen headers",
     [](const std::string&, const std::string& note) {
       return has(note, "screen header") || has(note, "Results screen: header");
     }},
};

struct Box {
  std::string fontName;
  float fontSize = 0;
  engine::Size size;
};

void collectLabels(engine::Node* node, const std::string& path, std::map<std::string, Box>& boxes) {
  const std::string here = path.empty() ? node->getName() : path + "/" + node->getName();
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    const engine::Size box = label->getDimensions();
    if (box.width > 0 || box.height > 0) boxes[here] = {label->getFontName(), label->getFontSize(), box};
  }
  for (engine::Node* child : node->getChildren()) collectLabels(child, here, boxes);
}

std::string filled(std::string text) {
  for (size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + 3))
    text.replace(at, 2, "888");
  return text;
}

std::string utf8(char32_t point) {
  std::string out;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = TAVLO_ASSETS_DIR;
  std::vector<std::string> languages;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--all") {
      all = true;
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: tavlo-text-fit [--assets DIR] [--all] [XX ...]\n");
      return 0;
    } else {
      languages.push_back(arg);
    }
  }
  engine::FileUtils::instance().setSearchPaths({assets});

  // The label boxes of every layout.
  std::map<std::string, std::map<std::string, Box>> layouts;
  for (const auto& entry : fs::directory_iterator(fs::path(assets) / "layouts")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    engine::layout::LayoutResult read = engine::layout::LayoutReader().readFile(name);
    if (!read.ok()) {
      std::fprintf(stderr, "%s\n", read.error.c_str());
      return 2;
    }
    collectLabels(read.root.get(), "", layouts[name]);
  }

  const fs::path strings = fs::path(assets) / "server" / "strings";
  if (languages.empty()) {
    for (const auto& entry : fs::directory_iterator(strings))
      if (entry.path().extension() == ".txt") languages.push_back(entry.path().stem().string());
    std::sort(languages.begin(), languages.end());
  }

  std::map<std::string, std::string> notes;  // English's note on where each text is shown
  {
    std::string error;
    auto english = server::StringFile::read((strings / "EN.txt").string(), &error);
    if (!english) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    for (const auto& entry : english->entries) notes[entry.key] = entry.note;
  }

  platform::TextFitter fitter;
  int checked = 0, notFitting = 0, unplaced = 0, missingGlyphs = 0;
  std::map<std::string, int> shrunk;  // language -> texts that fit only below their layout size
  for (const auto& language : languages) {
    std::string error;
    auto file = server::StringFile::read((strings / (language + ".txt")).string(), &error);
    if (!file) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    for (const auto& entry : file->entries) {
      bool placed = false;
      for (const auto& shows : kShows) {
        if (!shows.matches(entry.key, notes[entry.key])) continue;
        auto layout = layouts.find(shows.layout);
        if (layout == layouts.end()) continue;
        auto box = layout->second.find(shows.label);
        if (box == layout->second.end()) continue;
        placed = true;
        ++checked;
        const Box& label = box->second;
        const platform::TextFit fit =
            fitter.fit(filled(entry.text), label.fontName, label.fontSize, label.size);
        if (!fit.missing.empty()) {
          ++missingGlyphs;
          std::string points;
          for (char32_t point : fit.missing) points += utf8(point);
          std::printf("%s %s: no font draws \"%s\"\n", language.c_str(), entry.key.c_str(), points.c_str());
        }
        if (fit.fits) {
          if (fit.fontSize < label.fontSize) ++shrunk[language];
          if (all)
            std::printf("%s %s = %s\n    fits %s:%s at %g pt (%gx%g)\n", language.c_str(), entry.key.c_str(),
                        entry.text.c_str(), shows.layout, shows.label, fit.fontSize, fit.size.width,
                        fit.size.height);
          continue;
        }
        ++notFitting;
        std::printf("%s %s = %s\n    does not fit %s:%s (%gx%g, %g pt): at %g pt ", language.c_str(),
                    entry.key.c_str(), entry.text.c_str(), shows.layout, shows.label, label.size.width,
                    label.size.height, label.fontSize, fit.fontSize);
        if (!fit.cutWord.empty())
          std::printf("\"%s\" is wider than the box\n", fit.cutWord.c_str());
        else
          std::printf("it needs %gx%g\n", fit.size.width, fit.size.height);
      }
      if (!placed) ++unplaced;
    }
  }
  std::printf(
      "\n%zu languages; %d texts fitted into layout labels, %d do not fit, %d with characters no font "
      "draws; %d texts have no layout label yet.\n",
      languages.size(), checked, notFitting, missingGlyphs, unplaced);
  for (const auto& shows : kShows) std::printf("  %s:%s shows %s\n", shows.layout, shows.label, shows.kind);
  return notFitting > 0 || missingGlyphs > 0 ? 1 : 0;
}
