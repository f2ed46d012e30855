#include "board/LetterTrie.h"

#include <bit>
#include <deque>

namespace server {

namespace {

// The trie as first built: depth first, each node's children one block.
struct Draft {
  uint64_t childMask = 0;
  uint32_t firstChild = 0;
  int32_t word = -1;
  uint32_t depth = 0;
};

// Words [first, last) share the node's prefix of `depth` letters; the dictionary is sorted,
// so a word equal to the prefix comes first and each child's words are one run.
void draft(std::vector<Draft>& nodes, uint32_t node, const Dictionary& dictionary, std::size_t first,
           std::size_t last, std::size_t depth) {
  if (first < last && dictionary.length(first) == depth) {
    nodes[node].word = static_cast<int32_t>(first);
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
  const auto firstChild = static_cast<uint32_t>(nodes.size());
  nodes[node].childMask = mask;
  nodes[node].firstChild = firstChild;
  nodes.resize(nodes.size() + runStarts.size() - 1);
  for (std::size_t run = 0; run + 1 < runStarts.size(); ++run) {
    nodes[firstChild + run].depth = static_cast<uint32_t>(depth + 1);
    draft(nodes, firstChild + static_cast<uint32_t>(run), dictionary, runStarts[run], runStarts[run + 1],
          depth + 1);
  }
}

// The final order: the upper levels breadth first (every board passes through them), then
// each deeper subtree depth first, so that one descent stays within a few cache lines.
std::vector<uint32_t> placement(const std::vector<Draft>& nodes) {
  constexpr uint32_t kBreadthLevels = 3;
  std::vector<uint32_t> place(nodes.size(), 0);
  uint32_t next = 1;
  const auto placeChildren = [&](uint32_t node) {
    const auto count = static_cast<uint32_t>(std::popcount(nodes[node].childMask));
    for (uint32_t child = 0; child < count; ++child) place[nodes[node].firstChild + child] = next++;
  };
  std::deque<uint32_t> queue{0};
  std::vector<uint32_t> deeper;
  while (!queue.empty()) {
    const uint32_t node = queue.front();
    queue.pop_front();
    if (nodes[node].depth >= kBreadthLevels) {
      deeper.push_back(node);
      continue;
    }
    placeChildren(node);
    const auto count = static_cast<uint32_t>(std::popcount(nodes[node].childMask));
    for (uint32_t child = 0; child < count; ++child) queue.push_back(nodes[node].firstChild + child);
  }
  std::vector<uint32_t> stack;
  for (const uint32_t top : deeper) {
    stack.push_back(top);
    while (!stack.empty()) {
      const uint32_t node = stack.back();
      stack.pop_back();
      placeChildren(node);
      const auto count = static_cast<uint32_t>(std::popcount(nodes[node].childMask));
      for (uint32_t child = count; child-- > 0;) stack.push_back(nodes[node].firstChild + child);
    }
  }
  return place;
}

template <typename Mask>
void lay(const std::vector<Draft>& drafts, const std::vector<uint32_t>& place,
         std::vector<LetterTrie::Node<Mask>>& nodes) {
  using Node = LetterTrie::Node<Mask>;
  nodes.resize(drafts.size());
  for (std::size_t draftIndex = 0; draftIndex < drafts.size(); ++draftIndex) {
    const Draft& d = drafts[draftIndex];
    Node& node = nodes[place[draftIndex]];
    node.childMask = static_cast<Mask>(d.childMask);
    node.link = d.childMask != 0 ? place[d.firstChild] : 0;
    if (d.word >= 0) node.link |= Node::kWordFlag;
  }
}

}  // namespace

LetterTrie::LetterTrie(const Dictionary& dictionary) {
  std::vector<Draft> drafts(1);
  draft(drafts, 0, dictionary, 0, dictionary.size(), 0);
  const auto place = placement(drafts);
  nodeCount_ = drafts.size();
  alphabetSize_ = dictionary.alphabet().size();
  if (dictionary.alphabet().size() <= 32) {
    lay(drafts, place, narrowNodes_);
  } else {
    lay(drafts, place, wideNodes_);
  }

  std::vector<int32_t> placedWords(drafts.size(), -1);
  for (std::size_t node = 0; node < drafts.size(); ++node) placedWords[place[node]] = drafts[node].word;
  wordBits_.assign(drafts.size() / 64 + 1, 0);
  rankBase_.assign(wordBits_.size(), 0);
  rankWords_.reserve(dictionary.size());
  for (uint32_t node = 0; node < drafts.size(); ++node) {
    if ((node & 63) == 0) rankBase_[node >> 6] = static_cast<uint32_t>(rankWords_.size());
    if (placedWords[node] < 0) continue;
    wordBits_[node >> 6] |= uint64_t{1} << (node & 63);
    rankWords_.push_back(static_cast<uint32_t>(placedWords[node]));
  }
}

}  // namespace server
