#pragma once

#include <cstdint>
#include <vector>

#include "board/Dictionary.h"

namespace server {

// A prefix tree over a dictionary's letter indices in one flat array: the upper levels,
// which every board walks through, breadth first and close together; each deeper subtree
// depth first, so that a descent stays within a few cache lines. A node's children lie
// side by side in letter order: the child for a letter is firstChild + the number of
// lower letters in the node's child mask. Nodes are 8 bytes when the alphabet has at most
// 32 letters, else 16 (a 64-bit mask).
class LetterTrie {
 public:
  template <typename Mask>
  struct Node {
    static constexpr uint32_t kWordFlag = 0x80000000u;
    Mask childMask = 0;  // bit i: a child for letter index i
    uint32_t link = 0;   // the first child's index, kWordFlag set when a word ends here

    uint32_t firstChild() const { return link & ~kWordFlag; }
    bool endsWord() const { return (link & kWordFlag) != 0; }
  };
  using NarrowNode = Node<uint32_t>;
  using WideNode = Node<uint64_t>;

  explicit LetterTrie(const Dictionary& dictionary);

  bool narrow() const { return !narrowNodes_.empty(); }
  const std::vector<NarrowNode>& narrowNodes() const { return narrowNodes_; }
  const std::vector<WideNode>& wideNodes() const { return wideNodes_; }
  std::size_t nodeCount() const { return nodeCount_; }
  std::size_t alphabetSize() const { return alphabetSize_; }
  std::size_t wordCount() const { return rankWords_.size(); }

  // The dictionary id of the word ending at a node. Words are numbered by rank, the order
  // of the nodes they end at, and a node's rank comes from a small directory (one bit per
  // node, one count per 64 nodes) instead of a word id kept with every node.
  uint32_t wordAt(uint32_t node) const { return rankWords_[rankOf(node)]; }
  uint32_t rankOf(uint32_t node) const {
    return rankBase_[node >> 6] + static_cast<uint32_t>(__builtin_popcountll(
                                      wordBits_[node >> 6] & ((uint64_t{1} << (node & 63)) - 1)));
  }

 private:
  std::vector<NarrowNode> narrowNodes_;
  std::vector<WideNode> wideNodes_;
  std::size_t nodeCount_ = 0;
  std::size_t alphabetSize_ = 0;
  std::vector<uint64_t> wordBits_;
  std::vector<uint32_t> rankBase_;
  std::vector<uint32_t> rankWords_;
};

}  // namespace server
