#include "server/board/LetterTrie.h"

#include <bit>
#include <deque>
#include <unordered_map>

namespace server {

namespace {

// The tree as first built: depth first, each node's children one block.
struct Draft {
  uint64_t childMask = 0;
  uint32_t firstChild = 0;
  bool endsWord = false;
};

// Words [first, last) share the node's prefix of `depth` letters; the dictionary is sorted,
// so a word equal to the prefix comes first and each child's words are one run.
void draft(std::vector<Draft>& nodes, uint32_t node, const Dictionary& dictionary, std::size_t first,
           std::size_t last, std::size_t depth) {
  if (first < last && dictionary.length(first) == depth) {
    nodes[node].endsWord = true;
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
    draft(nodes, firstChild + static_cast<uint32_t>(run), dictionary, runStarts[run], runStarts[run + 1],
          depth + 1);
  }
}

// A state of the minimised automaton: a class of tree nodes whose subtrees are equal.
struct State {
  uint64_t childMask = 0;
  bool endsWord = false;
  uint32_t words = 0;              // in its subtree, its own included
  std::vector<uint32_t> children;  // states, in letter order
};

struct KeyHash {
  std::size_t operator()(const std::vector<uint64_t>& key) const {
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (const uint64_t value : key) hash = (hash ^ value) * 0x100000001B3ull + (hash >> 29);
    return static_cast<std::size_t>(hash);
  }
};

// Children are drafted after their parent, so going backwards meets every child before its
// parent, and a node's key (word flag, mask, the states of its children) is complete.
std::vector<State> minimise(const std::vector<Draft>& drafts, uint32_t& rootState) {
  std::vector<State> states;
  std::vector<uint32_t> stateOf(drafts.size(), 0);
  std::unordered_map<std::vector<uint64_t>, uint32_t, KeyHash> known;
  known.reserve(drafts.size() / 4);
  std::vector<uint64_t> key;
  for (std::size_t node = drafts.size(); node-- > 0;) {
    const Draft& d = drafts[node];
    const auto count = static_cast<uint32_t>(std::popcount(d.childMask));
    key.assign(1, d.childMask | (d.endsWord ? uint64_t{1} << 63 : 0));  // letter 63 is never one
    for (uint32_t child = 0; child < count; ++child) key.push_back(stateOf[d.firstChild + child]);
    const auto [entry, fresh] = known.try_emplace(key, static_cast<uint32_t>(states.size()));
    if (fresh) {
      State state;
      state.childMask = d.childMask;
      state.endsWord = d.endsWord;
      state.words = d.endsWord ? 1 : 0;
      for (uint32_t child = 0; child < count; ++child) {
        state.children.push_back(stateOf[d.firstChild + child]);
        state.words += states[state.children.back()].words;
      }
      states.push_back(std::move(state));
    }
    stateOf[node] = entry->second;
  }
  rootState = stateOf[0];
  return states;
}

// Where each state's block of children goes: the upper levels breadth first (every board
// passes through them), then each deeper part depth first, so that one descent stays within
// a few cache lines. Record 0 is the root's; returns the number of records.
uint32_t placement(const std::vector<State>& states, uint32_t root, std::vector<uint32_t>& block) {
  constexpr uint32_t kBreadthLevels = 3;
  constexpr uint32_t kUnplaced = ~0u;
  block.assign(states.size(), kUnplaced);
  uint32_t next = 1;
  const auto place = [&](uint32_t state) {
    if (block[state] != kUnplaced) return false;
    block[state] = next;
    next += static_cast<uint32_t>(states[state].children.size());
    return true;
  };
  std::vector<bool> queued(states.size(), false);
  std::deque<std::pair<uint32_t, uint32_t>> queue{{root, 0}};  // state, depth
  queued[root] = true;
  std::vector<uint32_t> deeper;
  while (!queue.empty()) {
    const auto [state, depth] = queue.front();
    queue.pop_front();
    if (depth >= kBreadthLevels) {
      deeper.push_back(state);
      continue;
    }
    place(state);
    for (const uint32_t child : states[state].children) {
      if (!queued[child]) {
        queued[child] = true;
        queue.emplace_back(child, depth + 1);
      }
    }
  }
  std::vector<uint32_t> stack;
  for (const uint32_t top : deeper) {
    stack.push_back(top);
    while (!stack.empty()) {
      const uint32_t state = stack.back();
      stack.pop_back();
      if (!place(state)) continue;
      const auto& children = states[state].children;
      for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (block[*child] == kUnplaced) stack.push_back(*child);
      }
    }
  }
  return next;
}

template <typename Mask>
void lay(const std::vector<State>& states, uint32_t root, const std::vector<uint32_t>& block,
         uint32_t records, std::vector<LetterTrie::Node<Mask>>& nodes) {
  using Node = LetterTrie::Node<Mask>;
  const auto record = [&](uint32_t state, uint32_t wordsBefore) {
    Node node;
    node.childMask = static_cast<Mask>(states[state].childMask);
    node.link = states[state].children.empty() ? 0 : block[state];
    if (states[state].endsWord) node.link |= Node::kWordFlag;
    node.wordsBefore = wordsBefore;
    return node;
  };
  nodes.resize(records);
  nodes[0] = record(root, 0);
  for (uint32_t state = 0; state < states.size(); ++state) {
    const auto& children = states[state].children;
    if (children.empty()) continue;
    uint32_t before = states[state].endsWord ? 1 : 0;
    for (std::size_t child = 0; child < children.size(); ++child) {
      nodes[block[state] + child] = record(children[child], before);
      before += states[children[child]].words;
    }
  }
}

}  // namespace

LetterTrie::LetterTrie(const Dictionary& dictionary) {
  std::vector<Draft> drafts(1);
  draft(drafts, 0, dictionary, 0, dictionary.size(), 0);
  uint32_t root = 0;
  const auto states = minimise(drafts, root);
  std::vector<Draft>().swap(drafts);
  std::vector<uint32_t> block;
  const uint32_t records = placement(states, root, block);
  nodeCount_ = records;
  stateCount_ = states.size();
  alphabetSize_ = dictionary.alphabet().size();
  wordCount_ = dictionary.size();
  if (dictionary.alphabet().size() <= 32) {
    lay(states, root, block, records, narrowNodes_);
  } else {
    lay(states, root, block, records, wideNodes_);
  }
}

int64_t LetterTrie::find(std::span<const uint8_t> letters) const {
  const auto walk = [&](const auto& nodes) -> int64_t {
    if (nodes.empty()) return -1;
    auto node = nodes[0];
    int64_t id = 0;
    for (const uint8_t letter : letters) {
      const auto mask = static_cast<uint64_t>(node.childMask);
      if (letter >= 63 || (mask >> letter & 1) == 0) return -1;
      node = nodes[node.firstChild() +
                   static_cast<uint32_t>(std::popcount(mask & ((uint64_t{1} << letter) - 1)))];
      id += node.wordsBefore;
    }
    return node.endsWord() ? id : -1;
  };
  return narrow() ? walk(narrowNodes_) : walk(wideNodes_);
}

}  // namespace server
