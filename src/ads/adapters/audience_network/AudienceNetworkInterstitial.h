#pragma once
// Audience Network behind InterstitialBase (registry number 2). One library object for life, loaded
// again for each ad; consent is not applied. Handlers run on the main thread (see HeldObject).
#include <string>

#include "mediation/HeldObject.h"
#include "mediation/InterstitialBase.h"
#include "sdk/audience_network/InterstitialAd.h"

namespace Korvane::Adpater::AudienceNetwork {

class AudienceNetworkInterstitial : public Base::InterstitialBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using InterstitialAd = ::AudienceNetwork::InterstitialAd;

  explicit AudienceNetworkInterstitial(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override { return _isAdLoaded; }

  void InterstitialAdDidLoad();
  void InterstitialAdDidFailWithError(const std::string& error);
  void InterstitialAdWillLogImpression();
  void InterstitialAdDidClick();
  void InterstitialAdDidClose();

  /// The library object; null before Initialize.
  InterstitialAd* interstitial() const { return interstitialAd.get(); }

 private:
  bool _isAdLoaded = false;
  Base::HeldObject<InterstitialAd> interstitialAd;
};

}  // namespace Korvane::Adpater::AudienceNetwork
