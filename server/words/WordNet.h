#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

// Meanings of English words from the WordNet database files (Debian's wordnet-base). The
// index is read on first use; glosses are read from the data files by offset.
class WordNet {
 public:
  explicit WordNet(std::string folder);
  ~WordNet();
  WordNet(const WordNet&) = delete;
  WordNet& operator=(const WordNet&) = delete;

  // Whether the database files are there.
  bool available() const;
  // The first sense of the word (or of its base form: "cats" gives "cat"), such as
  // "noun: feline mammal usually having thick soft fur ..."; "" when WordNet has none.
  std::string meaningOf(const std::string& word);

 private:
  struct PartOfSpeech {
    std::string name;  // "noun", "verb", "adj", "adv"
    int dataFile = -1;
    std::unordered_map<std::string, std::vector<long>> offsets;
    std::unordered_map<std::string, std::string> exceptions;  // inflected form -> base form
  };
  void load();
  std::string gloss(const PartOfSpeech& pos, long offset) const;
  std::vector<std::string> baseForms(const PartOfSpeech& pos, const std::string& word) const;

  std::string folder_;
  std::once_flag loaded_;
  std::vector<PartOfSpeech> parts_;
};

}  // namespace server
