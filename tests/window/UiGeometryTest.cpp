// The shapes widgets cover on screen: the visible part of filled images by method, origin and amount,
// the crosshair's arms around an open centre, the touch controls' discs, and sliced pictures' nine parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/window/UiGeometry.h"

using namespace app;
using engine::Rect;
using engine::Vector2;

namespace {

// Checks the triangles that widgets are drawn with by measuring them, so the area and bounds
// checks hold however a shape is split. Area, Bounds and Covers read a flat list with three points
// to a triangle, as returned by ImageTriangles and DiscTriangles. SlicedTriangles adds picture
// coordinates, which UvAt looks up at a screen point. Area sums absolute values, so winding does
// not matter, while overlapping triangles count twice and make the sum too large.
float Area(const std::vector<Vector2>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

// An empty list leaves lo at 1e9 and hi at -1e9 and so gives a negative size; pass at least one
// point.
Rect Bounds(const std::vector<Vector2>& t) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (Vector2 p : t) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A point is inside when it lies on the same side of all three edges. Both signs are accepted, so
// either winding works, and a point exactly on an edge counts as covered.
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

UiItem Simple() {
  UiItem i;
  i.rect = {100, 50, 200, 40};
  return i;
}

// Shares its rectangle with Simple, so a full fill is 200 * 40 = 8000 and the table's areas are
// fractions of that.
UiItem Filled(engine::FillMethod method, int origin, float amount) {
  UiItem i;
  i.rect = {100, 50, 200, 40};
  i.imageType = engine::ImageType::Filled;
  i.fillMethod = method;
  i.fillOrigin = origin;
  i.fillAmount = amount;
  return i;
}

struct FillCase {
  const char* name;
  UiItem item;
  float area;
  Rect bounds;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillShapes : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShapes, CoverTheFilledPart) {
  std::vector<Vector2> t = ImageTriangles(GetParam().item);
  // The added 0.01 leaves some tolerance for the empty fill, where 1% of the area is 0.
  EXPECT_NEAR(Area(t), GetParam().area, GetParam().area * 0.01f + 0.01f);
  if (GetParam().area > 0) {
    Rect b = Bounds(t);
    EXPECT_NEAR(b.x, GetParam().bounds.x, 0.01);
    EXPECT_NEAR(b.y, GetParam().bounds.y, 0.01);
    EXPECT_NEAR(b.width, GetParam().bounds.width, 0.01);
    EXPECT_NEAR(b.height, GetParam().bounds.height, 0.01);
  }
}

// Origin 0 is the left or the bottom, origin 1 the right or the top: a quarter from the right is
// 200 * 0.25 = 50 wide and starts at 300 - 50 = 250. The radial fill from origin 0 covers the left
// half first.
INSTANTIATE_TEST_SUITE_P(
    Table, FillShapes,
    ::testing::Values(
        FillCase{"simple_image_is_its_rectangle", Simple(), 8000, {100, 50, 200, 40}},
        FillCase{"half_a_bar_from_the_left", Filled(engine::FillMethod::Horizontal, 0, 0.5f), 4000, {100, 50, 100, 40}},
        FillCase{"a_quarter_from_the_right", Filled(engine::FillMethod::Horizontal, 1, 0.25f), 2000, {250, 50, 50, 40}},
        FillCase{"vertical_from_the_bottom", Filled(engine::FillMethod::Vertical, 0, 0.5f), 4000, {100, 50, 200, 20}},
        FillCase{"vertical_from_the_top", Filled(engine::FillMethod::Vertical, 1, 0.5f), 4000, {100, 70, 200, 20}},
        FillCase{"full_radial", Filled(engine::FillMethod::Radial360, 0, 1), 8000, {100, 50, 200, 40}},
        FillCase{"half_radial", Filled(engine::FillMethod::Radial360, 0, 0.5f), 4000, {100, 50, 100, 40}},
        FillCase{"empty_fill", Filled(engine::FillMethod::Horizontal, 0, 0), 0, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(UiGeometry, TheCrosshairHasFourArmsAroundAnOpenCentre) {
  UiItem cross;
  // Nothing but the sprite's name sets this item apart from a plain rectangle, so the name selects
  // the arms.
  cross.sprite = "Crosshair";
  cross.rect = {0, 0, 64, 64};
  std::vector<Vector2> t = ImageTriangles(cross);
  EXPECT_EQ(t.size(), 4u * 6u);
  EXPECT_FALSE(Covers(t, {32, 32})) << "the aim point itself stays visible";
  for (Vector2 arm : {Vector2(4, 32), Vector2(60, 32), Vector2(32, 4), Vector2(32, 60)}) EXPECT_TRUE(Covers(t, arm));
  EXPECT_FALSE(Covers(t, {8, 8})) << "nothing in the corners";
}

TEST(UiGeometry, DiscsAreRound) {
  std::vector<Vector2> t = DiscTriangles({10, 10}, 5, 64);
  // A 64-sided polygon inscribed in a circle of radius 5 covers about 78.41 against the circle's
  // 78.54, so 0.2 allows for the flat sides.
  EXPECT_NEAR(Area(t), std::numbers::pi_v<float> * 25, 0.2);
  UiItem disc;
  disc.sprite = "Disc";
  disc.rect = {0, 0, 10, 10};
  // About 6.4 from the centre: past the radius of 5, yet inside the rectangle.
  EXPECT_FALSE(Covers(ImageTriangles(disc), {0.5f, 0.5f}));
  EXPECT_TRUE(Covers(ImageTriangles(disc), {5, 5}));
}

// A sliced picture: the picture coordinates found at screen points, and where its columns and rows split.
struct SliceCase {
  const char* name;
  Rect rect;
  // In the order left, bottom, right, top: {4, 2, 12, 6} at scale 2 gives side columns 8 and 24
  // wide, and outer rows 4 and 12 high.
  SpriteBorder border;  // picture pixels
  float scale;          // screen pixels per picture pixel
  std::vector<float> xs, ys;  // the quads' column and row edges on screen
  // One quad per column and row between those edges: 4 and 4 edges give 3 * 3 = 9. Parts without
  // width or height are not emitted.
  int quads;
};
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class SlicedShapes : public ::testing::TestWithParam<SliceCase> {};

// The picture coordinate at a screen point, interpolated inside the quad that covers it.
bool UvAt(const TexturedTriangles& t, Vector2 p, Vector2& uv) {
  // Relies on six points per quad, the first at its lowest corner and the third at the opposite
  // one. A point on a shared edge goes to the earlier quad, so callers step slightly inside the
  // part they mean.
  for (size_t i = 0; i + 5 < t.positions.size(); i += 6) {
    Vector2 lo = t.positions[i], hi = t.positions[i + 2];
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
    Vector2 f = (p - lo) / (hi - lo);
    uv = t.uvs[i] + f * (t.uvs[i + 2] - t.uvs[i]);
    return true;
  }
  return false;
}

TEST_P(SlicedShapes, KeepCornersStretchEdgesAndCentre) {
  const SliceCase& c = GetParam();
  const Vector2 picture{64, 32};
  TexturedTriangles t = SlicedTriangles(c.rect, c.border, picture, c.scale);
  ASSERT_EQ(t.positions.size(), t.uvs.size());
  EXPECT_EQ(t.positions.size(), size_t(c.quads) * 6);
  EXPECT_NEAR(Area(t.positions), c.rect.width * c.rect.height, 0.01f) << "the quads cover the rectangle once";
  std::vector<float> xs, ys;
  for (Vector2 p : t.positions) xs.push_back(p.x), ys.push_back(p.y);
  for (auto* v : {&xs, &ys}) {
    // unique drops only neighbouring repeats, so the edges must be sorted first.
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), v->end());
  }
  ASSERT_EQ(xs.size(), c.xs.size());
  ASSERT_EQ(ys.size(), c.ys.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << "column edge " << i;
  for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-3f) << "row edge " << i;
  // The rectangle's corners show the picture's corners, and each inner edge the border's line.
  Vector2 uv;
  ASSERT_TRUE(UvAt(t, c.rect.min(), uv));
  EXPECT_NEAR(uv.x, 0, 1e-4f);
  EXPECT_NEAR(uv.y, 0, 1e-4f);
  ASSERT_TRUE(UvAt(t, c.rect.max(), uv));
  EXPECT_NEAR(uv.x, 1, 1e-4f);
  EXPECT_NEAR(uv.y, 1, 1e-4f);
  // Without a left border, xs[1] would be the start of the right one. With 8 of 64 picture pixels
  // the border ends at 0.125, even when it is shrunk on screen.
  if (xs.size() > 2 && c.border.left > 0) {
    // Just inside the column: a shrunk centre leaves two parts meeting at one line.
    ASSERT_TRUE(UvAt(t, {xs[1] - 1e-3f, c.rect.y}, uv));
    EXPECT_NEAR(uv.x, c.border.left / picture.x, 1e-3f) << "the left border ends where its pixels do";
  }
  // Rows count upwards, so the top border begins at the second-highest edge: 8 of 32 pixels gives
  // 1 - 0.25 = 0.75.
  if (ys.size() > 2 && c.border.top > 0) {
    ASSERT_TRUE(UvAt(t, {c.rect.x, ys[ys.size() - 2] + 1e-3f}, uv));
    EXPECT_NEAR(uv.y, 1 - c.border.top / picture.y, 1e-3f) << "the top border starts where its pixels do";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlicedShapes,
    ::testing::Values(
        // 8-pixel borders at 1.5 screen pixels each: 12-pixel corners in a 200 by 60 rectangle.
        SliceCase{"normal", {100, 50, 200, 60}, {8, 8, 8, 8}, 1.5f, {100, 112, 288, 300}, {50, 62, 98, 110}, 9},
        // 20 wide: the 24-pixel pair of side borders shrinks to 10 each; 10 tall: the rows to 5 each.
        SliceCase{"smaller_than_its_borders", {0, 0, 20, 10}, {8, 8, 8, 8}, 1.5f, {0, 10, 20}, {0, 5, 10}, 4},
        SliceCase{"zero_border", {10, 10, 50, 40}, {0, 0, 0, 0}, 2, {10, 60}, {10, 50}, 1},
        SliceCase{"left_border_only", {0, 0, 100, 40}, {10, 0, 0, 0}, 1, {0, 10, 100}, {0, 40}, 2},
        SliceCase{"uneven_borders", {0, 0, 100, 40}, {4, 2, 12, 6}, 2, {0, 8, 76, 100}, {0, 4, 28, 40}, 9}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Either zero alone is enough: a rectangle 0 wide has no area, and a picture 0 wide has no width
// to divide a border by.
TEST(UiGeometry, ASlicedPictureOfNoSizeOrNoRectangleDrawsNothing) {
  EXPECT_TRUE(SlicedTriangles({0, 0, 0, 10}, {1, 1, 1, 1}, {16, 16}, 1).positions.empty());
  EXPECT_TRUE(SlicedTriangles({0, 0, 10, 10}, {1, 1, 1, 1}, {0, 16}, 1).positions.empty());
}

}  // namespace
