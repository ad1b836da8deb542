#pragma once
// What the mediation asks of a network's native-ad adapter: fill a screen's elements with an ad and show
// their container. The elements belong to the screen; an adapter skips any that has been removed.
#include <string>
#include <string_view>

#include "mediation/AdNetwork.h"
#include "mediation/NetworkType.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace Korvane::Base {

class NativeBase : public AdNetwork {
 public:
  static constexpr std::string_view baseName = "NativeBase";
  /// Starts the network for this ad unit; called once.
  virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
  /// Requests an ad for the container and its two pictures and two texts; shown once it arrives.
  virtual void LoadAd(engine::GameObject* registerObject, engine::RawImage* adIcon, engine::RawImage* adChoices,
                      engine::Text* adHeadline, engine::Text* adCallToAction) = 0;
  /// Hides the container.
  virtual void HideAd() = 0;

 protected:
  using AdNetwork::AdNetwork;
};

}  // namespace Korvane::Base
