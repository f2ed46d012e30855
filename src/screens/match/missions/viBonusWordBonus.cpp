/*
 * Hands a designer node to a new wrapper without a layout contract; a null node gives null.
 */
#include "screens/match/missions/viBonusWordBonus.h"

#include "engine/Create.h"

engine::RefPtr<viBonusWordBonus> viBonusWordBonus::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viBonusWordBonus> wrapper = engine::createRef<viBonusWordBonus>();
  wrapper->wrap(node, nullptr, "bonus word level " + node->getName());
  return wrapper;
}
