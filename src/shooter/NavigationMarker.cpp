/*
 * Places the checkpoint marker each frame, after deciding whether it shows at all. LateUpdate
 * projects the checkpoint into viewport units, clamps it inside the margins when in view or pushes
 * it out to an edge when not, then anchors the icon there. While hidden, the last place, direction
 * and distance are kept.
 */
#include "shooter/NavigationMarker.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "shooter/KitHooks.h"
#include "ui/Graphic.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace shooter {

using engine::Vector2;
using engine::Vector3;

void NavigationMarker::LateUpdate() {
  engine::Camera* camera = Camera ? Camera.get() : engine::Camera::Current(world());
  engine::GameObject* checkpoint = KitHooks::CurrentCheckpoint(world());
  visible_ = camera && camera->isActiveAndEnabled() && checkpoint && checkpoint->activeInHierarchy();
  if (engine::Graphic* icon = Icon.get()) icon->SetEnabled(visible_);
  if (!visible_) {
    onScreen_ = false;
    return;
  }
  Vector3 target = checkpoint->transform().position();
  Vector3 offset = target - camera->transform().position();
  distance_ = glm::length(offset);
  direction_ = distance_ > 1e-6f ? offset / distance_ : camera->transform().forward();

  float margin = std::clamp(EdgeMargin, 0.0f, 0.5f);
  float bottom = std::clamp(std::max(margin, BottomClearShare()), 0.0f, 0.5f);
  Vector3 p = camera->WorldToViewportPoint(target);
  onScreen_ = p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
  if (onScreen_) {
    viewport_ = {std::clamp(p.x, margin, 1 - margin), std::clamp(p.y, bottom, 1 - margin)};
  } else {
    // Pushed out from the centre along its screen direction to the inset edge. Behind the camera the
    // projection mirrors, so it is flipped back to the side the checkpoint is on.
    Vector2 d{p.x - 0.5f, p.y - 0.5f};
    if (p.z <= 0) d = -d;
    // A checkpoint straight behind gives no screen direction, so the marker goes to the bottom
    // edge.
    if (glm::length(d) < 1e-6f) d = {0, -1};
    const float reachY = d.y < 0 ? 0.5f - bottom : 0.5f - margin;
    // The edge reached first wins. With both margins 0.05 and d = (0.9, 0.3), x allows 0.45 / 0.9
    // = 0.5 and y 1.5, so the marker lands at (0.95, 0.65).
    float scale = std::min(std::abs(d.x) > 1e-6f ? (0.5f - margin) / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? reachY / std::abs(d.y) : 1e9f);
    viewport_ = Vector2(0.5f) + d * scale;
  }
  if (engine::Graphic* icon = Icon.get())
    if (engine::RectTransform* rect = icon->rectTransform()) {
      // Equal anchors with no offset pin the icon to a share of its parent's rectangle, whatever
      // its size.
      rect->anchorMin = rect->anchorMax = viewport_;
      rect->anchoredPosition = Vector2(0);
    }
}

// 90 units on a canvas 900 high give 0.1.
float NavigationMarker::BottomClearShare() const {
  engine::Graphic* icon = Icon.get();
  engine::RectTransform* rect = icon ? icon->rectTransform() : nullptr;
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  const float height = canvas ? canvas->rect().height : 0;
  return height > 0 ? std::max(0.0f, BottomClear) / height : 0;
}

}  // namespace shooter
