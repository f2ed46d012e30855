/*
 * Sets percentages on a loader wrapped around a hand-built bar and reads the fill's size back,
 * lengthwise and upright, then offers nodes it must refuse.
 */
#include "ui/QenUISimpleLoader.h"

#include <gtest/gtest.h>

#include "engine/Node.h"

namespace {

struct Bar {
  engine::RefPtr<engine::Node> node = engine::Node::create();
  engine::RefPtr<engine::Node> fill = engine::Node::create();
  Bar() {
    node->setContentSize({400, 40});
    fill->setContentSize({20, 30});
    node->addChild(fill.get(), 0, QenUISimpleLoader::kFillTag);
  }
};

TEST(QenUISimpleLoaderTest, FillsByPercentNeverBelowItsDrawnLength) {
  Bar bar;
  auto horizontal = QenUISimpleLoader::createWithNode(bar.node.get(), true);
  ASSERT_TRUE(horizontal);
  struct Case {
    float percent;
    engine::Size fill;
  };
  // Each call sets the percentage afresh: 100 and then 50 gives 200 of 400. 2 percent would be 8,
  // so the fill keeps its first 20.
  for (const Case& c : {Case{0, {20, 30}}, Case{100, {400, 30}}, Case{50, {200, 30}}, Case{2, {20, 30}}}) {
    horizontal->addPercent(c.percent);
    EXPECT_EQ(bar.fill->getContentSize(), c.fill) << c.percent;
  }
  Bar upright;
  auto vertical = QenUISimpleLoader::createWithNode(upright.node.get(), false);
  vertical->addPercent(100);
  EXPECT_EQ(upright.fill->getContentSize(), engine::Size(20, 40));
  vertical->addPercent(0);
  EXPECT_EQ(upright.fill->getContentSize(), engine::Size(20, 30));
  // A node without a child tagged kFillTag yields no loader.
  EXPECT_FALSE(QenUISimpleLoader::createWithNode(engine::Node::create().get(), true));
  EXPECT_FALSE(QenUISimpleLoader::createWithNode(nullptr, true));
}

}  // namespace
