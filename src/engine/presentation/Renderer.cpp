#include "presentation/Renderer.h"

namespace engine {

Material& Renderer::material() {
  if (!hasOwnMaterial()) {
    own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    // Named after its source with the suffix game programmers know, so logs tell copies apart.
    own_->SetName((sharedMaterial ? sharedMaterial->name() : std::string("Default-Material")) + " (Instance)");
    sharedMaterial = own_;
  }
  return *own_;
}

}  // namespace engine
