#pragma once

#include <cstdint>
#include <vector>

#include "board/Dictionary.h"

namespace server {

// A prefix tree over a dictionary's letter indices in one flat array. A node's children
// lie side by side in letter order, so the child for a letter is found from the node's
// child bitmask alone: firstChild + the number of lower letters present.
class LetterTrie {
 public:
  struct Node {
    uint64_t childMask = 0;  // bit i: a child for letter index i
    uint32_t firstChild = 0;
    int32_t word = -1;  // the dictionary word ending here, -1 for none
  };

  explicit LetterTrie(const Dictionary& dictionary);

  const std::vector<Node>& nodes() const { return nodes_; }
  std::size_t wordCount() const { return wordCount_; }

 private:
  void build(uint32_t node, const Dictionary& dictionary, std::size_t first, std::size_t last,
             std::size_t depth);

  std::vector<Node> nodes_;
  std::size_t wordCount_ = 0;
};

}  // namespace server
