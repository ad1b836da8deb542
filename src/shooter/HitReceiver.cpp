#include "shooter/HitReceiver.h"

#include "core/GameObject.h"

namespace shooter {

void SendHit(engine::GameObject* struck, const HitRecord& hit) {
  if (!struck) return;
  // Each receiver gets the record as it was sent, whatever an earlier one did meanwhile.
  struck->Notify<HitReceiver>([&hit](HitReceiver& receiver) {
    HitRecord copy = hit;
    receiver.OnHit(copy);
  });
}

}  // namespace shooter
