#include "board/LetterTrie.h"

namespace server {

LetterTrie::LetterTrie(const Dictionary& dictionary) : wordCount_(dictionary.size()) {
  nodes_.emplace_back();
  build(0, dictionary, 0, dictionary.size(), 0);
}

// Words [first, last) share the node's prefix of `depth` letters; the dictionary is sorted,
// so a word equal to the prefix comes first and each child's words are one run.
void LetterTrie::build(uint32_t node, const Dictionary& dictionary, std::size_t first, std::size_t last,
                       std::size_t depth) {
  if (first < last && dictionary.length(first) == depth) {
    nodes_[node].word = static_cast<int32_t>(first);
    ++first;
  }
  if (first == last) return;

  std::vector<std::size_t> runStarts;
  uint64_t mask = 0;
  for (std::size_t word = first; word < last; ++word) {
    const uint8_t letter = dictionary.letters(word)[depth];
    if ((mask >> letter & 1) == 0) {
      mask |= uint64_t{1} << letter;
      runStarts.push_back(word);
    }
  }
  runStarts.push_back(last);

  const auto firstChild = static_cast<uint32_t>(nodes_.size());
  nodes_[node].childMask = mask;
  nodes_[node].firstChild = firstChild;
  nodes_.resize(nodes_.size() + runStarts.size() - 1);
  for (std::size_t run = 0; run + 1 < runStarts.size(); ++run) {
    build(firstChild + static_cast<uint32_t>(run), dictionary, runStarts[run], runStarts[run + 1], depth + 1);
  }
}

}  // namespace server
