#pragma once
// A flickering street light: switches between its lit and unlit looks at random moments, first within
// 0.75 s of the level's start and then every 0.5 to 2 s of game time.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace level {

class StreetLightsCOntroller : public engine::Component {
 public:
  /// The lit look.
  engine::ObjectRef<engine::GameObject> LightObj;
  /// The unlit look.
  engine::ObjectRef<engine::GameObject> DefaultEffect;
  /// Game time of the next switch, seconds.
  float delay = 0;
  /// True while lit.
  bool toggle = false;

  /// Seconds after the start within which the first switch falls.
  static constexpr float kFirstMax = 0.75f;
  /// Seconds between later switches, both ends included.
  static constexpr float kGapMin = 0.5f;
  static constexpr float kGapMax = 2.0f;

  /// Inverts toggle: lit shows LightObj and hides DefaultEffect, unlit the other way round.
  void ToggleEnable();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace level
