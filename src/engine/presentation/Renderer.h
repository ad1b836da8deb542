#pragma once
// What makes an object visible: a material the window draws it with. The component's own enabled
// switch hides it. Renderers naming the same material asset share it until one asks for material().
#include <memory>

#include "core/Component.h"
#include "presentation/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  /// The material as assigned, possibly shared with other renderers; null when none.
  std::shared_ptr<Material> sharedMaterial;

  /// This renderer's own material: a copy of the shared one made on first access (a new "Standard" one when
  /// there is none); from then on it is also the sharedMaterial. Assigning another sharedMaterial later
  /// makes the next call copy again.
  Material& material();
  /// True when sharedMaterial is this renderer's own copy.
  bool hasOwnMaterial() const { return sharedMaterial && sharedMaterial == own_; }

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace engine
