#pragma once
// Removes its object (with its children) Lifetime seconds of game time after it is first enabled, so
// effect copies clean up after themselves. The delay is fixed when it starts counting; a later change
// of Lifetime does not move it.
#include "core/Component.h"

namespace engine {

class AutoDestroy : public Component {
 public:
  /// Game seconds the object lives once enabled [Limit: >= 0; 0 removes it at the end of that frame].
  float Lifetime = 1;

  /// True once the removal has been asked for.
  bool scheduled() const { return scheduled_; }

 protected:
  void OnEnable() override;

 private:
  bool scheduled_ = false;
};

}  // namespace engine
