#pragma once
// An axis-aligned rectangle: x, y of its lower-left corner and its width and height.
// Data: [x, y, width, height].
#include "core/Math.h"
#include "scene/FieldCodec.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True for a point inside or on the edge.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

template <>
struct FieldCodec<Rect> {
  static void Read(const Json& j, Rect& out, LoadContext& ctx) {
    float v[4];
    if (ReadNumbers(j, v, 4, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
  }
};

}  // namespace engine
