#pragma once
// The "OnHit" notification: every component of the struck object that can take a hit implements this.
#include "shooter/HitRecord.h"

namespace engine {
class GameObject;
}

namespace shooter {

struct HitReceiver {
  virtual void OnHit(const HitRecord& hit) = 0;

 protected:
  ~HitReceiver() = default;
};

/// Delivers "OnHit" to every HitReceiver component of struck (not its parents or children), in component
/// order, before it returns; nothing for a null or inactive object.
void SendHit(engine::GameObject* struck, const HitRecord& hit);

}  // namespace shooter
