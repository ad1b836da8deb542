/*
 * Finds the struck object's transform, null when gameObject is null.
 */
#include "physics/Collision.h"

#include "core/GameObject.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace engine
