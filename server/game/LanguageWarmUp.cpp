#include "server/game/LanguageWarmUp.h"

#include <malloc.h>

namespace server {

namespace {

// Under AddressSanitizer glibc's allocator is never set up, and trimming it crashes.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlibcAllocator = false;
#else
constexpr bool kGlibcAllocator = true;
#endif
#else
constexpr bool kGlibcAllocator = true;
#endif

}  // namespace

LanguageWarmUp::LanguageWarmUp(BoardBook& boards, std::vector<std::string> languages, int64_t window,
                               int threads)
    : boards_(boards), languages_(std::move(languages)), window_(window) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

LanguageWarmUp::~LanguageWarmUp() {
  stopping_ = true;
  for (auto& thread : threads_) thread.join();
}

void LanguageWarmUp::run() {
  while (!stopping_) {
    size_t index = next_.fetch_add(1);
    if (index >= languages_.size()) return;
    boards_.boardFor(languages_[index], window_);
    // Reading a dictionary allocates far more than the dictionary keeps; without this the
    // allocator holds on to the difference for every language.
    if (kGlibcAllocator) malloc_trim(0);
    done_.fetch_add(1);
  }
}

}  // namespace server
