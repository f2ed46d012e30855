// The search built for CPUs with the population-count instruction (x86-64 since 2008);
// elsewhere the compiler's own choice is kept. Every header but the search's own comes
// first, so that no function shared with other files is built for that instruction.
#include <array>
#include <cstdint>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "server/board/LetterTrie.h"

#if defined(__x86_64__) && defined(__clang__)
#define TAVLO_X86_POPCOUNT 1
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
#elif defined(__x86_64__) && defined(__GNUC__)
#define TAVLO_X86_POPCOUNT 1
#pragma GCC push_options
#pragma GCC target("popcnt")
#endif

#include "server/board/BoardSearch.h"

namespace server::board_search {

namespace {
struct PopcountBuild {};

template <typename Node>
uint32_t run(const SearchData<Node>& data) {
  Search<Node, PopcountBuild> search(data);
  search.run();
  return search.foundCount;
}
}  // namespace

uint32_t runWithPopcount(const SearchData<LetterTrie::NarrowNode>& data) { return run(data); }
uint32_t runWithPopcount(const SearchData<LetterTrie::WideNode>& data) { return run(data); }

#if defined(TAVLO_X86_POPCOUNT) && defined(__clang__)
#pragma clang attribute pop
#elif defined(TAVLO_X86_POPCOUNT)
#pragma GCC pop_options
#endif

#ifdef TAVLO_X86_POPCOUNT
bool popcountAvailable() { return __builtin_cpu_supports("popcnt"); }
#else
bool popcountAvailable() { return false; }
#endif

}  // namespace server::board_search
