#pragma once
// Unity Ads behind InterstitialBase (registry number 1). It keeps no state: readiness is the library's,
// and every readiness question writes one of its two lines.
#include <string>

#include "mediation/InterstitialBase.h"

namespace Korvane::Adpater::UnityAds {

class UnityInterstitial : public Base::InterstitialBase {
 public:
  using Consent = Base::NetworkType::Consent;

  explicit UnityInterstitial(engine::World& world) : InterstitialBase(world) {}

  /// Starts the library if no Unity Ads adapter has (appId is the game id); id is not used.
  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override;
  /// Hands the library the consent metadata.
  void SetConsent(Consent consent);

  /// The placement; empty before Initialize.
  const std::string& placement() const { return placementID; }

 private:
  std::string placementID;
};

}  // namespace Korvane::Adpater::UnityAds
