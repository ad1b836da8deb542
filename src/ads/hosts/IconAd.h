#pragma once
// Shows the mediation's icon ad in its own object (which carries the image) whenever the object becomes
// active, for the screen entry SequenceIndex, and hides it when the object becomes inactive. An entry
// with the icon off deactivates the object from inside its own activation.
#include "core/Component.h"

namespace Korvane {

class IconAd : public engine::Component {
 public:
  /// The scene id whose icon settings apply [Limit: >= 0].
  int SequenceIndex = 0;

  /// Asks the mediation to show the icon in this object.
  void ShowIconAd();
  /// Asks the mediation to hide this object.
  void HideIconAd();

 protected:
  void OnEnable() override { ShowIconAd(); }
  void OnDisable() override { HideIconAd(); }
};

}  // namespace Korvane
