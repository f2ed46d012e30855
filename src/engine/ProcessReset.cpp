#include "engine/ProcessReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void registerResetHook(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void resetProcessState() {
  // A hook may register another while running (an instance recreated during reset);
  // run only the ones present now.
  const auto count = hooks().size();
  for (auto i = count; i-- > 0;) {
    auto hook = hooks()[i];
    hook();
  }
}

}  // namespace engine
