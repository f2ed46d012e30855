/*
 * Runs the board search under a build tag private to this translation unit, once per call, for
 * either trie record width, and returns the found count.
 */
#include "server/board/BoardSearch.h"

namespace server::board_search {

namespace {
struct PortableBuild {};

template <typename Node>
uint32_t run(const SearchData<Node>& data) {
  Search<Node, PortableBuild> search(data);
  search.run();
  return search.foundCount;
}
}  // namespace

uint32_t runPortable(const SearchData<LetterTrie::NarrowNode>& data) { return run(data); }
uint32_t runPortable(const SearchData<LetterTrie::WideNode>& data) { return run(data); }

}  // namespace server::board_search
