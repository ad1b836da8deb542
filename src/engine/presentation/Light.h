#pragma once
// The scene's directional light (a sun or a moon): it shines along its object's forward. Only one lights
// the scene: the one enabled last among those still enabled, so switching a level's environment (which
// carries its own light) switches the light with it. The light also carries its environment's ambient
// light (what faces turned away from it receive), its sky (what lies behind everything drawn) and its
// fog.
#include "core/Component.h"
#include "core/Math.h"

namespace engine {

class World;
class TypeRegistry;

class Light : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  /// Multiplies the colour. [Limit: >= 0]
  float intensity = 1;
  Color ambientColor{0.35f, 0.38f, 0.45f, 1};
  Color skyColor{0.46f, 0.6f, 0.75f, 1};
  /// The sky straight overhead, skyColor being its colour at the horizon; unset (clear), the sky is
  /// skyColor all the way up.
  Color zenithColor = Color::Clear();
  /// How thick the night sky's stars are. [Limit: 0 to 1]
  float stars = 0;
  /// How fast what is far fades into the horizon's colour, per metre (0: no fog). [Limit: >= 0]
  float fogDensity = 0;

  /// The light of a World; null when no light is enabled.
  static Light* Current(World& world);
  /// Unit world direction the light shines along.
  Vector3 direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Registers Light with its fields (idempotent).
void RegisterLightType(TypeRegistry& registry);

}  // namespace engine
