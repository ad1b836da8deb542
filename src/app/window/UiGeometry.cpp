/*
 * Builds the triangles for flat interface images: whole and partly filled rectangles, crosshairs,
 * discs and nine-slice pictures. ImageTriangles chooses the shape from the item's sprite name
 * first and its fill settings second, and gives positions alone. SlicedTriangles gives positions
 * with matching uvs. Coordinates have y pointing up, so a rectangle's min is its lower left corner
 * and growing angles turn counter-clockwise.
 */
#include "app/window/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

using engine::Rect;
using engine::Vector2;

namespace {
void AddRect(std::vector<Vector2>& out, const Rect& r) {
  // Empty rectangles add nothing, so callers need no check of their own for a fill of 0.
  if (r.width <= 0 || r.height <= 0) return;
  Vector2 a = r.min(), c = r.max(), b{c.x, a.y}, d{a.x, c.y};
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Arms from the centre outwards with a gap in the middle, so the aim point itself stays visible.
void Crosshair(std::vector<Vector2>& out, const Rect& r) {
  Vector2 c = r.center();
  // In a 40 by 40 rectangle half is 20, the gap 5 and the arms 15 long and 2.4 thick; in small
  // ones the thickness stays at 2 so the arms remain visible.
  float half = std::min(r.width, r.height) * 0.5f, gap = half * 0.25f, thick = std::max(2.0f, half * 0.12f);
  AddRect(out, {c.x - half, c.y - thick * 0.5f, half - gap, thick});
  AddRect(out, {c.x + gap, c.y - thick * 0.5f, half - gap, thick});
  AddRect(out, {c.x - thick * 0.5f, c.y - half, thick, half - gap});
  AddRect(out, {c.x - thick * 0.5f, c.y + gap, thick, half - gap});
}

// A pie from the rectangle's centre: fill of a full turn starting at the origin edge
// (0 bottom, 1 right, 2 top, 3 left), clockwise or not; the rectangle clips it.
void Radial(std::vector<Vector2>& out, const Rect& r, float fill, int origin, bool clockwise, float turn) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Origin 0 starts at -90 degrees, straight down, and each further origin adds a quarter turn.
  // The sign of sweep then picks the direction, negative being clockwise.
  float start = -kPi / 2 + float(origin % 4) * (kPi / 2);
  float sweep = fill * turn * (clockwise ? -1.0f : 1.0f);
  // One step covers at most pi / 32, about 5.6 degrees: half of a quarter turn is pi / 4 and takes
  // 8 steps. Small sweeps still get 3.
  int steps = std::max(3, int(std::ceil(std::abs(sweep) / (kPi / 32))));
  Vector2 c = r.center();
  float reach = std::hypot(r.width, r.height);
  auto clip = [&](float a) {
    Vector2 d{std::cos(a), std::sin(a)};
    // Scale the ray to where it leaves the rectangle.
    float tx = std::abs(d.x) > 1e-6f ? (r.width * 0.5f) / std::abs(d.x) : reach;
    // The ray ends at whichever side it meets first. For a ray almost parallel to an axis, reach
    // stands in for the division by nearly zero; it exceeds both half sides, so the other distance
    // wins.
    float ty = std::abs(d.y) > 1e-6f ? (r.height * 0.5f) / std::abs(d.y) : reach;
    return c + d * std::min(tx, ty);
  };
  for (int i = 0; i < steps; ++i) {
    float a0 = start + sweep * float(i) / float(steps), a1 = start + sweep * float(i + 1) / float(steps);
    out.insert(out.end(), {c, clip(a0), clip(a1)});
  }
}
}  // namespace

std::vector<Vector2> ImageTriangles(const UiItem& item) {
  std::vector<Vector2> out;
  Rect r = item.rect;
  // The two named shapes come before the fill test, so fill settings have no effect on them.
  if (item.sprite == "Crosshair") {
    Crosshair(out, r);
    return out;
  }
  if (item.sprite == "Disc") return DiscTriangles(r.center(), std::min(r.width, r.height) * 0.5f);
  if (item.imageType != engine::ImageType::Filled || item.fillAmount >= 1) {
    AddRect(out, r);
    return out;
  }
  float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (item.fillMethod) {
    case engine::FillMethod::Horizontal:
      // Origin 1 fills from the right: with a width of 200 and f = 0.25 the part starts 150 in and
      // is 50 wide. The vertical case does the same from the top.
      AddRect(out, item.fillOrigin == 1 ? Rect{r.x + r.width * (1 - f), r.y, r.width * f, r.height}
                                        : Rect{r.x, r.y, r.width * f, r.height});
      break;
    case engine::FillMethod::Vertical:
      AddRect(out, item.fillOrigin == 1 ? Rect{r.x, r.y + r.height * (1 - f), r.width, r.height * f}
                                        : Rect{r.x, r.y, r.width, r.height * f});
      break;
    case engine::FillMethod::Radial90: Radial(out, r, f, item.fillOrigin, item.fillClockwise, kPi / 2); break;
    case engine::FillMethod::Radial180: Radial(out, r, f, item.fillOrigin, item.fillClockwise, kPi); break;
    case engine::FillMethod::Radial360: Radial(out, r, f, item.fillOrigin, item.fillClockwise, 2 * kPi); break;
  }
  return out;
}

// Cuts the rectangle into a 3 by 3 grid whose corners keep their scaled size while the edges and
// the middle stretch. The borders should fit the picture, as SpriteBorders::FindFitting checks, or
// the uv columns or rows would cross.
TexturedTriangles SlicedTriangles(const Rect& rect, const SpriteBorder& border, Vector2 pictureSize,
                                  float pixelsPerPicturePixel) {
  TexturedTriangles out;
  if (rect.width <= 0 || rect.height <= 0 || pictureSize.x <= 0 || pictureSize.y <= 0) return out;
  float s = std::max(0.0f, pixelsPerPicturePixel);
  float l = border.left * s, r = border.right * s, b = border.bottom * s, t = border.top * s;
  // Borders wider than the rectangle share it in proportion, as the corners would otherwise overlap.
  if (l + r > rect.width) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5; the middle column is
    // then empty and is skipped below.
    float k = rect.width / (l + r);
    l *= k, r *= k;
  }
  if (b + t > rect.height) {
    float k = rect.height / (b + t);
    b *= k, t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
  // The uvs use the unscaled borders, so a corner shows the same part of the picture at any scale:
  // a left border of 8 in a picture 32 wide ends at u = 0.25. v is 0 at the bottom.
  const float us[4] = {0, border.left / pictureSize.x, 1 - border.right / pictureSize.x, 1};
  const float vs[4] = {0, border.bottom / pictureSize.y, 1 - border.top / pictureSize.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;  // a side without border
      Vector2 p0{xs[i], ys[j]}, p1{xs[i + 1], ys[j]}, p2{xs[i + 1], ys[j + 1]}, p3{xs[i], ys[j + 1]};
      Vector2 t0{us[i], vs[j]}, t1{us[i + 1], vs[j]}, t2{us[i + 1], vs[j + 1]}, t3{us[i], vs[j + 1]};
      out.positions.insert(out.positions.end(), {p0, p1, p2, p0, p2, p3});
      // Same corner order as the positions, so uvs[i] belongs to positions[i].
      out.uvs.insert(out.uvs.end(), {t0, t1, t2, t0, t2, t3});
    }
  return out;
}

// A fan of separate triangles around the centre; fewer than 3 segments would enclose no area, so 3
// is the least.
std::vector<Vector2> DiscTriangles(Vector2 centre, float radius, int segments) {
  std::vector<Vector2> out;
  segments = std::max(3, segments);
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
    out.insert(out.end(), {centre, centre + radius * Vector2(std::cos(a0), std::sin(a0)),
                           centre + radius * Vector2(std::cos(a1), std::sin(a1))});
  }
  return out;
}

}  // namespace app
