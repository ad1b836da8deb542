/*
 * Shows the player's hits as a fading flash and as markers pointing towards where each came from.
 * LateUpdate polls the health's hurt count instead of subscribing to an event, so hits between two
 * frames give one flash and one marker, using the last hit's data. Hits only record a start time
 * and strength; Fade derives the visible alpha from them each frame, in real time.
 */
#include "shooter/DamageFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "presentation/Camera.h"
#include "shooter/CharacterHealth.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace shooter {

namespace {
// Fades `image` to `alpha` × what is left of `seconds` since `at`; hidden once gone.
void Fade(engine::Image* image, float alpha, double at, float seconds, double now) {
  if (!image) return;
  // With alpha 0.8 and 0.1 s gone of 0.4 s, 0.75 is left and the image gets 0.6. The lower bound
  // on seconds avoids a division by zero.
  const float left = std::clamp(1.0f - float((now - at) / std::max(seconds, 1e-3f)), 0.0f, 1.0f);
  image->color.a = alpha * left;
  image->gameObject().SetActive(image->color.a > 0);
}
}  // namespace

float DamageFeedback::FlashAlpha(float amount, float maximum) {
  if (!(maximum > 0)) return 0.8f;
  // Losing 20 of 100 gives 0.5, and from 40 of 100 upwards the flash stays at 0.8.
  return std::clamp(0.2f + 1.5f * amount / maximum, 0.2f, 0.8f);
}

void DamageFeedback::Start() {
  // A start time far in the past makes every marker count as fully faded until its first hit.
  markerAt_.assign(Markers.size(), -1e9);
  if (Flash) Flash->gameObject().SetActive(false);
  for (auto& m : Markers)
    if (m) m->gameObject().SetActive(false);
}

void DamageFeedback::LateUpdate() {
  engine::GameObject* target = Target ? Target.get() : world().FindWithTag("Player");
  const CharacterHealth* health = target ? target->GetComponentInChildren<CharacterHealth>(true) : nullptr;
  const double now = engine::Time::realtimeSinceStartup();
  if (health) {
    const CharacterHealth::Hurt& hurt = health->lastHurt();
    // Hits before this HUD started are no news.
    if (seen_ < 0) seen_ = hurt.count;
    if (hurt.count != seen_) {
      seen_ = hurt.count;
      flashAlpha_ = FlashAlpha(hurt.amount, health->MaxHealth);
      flashAt_ = now;
      ShowMarker(hurt.from);
    }
  }
  Fade(Flash.get(), flashAlpha_, flashAt_, FlashSeconds, now);
  for (size_t i = 0; i < Markers.size() && i < markerAt_.size(); ++i)
    Fade(Markers[i].get(), 1.0f, markerAt_[i], MarkerSeconds, now);
}

void DamageFeedback::ShowMarker(engine::Vector3 from) {
  if (Markers.empty()) return;
  engine::Camera* camera = engine::Camera::Current(world());
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  engine::Vector3 d = from - view.position();
  engine::Vector3 forward = view.forward(), right = view.right();
  d.y = forward.y = right.y = 0;  // the side on the ground, whatever the camera's pitch
  // The angle is 0 straight ahead, positive to the right and half a turn behind.
  const float angle = std::atan2(glm::dot(d, right), glm::dot(d, forward));
  // Markers are used in turn, so with three of them the fourth hit takes over the first one's
  // image.
  const size_t i = nextMarker_++ % Markers.size();
  engine::Image* marker = Markers[i].get();
  if (!marker) return;
  markerAt_[i] = engine::Time::realtimeSinceStartup();
  auto* own = GetComponent<engine::RectTransform>();
  auto* rect = marker->GetComponent<engine::RectTransform>();
  if (!own || !rect) return;
  const engine::Rect area = own->canvasRect();
  // On an ellipse just inside the screen's edge: straight ahead at the top, to the right at the right.
  const engine::Vector2 reach{area.width * 0.5f - rect->sizeDelta.x, area.height * 0.5f - rect->sizeDelta.y};
  // On a 1920 by 1080 canvas with a 100 by 100 marker the reach is 860 by 440, so a hit from the
  // right lands at (860, 0).
  rect->anchoredPosition = {std::sin(angle) * reach.x, std::cos(angle) * reach.y};
}

}  // namespace shooter
