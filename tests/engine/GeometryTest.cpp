/*
 * Pins down the conventions of the engine's transforms and rectangles: composition order,
 * clockwise turns and inclusive edges.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

TEST(Geometry, TransformsComposeRightToLeftAndInvert) {
  // The right-hand factor applies first: (0, 0) moves to (1, 1) and then scales to (2, 3).
  const AffineTransform moveThenScale = AffineTransform::scaling(2, 3) * AffineTransform::translation(1, 1);
  EXPECT_EQ(moveThenScale.apply({0, 0}), (Vec2{2, 3}));
  const AffineTransform turned = AffineTransform::translation(10, 0) *
                                 AffineTransform::rotationClockwise(90) * AffineTransform::scaling(2, 1);
  const Vec2 mapped = turned.apply({1, 2});  // (2,2) → clockwise (2,-2) → (12,-2)
  EXPECT_NEAR(mapped.x, 12, 1e-5);
  EXPECT_NEAR(mapped.y, -2, 1e-5);
  const Vec2 back = turned.inverse().apply(mapped);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 2, 1e-5);
  const AffineTransform product = turned * turned.inverse();
  EXPECT_NEAR(product.a, 1, 1e-5);
  EXPECT_NEAR(product.b, 0, 1e-5);
  EXPECT_NEAR(product.tx, 0, 1e-5);
}

TEST(Geometry, RectanglesContainTheirEdgesAndIntersect) {
  const Rect rect(10, 20, 30, 40);
  EXPECT_TRUE(rect.containsPoint({10, 20}));
  // The far corner, 10 + 30 and 20 + 40, still counts as inside.
  EXPECT_TRUE(rect.containsPoint({40, 60}));
  EXPECT_FALSE(rect.containsPoint({40.01f, 60}));
  EXPECT_FALSE(rect.containsPoint({9.99f, 30}));
  EXPECT_TRUE(rect.intersectsRect({39, 59, 5, 5}));
  EXPECT_FALSE(rect.intersectsRect({41, 20, 5, 5}));
  EXPECT_FLOAT_EQ(rect.getMidX(), 25);
  EXPECT_FLOAT_EQ(rect.getMaxY(), 60);
}

TEST(Geometry, BoundsOfATurnedRectangle) {
  // The corners land near (0, 0), (7.07, -7.07), (7.07, 7.07) and (14.14, 0). The box is therefore
  // about 14.14 on each side and centred on y = 0.
  const Rect bounds = AffineTransform::rotationClockwise(45).applyToRect({0, 0, 10, 10});
  EXPECT_NEAR(bounds.size.width, 10 * std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(bounds.size.height, 10 * std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(bounds.getMinX(), 0, 1e-4);
  EXPECT_NEAR(bounds.getMidY(), 0, 1e-4);
}

}  // namespace
