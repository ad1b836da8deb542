// The shapes widgets cover on screen: the visible part of filled images by method, origin and amount,
// the crosshair's arms around an open centre, and the touch controls' discs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/window/UiGeometry.h"

using namespace app;
using engine::Rect;
using engine::Vector2;

namespace {

float Area(const std::vector<Vector2>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

Rect Bounds(const std::vector<Vector2>& t) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (Vector2 p : t) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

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
  EXPECT_NEAR(Area(t), GetParam().area, GetParam().area * 0.01f + 0.01f);
  if (GetParam().area > 0) {
    Rect b = Bounds(t);
    EXPECT_NEAR(b.x, GetParam().bounds.x, 0.01);
    EXPECT_NEAR(b.y, GetParam().bounds.y, 0.01);
    EXPECT_NEAR(b.width, GetParam().bounds.width, 0.01);
    EXPECT_NEAR(b.height, GetParam().bounds.height, 0.01);
  }
}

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiGeometry, TheCrosshairHasFourArmsAroundAnOpenCentre) {
  UiItem cross;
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
  EXPECT_NEAR(Area(t), std::numbers::pi_v<float> * 25, 0.2);
  UiItem disc;
  disc.sprite = "Disc";
  disc.rect = {0, 0, 10, 10};
  EXPECT_FALSE(Covers(ImageTriangles(disc), {0.5f, 0.5f}));
  EXPECT_TRUE(Covers(ImageTriangles(disc), {5, 5}));
}

}  // namespace
