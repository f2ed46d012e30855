/*
 * Finds a short definition for a word in a folder of WordNet files. The first lookup loads the
 * indexes and irregular forms of four parts of speech into memory and opens their data files. Each
 * lookup then normalises the word, tries it and its possible base forms against each index, and
 * reads the definition from the data file at the offset found. Later lookups only read the loaded
 * tables.
 */
#include "server/words/WordNet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace server {

namespace {

struct Suffix {
  const char* ending;
  const char* replacement;
};

// Regular inflections of each part of speech, tried in order when a form is not in the index.
const std::vector<Suffix>& suffixesOf(const std::string& pos) {
  static const std::vector<Suffix> noun = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                           {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
  // An ending may appear twice because spelling alone does not settle the base: "hoping" gives
  // "hope", then "hop". The index decides which exists.
  static const std::vector<Suffix> verb = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                           {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
  static const std::vector<Suffix> adj = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
  static const std::vector<Suffix> none;
  if (pos == "noun") return noun;
  if (pos == "verb") return verb;
  if (pos == "adj") return adj;
  return none;
}

bool endsWith(const std::string& text, const std::string& ending) {
  // The strict comparison keeps at least one letter before the ending, so "ing" itself is not cut
  // down to "e".
  return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

WordNet::WordNet(std::string folder) : folder_(std::move(folder)) {}

WordNet::~WordNet() {
  for (auto& pos : parts_)
    if (pos.dataFile >= 0) close(pos.dataFile);
}

bool WordNet::available() const { return std::filesystem::exists(folder_ + "/index.noun"); }

void WordNet::load() {
  for (const char* name : {"noun", "verb", "adj", "adv"}) {
    PartOfSpeech pos;
    pos.name = name;
    // A failed open leaves a negative descriptor, which gloss() and the destructor both check for.
    pos.dataFile = open((folder_ + "/data." + name).c_str(), O_RDONLY | O_CLOEXEC);
    std::ifstream index(folder_ + "/index." + name);
    std::string line;
    while (std::getline(index, line)) {
      // "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset..."
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream fields(line);
      std::string lemma, category;
      int synsets = 0, pointers = 0;
      fields >> lemma >> category >> synsets >> pointers;
      std::string skip;
      // Skips the pointer symbols and the two counts after them: with p_cnt 3, five fields go by
      // before the offsets.
      for (int i = 0; i < pointers + 2; ++i) fields >> skip;
      std::vector<long> offsets;
      for (int i = 0; i < synsets; ++i) {
        long offset = 0;
        if (fields >> offset) offsets.push_back(offset);
      }
      if (!offsets.empty()) pos.offsets.emplace(std::move(lemma), std::move(offsets));
    }
    std::ifstream exceptions(folder_ + "/" + name + ".exc");
    while (std::getline(exceptions, line)) {
      std::istringstream fields(line);
      std::string inflected, base;
      if (fields >> inflected >> base) pos.exceptions.emplace(std::move(inflected), std::move(base));
    }
    parts_.push_back(std::move(pos));
  }
}

std::string WordNet::gloss(const PartOfSpeech& pos, long offset) const {
  if (pos.dataFile < 0) return {};
  // A synset's line lists its pointers before the gloss: some (a city's parts) run to many
  // kilobytes, so it is read until its end.
  std::string line;
  char buffer[4096];
  for (;;) {
    // The position is passed explicitly, so lookups sharing the descriptor don't disturb each
    // other. After one full buffer, reading resumes at offset + 4096.
    ssize_t got = pread(pos.dataFile, buffer, sizeof buffer, offset + static_cast<long>(line.size()));
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
    // Searches just the bytes added by this read, as the earlier ones held no newline.
    if (line.find('\n', line.size() - static_cast<size_t>(got)) != std::string::npos) break;
    if (line.size() > (1u << 20)) return {};
  }
  line = line.substr(0, line.find('\n'));
  size_t bar = line.find(" | ");
  if (bar == std::string::npos) return {};
  std::string text = line.substr(bar + 3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::vector<std::string> WordNet::baseForms(const PartOfSpeech& pos, const std::string& word) const {
  // The word as given comes first, then its irregular base, then the suffix guesses, so an exact
  // entry wins within a part of speech.
  std::vector<std::string> forms{word};
  auto exception = pos.exceptions.find(word);
  if (exception != pos.exceptions.end()) forms.push_back(exception->second);
  for (const auto& suffix : suffixesOf(pos.name))
    if (endsWith(word, suffix.ending))
      forms.push_back(word.substr(0, word.size() - std::char_traits<char>::length(suffix.ending)) +
                      suffix.replacement);
  return forms;
}

std::string WordNet::meaningOf(const std::string& word) {
  std::call_once(loaded_, [this] { load(); });
  std::string key;
  for (unsigned char c : word) {
    if (c >= 0x80) return {};  // WordNet lemmas are plain ASCII
    key.push_back(c == ' ' ? '_' : static_cast<char>(std::tolower(c)));
  }
  if (key.empty()) return {};
  // Parts are tried in load order, noun first, so an inflected noun match wins over an exact verb
  // entry.
  for (const auto& pos : parts_)
    for (const auto& form : baseForms(pos, key)) {
      auto found = pos.offsets.find(form);
      if (found == pos.offsets.end()) continue;
      // Uses the first offset listed for the lemma; if its gloss is empty, the search goes on with
      // the next form.
      std::string text = gloss(pos, found->second.front());
      if (!text.empty()) return pos.name + ": " + text;
    }
  return {};
}

}  // namespace server
