// Rectangles and polygons.
#include <gtest/gtest.h>

#include "framework/WIBPoly.h"
#include "framework/WIBRect.h"

namespace {

bool Same(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(RectTest, SectAndUnion) {
  struct Case {
    WIBRect a, b, sect, united;
  };
  const Case cases[] = {
      // Disjoint: the overlap is inverted, callers test width and height.
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {20, 20, 10, 10}, {0, 0, 30, 30}},
      {{0, 0, 10, 10}, {5, -5, 15, 5}, {5, 0, 10, 5}, {0, -5, 15, 10}},
      // A zero rectangle takes part in a union like any other.
      {{10, 10, 20, 20}, {0, 0, 0, 0}, {10, 10, 0, 0}, {0, 0, 20, 20}},
  };
  for (const Case& c : cases) {
    WIBRect sect = c.a;
    sect.Sect(c.b);
    EXPECT_TRUE(Same(sect, c.sect)) << sect.top << ' ' << sect.left << ' ' << sect.bottom << ' ' << sect.right;
    WIBRect united = c.a;
    united.Union(c.b);
    EXPECT_TRUE(Same(united, c.united)) << united.top << ' ' << united.left << ' ' << united.bottom << ' ' << united.right;
  }
  const WIBRect r{10, 20, 110, 220};
  EXPECT_EQ(r.Width(), 200);
  EXPECT_EQ(r.Height(), 100);
}

TEST(PolyTest, GrowsByAHundredAndKeepsPointsInOrder) {
  WIBPoly poly;
  EXPECT_EQ(poly.capacity, 20);
  EXPECT_EQ(poly.count, 0);
  for (int16_t i = 0; i < 21; ++i) poly.AddPoint(static_cast<int16_t>(10 + i), static_cast<int16_t>(-i));
  EXPECT_EQ(poly.capacity, 120);
  ASSERT_EQ(poly.count, 21);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(poly.points[i].x, 10 + i);
    EXPECT_EQ(poly.points[i].y, -i);
  }
  // The bounds started at zero, so they hold the origin too.
  EXPECT_TRUE(Same(poly.bounds, WIBRect{-20, 0, 0, 30}));
}

}  // namespace
