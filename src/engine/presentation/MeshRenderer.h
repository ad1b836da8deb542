#pragma once
// A renderer that draws a mesh (a built-in primitive or an inline one) with its material.
#include "presentation/Mesh.h"
#include "presentation/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  Mesh mesh;
};

}  // namespace engine
