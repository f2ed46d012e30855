#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "server/board/Dictionary.h"

namespace server {

// The dictionary's prefix tree with equal subtrees stored once (a minimised automaton):
// English's 113,000 prefixes become 17,000 states and 41,000 records, small enough for
// the second-level cache. The flat array holds one record per transition: the state it
// leads to (its child mask and where its own children begin) and how many dictionary
// words come before the transition's words among its parent's. A state's children lie
// side by side in letter order, so the child for a letter is firstChild + the number of
// lower letters in the child mask. Record 0 is the root.
//
// Since the dictionary is sorted, the sum of `wordsBefore` along a path is the position of
// the first word with that prefix: the dictionary id of the word spelled, when it is one.
// Records are 12 bytes when the alphabet has at most 32 letters, else 16 (a 64-bit mask).
class LetterTrie {
 public:
  template <typename Mask>
  struct Node {
    static constexpr uint32_t kWordFlag = 0x80000000u;
    Mask childMask = 0;        // bit i: a child for letter index i
    uint32_t link = 0;         // the first child's index, kWordFlag set when a word ends here
    uint32_t wordsBefore = 0;  // added to the parent's id: words under lower siblings, and the parent's own

    uint32_t firstChild() const { return link & ~kWordFlag; }
    bool endsWord() const { return (link & kWordFlag) != 0; }
  };
  using NarrowNode = Node<uint32_t>;
  using WideNode = Node<uint64_t>;

  explicit LetterTrie(const Dictionary& dictionary);

  bool narrow() const { return !narrowNodes_.empty(); }
  const std::vector<NarrowNode>& narrowNodes() const { return narrowNodes_; }
  const std::vector<WideNode>& wideNodes() const { return wideNodes_; }
  // Records, the root's included.
  std::size_t nodeCount() const { return nodeCount_; }
  // Distinct states (equal subtrees counted once).
  std::size_t stateCount() const { return stateCount_; }
  std::size_t alphabetSize() const { return alphabetSize_; }
  std::size_t wordCount() const { return wordCount_; }

  // The id of the word a sequence of letter indices spells; -1 when it is no word. Walks
  // the records the way the search does.
  int64_t find(std::span<const uint8_t> letters) const;

 private:
  std::vector<NarrowNode> narrowNodes_;
  std::vector<WideNode> wideNodes_;
  std::size_t nodeCount_ = 0;
  std::size_t stateCount_ = 0;
  std::size_t alphabetSize_ = 0;
  std::size_t wordCount_ = 0;
};

}  // namespace server
