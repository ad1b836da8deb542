#pragma once
// Shows a native ad of the screen entry SequenceID in its elements whenever its object becomes active:
// the container is hidden first and shown by the network's adapter once an ad has been placed in it.
// Hides the native ad when the object becomes inactive. A missing element is skipped.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "ui/RawImage.h"
#include "ui/Text.h"

namespace Korvane {

class NativeAd : public engine::Component {
 public:
  /// The scene id whose native settings apply [Limit: >= 0].
  int SequenceID = 0;
  /// The container of the ad (required).
  engine::ObjectRef<engine::GameObject> RegisterObject;
  engine::ObjectRef<engine::RawImage> adIcon;
  engine::ObjectRef<engine::RawImage> adChoices;
  engine::ObjectRef<engine::Text> adHeadline;
  engine::ObjectRef<engine::Text> adCallToAction;

  /// Hides the container and asks the mediation for an ad in the elements.
  void ShowNativeAd();
  /// Asks the mediation to hide the native ad.
  void HideNativeAd();

 protected:
  void OnEnable() override { ShowNativeAd(); }
  void OnDisable() override { HideNativeAd(); }
};

}  // namespace Korvane
