/*
 * Shows a level by running the timeline of that name; the three factories differ only in the class
 * they make and the description handed to wrap.
 */
#include "screens/menus/profile/viLoaders.h"

bool viLoaderCount::ShowLevel(const std::string& level) {
  // Checked first, so an unknown level leaves the running timeline alone.
  if (!hasAnimation(level)) return false;
  stopAllActions();
  return runAnimation(level);
}

engine::RefPtr<viLoaderTimecount> viLoaderTimecount::createWithNode(engine::Node* node) {
  return make<viLoaderTimecount>(node, "extra time level");
}

engine::RefPtr<viLoaderBonuscount> viLoaderBonuscount::createWithNode(engine::Node* node) {
  return make<viLoaderBonuscount>(node, "experience bonus level");
}

engine::RefPtr<viLoaderPro> viLoaderPro::createWithNode(engine::Node* node) {
  return make<viLoaderPro>(node, "pro state");
}
