/*
 * Checks that H::AssignZOrder() numbers a node's children 0, 1, 2 and so on in their present
 * order, and that H::ResetLocalZOrder() sets them to -1, neither moving a child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/HChildOrder.h"
#include "engine/Node.h"

namespace {

// A parent whose children were added with scattered z-orders: child list order is
// b(-3), d(-3), a(2), c(7).
struct Tree {
  Tree() {
    parent->addChild(a.get(), 2);
    parent->addChild(b.get(), -3);
    parent->addChild(c.get(), 7);
    parent->addChild(d.get(), -3);
  }
  // Returns a copy, so a list taken before the call stays as it was for the comparison.
  std::vector<engine::Node*> children() const { return parent->getChildren(); }
  std::vector<int> zOrders() const {
    std::vector<int> result;
    for (engine::Node* child : parent->getChildren()) result.push_back(child->getLocalZOrder());
    return result;
  }
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  engine::RefPtr<engine::Node> a = engine::Node::create(), b = engine::Node::create(),
                               c = engine::Node::create(), d = engine::Node::create();
};

TEST(ChildOrderTest, AssignGivesEachChildItsPlace) {
  Tree tree;
  const auto before = tree.children();
  // Pins the starting point: b and d tie at -3 and stand in the order they were added.
  ASSERT_EQ(before, (std::vector<engine::Node*>{tree.b.get(), tree.d.get(), tree.a.get(), tree.c.get()}));
  H::AssignZOrder(tree.parent.get());
  EXPECT_EQ(tree.children(), before);
  EXPECT_EQ(tree.zOrders(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ChildOrderTest, ResetPutsEveryChildAtMinusOneInTheSameOrder) {
  Tree tree;
  const auto before = tree.children();
  H::ResetLocalZOrder(tree.parent.get());
  EXPECT_EQ(tree.children(), before);
  EXPECT_EQ(tree.zOrders(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(ChildOrderTest, OnlyDirectChildrenChange) {
  Tree tree;
  auto grandchild = engine::Node::create();
  tree.a->addChild(grandchild.get(), 5);
  H::AssignZOrder(tree.parent.get());
  H::ResetLocalZOrder(tree.parent.get());
  // 5 differs from the 0 and the -1 the two calls would have given it.
  EXPECT_EQ(grandchild->getLocalZOrder(), 5);
}

TEST(ChildOrderTest, EmptyAndMissingNodesAreLeftAlone) {
  auto lone = engine::Node::create();
  H::AssignZOrder(lone.get());
  H::ResetLocalZOrder(lone.get());
  H::AssignZOrder(nullptr);
  H::ResetLocalZOrder(nullptr);
  EXPECT_EQ(lone->getChildrenCount(), 0u);
  // The node passed in keeps its own z-order; the calls are about its children.
  EXPECT_EQ(lone->getLocalZOrder(), 0);
}

}  // namespace
