#include "level/waterTitlingeffect.h"

#include "core/Time.h"
#include "presentation/Renderer.h"

namespace level {

void waterTitlingeffect::Start() { rend = GetComponent<engine::Renderer>(); }

void waterTitlingeffect::Update() {
  temp += float(engine::Time::deltaTime());
  // The renderer's own copy: other water sharing the material keeps its offset.
  if (rend) rend->material().SetTextureOffset("_MainTex", engine::Vector2(0, temp * speed));
}

}  // namespace level
