#pragma once
// What the mediation asks of a network's rewarded-video adapter, and the two notifications that every
// rewarded adapter of a World raises: an ad became ready, and the viewer earned the reward.
#include <string>
#include <string_view>

#include "mediation/AdNetwork.h"
#include "mediation/CallbackList.h"
#include "mediation/NetworkType.h"

namespace Korvane::Base {

class RewardedBase : public AdNetwork {
 public:
  static constexpr std::string_view baseName = "RewardedBase";
  using AdLoaded = CallbackList;
  using AdCompleted = CallbackList;

  /// Raised (on the main thread) when a rewarded adapter of the World reports an ad ready.
  static AdLoaded& OnAdLoaded(engine::World& world);
  static AdLoaded& OnAdLoaded();
  /// Raised (on the main thread) when a rewarded adapter of the World reports the reward earned.
  static AdCompleted& OnAdCompleted(engine::World& world);
  static AdCompleted& OnAdCompleted();

  /// Starts the network for this ad unit; called once.
  virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
  /// Asks the network for an ad; the answer comes later.
  virtual void LoadAd() = 0;
  /// Shows the ready ad; nothing when none is ready.
  virtual void ShowAd() = 0;
  /// Whether an ad is ready to be shown.
  virtual bool isAdLoaded() = 0;

 protected:
  using AdNetwork::AdNetwork;
};

}  // namespace Korvane::Base
