#pragma once

#include <malloc.h>

namespace server {

// Under the address sanitizer glibc's allocator is never set up, and trimming it crashes.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kGlibcAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kGlibcAllocator = false;
#else
inline constexpr bool kGlibcAllocator = true;
#endif
#else
inline constexpr bool kGlibcAllocator = true;
#endif

// Gives the memory the allocator holds free back to the system.
inline void trimFreedMemory() {
  if constexpr (kGlibcAllocator) malloc_trim(0);
}

}  // namespace server
