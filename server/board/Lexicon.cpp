/*
 * Builds the word data of a language and keeps it for the life of the process. forLanguage looks
 * up the language's source, takes its cache entry under a mutex and lets a single thread fill it
 * through load. load filters raw entries by spelling, length, vowels and blocklist, and the
 * constructor then builds the trie over the finished dictionary and marks rare letters from its
 * letter counts.
 */
#include "server/board/Lexicon.h"

#include <map>
#include <mutex>

#include <utf8.h>

#include "server/board/BoardSpelling.h"
#include "server/board/LanguageSource.h"
#include "server/board/WordBlocklist.h"

namespace server {

namespace {

std::shared_ptr<const Lexicon> load(const LanguageSource& source) {
  const Alphabet alphabet(source.alphabet);
  const BoardSpelling spelling(source, alphabet);
  const WordBlocklist blocked = WordBlocklist::read(WordBlocklist::defaultFolder(), source, spelling);
  const std::u32string vowels = utf8::utf8to32(source.vowels);
  const auto hasVowel = [&vowels](const std::u32string& word) {
    // A language without listed vowels skips this test, as otherwise no word could pass it.
    return vowels.empty() || word.find_first_of(vowels) != std::u32string::npos;
  };
  for (const auto& file : source.files) {
    // Fresh for each file, so words taken from a file whose later part fails to open are thrown
    // away with it.
    std::vector<std::u32string> words;
    const auto take = [&](std::string_view entry) {
      auto spelled = spelling.spell(entry);
      // Too short or too long ones are dropped here already: some lists hold millions.
      if (spelled && spelled->size() >= Dictionary::kMinLetters &&
          spelled->size() <= Dictionary::kMaxLetters && hasVowel(*spelled) && !blocked.blocks(*spelled)) {
        words.push_back(std::move(*spelled));
      }
    };
    bool read = WordListReader::read(file.path, file.format, file.encoding, take);
    for (const auto& part : file.parts)
      read = read && WordListReader::read(part, file.format, file.encoding, take);
    // The first source whose main file and parts can all be read decides the result; later ones
    // are fallbacks.
    if (!read) continue;
    auto lexicon = std::make_shared<const Lexicon>(alphabet, words);
    if (lexicon->dictionary().size() == 0) return nullptr;
    return lexicon;
  }
  return nullptr;
}

struct CacheEntry {
  std::once_flag loaded;
  std::shared_ptr<const Lexicon> lexicon;
};

}  // namespace

Lexicon::Lexicon(Alphabet alphabet, const std::vector<std::u32string>& words)
    : dictionary_(std::move(alphabet), words),
      trie_(dictionary_),
      rare_(dictionary_.alphabet().size(), false) {
  const auto& counts = dictionary_.letterCounts();
  uint64_t total = 0;
  std::size_t used = 0;
  for (const uint64_t count : counts) {
    total += count;
    used += count > 0 ? 1 : 0;
  }
  // With 4 letters in use and a total of 100, the even share is 25: a count of 12 gives 96 < 100
  // and is rare, 13 gives 104 and is not.
  for (std::size_t letter = 0; letter < counts.size(); ++letter) {
    // count / total < 1 / (2 * used), kept in integers
    rare_[letter] = used > 0 && counts[letter] * 2 * used < total;
  }
}

std::size_t Lexicon::rareLetters(std::size_t word) const {
  std::size_t rare = 0;
  for (const uint8_t letter : dictionary_.letters(word)) rare += rare_[letter] ? 1 : 0;
  return rare;
}

std::shared_ptr<const Lexicon> Lexicon::forLanguage(const std::string& languageKey) {
  const LanguageSource* source = LanguageSource::find(languageKey);
  if (source == nullptr) return nullptr;

  // One entry per language, so that loading one language never waits for another.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<CacheEntry>> cache;
  std::shared_ptr<CacheEntry> entry;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[source->key];
    if (!slot) slot = std::make_shared<CacheEntry>();
    entry = slot;
  }
  // Runs after the map's mutex is released. Threads asking for the same language wait here, and a
  // null result is kept too, so a missing list is not searched for again.
  std::call_once(entry->loaded, [&] { entry->lexicon = load(*source); });
  return entry->lexicon;
}

}  // namespace server
