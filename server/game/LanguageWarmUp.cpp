#include "server/game/LanguageWarmUp.h"

#include "server/core/Allocator.h"

namespace server {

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
    trimFreedMemory();
    done_.fetch_add(1);
  }
}

}  // namespace server
