// Rectangles and boxes: which edges belong to them, overlap and growth.
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

// Fixes which edges count as inside. A rectangle owns its minimum edges but not its maximum ones,
// so rectangles laid side by side do not share points, whereas a box owns its faces and touching
// boxes intersect.
TEST(Rect, ContainsMinimumEdgesOnly) {
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.Center(), Vector2(25, 40));
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(r.Contains({40, 30}));
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
  // Negative sizes describe the same area from the opposite corner, x from 10 to 40 and y from 20
  // to 60.
  const Rect flipped{40, 60, -30, -40};
  EXPECT_EQ(flipped.XMin(), 10.0f);
  EXPECT_TRUE(flipped.Contains({10, 20}));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Rect, OverlapsOnlyWithArea) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
  EXPECT_FALSE(r.Overlaps({20, 20, 5, 5}));
}

TEST(Bounds, ContainsFacesAndGrows) {
  // The second argument is the full size, while extents hold half of it.
  Bounds b{{0, 0, 0}, {2, 4, 6}};
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(Vector3{5, 0, 0});
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.Max(), Vector3(5, 2, 3));
  EXPECT_EQ(b.center, Vector3(2, 0, 0));
  // The amount is added to the full size, so a face moves by half: the largest x goes from 5 to 6.
  // The point at 10 is then 4 away, 16 squared.
  b.Expand(2.0f);
  EXPECT_EQ(b.Size(), Vector3(8, 6, 8));
  EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(6, 0, 0));
  EXPECT_FLOAT_EQ(b.SqrDistance({10, 0, 0}), 16.0f);
}

TEST(Bounds, TouchingBoxesIntersect) {
  const Bounds a{{0, 0, 0}, {2, 2, 2}};
  EXPECT_TRUE(a.Intersects({{2, 0, 0}, {2, 2, 2}}));
  // This box starts at 2.25 in x, past the other's face at 1.
  EXPECT_FALSE(a.Intersects({{2.5f, 0, 0}, {0.5f, 2, 2}}));
  Bounds c{{0, 0, 0}, {0, 0, 0}};
  c.Encapsulate(a);
  EXPECT_EQ(c, a);
}

}  // namespace
}  // namespace engine
