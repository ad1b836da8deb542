#pragma once
// AdMob behind InterstitialBase (registry number 0). The library object holds one ad: after its ad was
// shown, the next load makes a fresh object for the same ad unit, so ads keep coming; an object whose ad
// is still on the screen is kept until it closes, so its own callbacks still arrive. Handlers run on the
// main thread (see HeldObject).
#include <string>

#include "mediation/HeldObject.h"
#include "mediation/InterstitialBase.h"
#include "sdk/admob/InterstitialAd.h"

namespace Korvane::Adpater::Admob {

class AdmobInterstitial : public Base::InterstitialBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using InterstitialAd = GoogleMobileAds::Api::InterstitialAd;

  explicit AdmobInterstitial(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override { return _isAdLoaded; }
  /// The request for a consent ("npa" = "1" when revoked).
  GoogleMobileAds::Api::AdRequest SetConsent(Consent consent) const;

  void HandleOnAdLoaded(InterstitialAd* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdFailedToLoad(InterstitialAd* sender, const GoogleMobileAds::Api::AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened(InterstitialAd* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdClosed(InterstitialAd* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdLeavingApplication(InterstitialAd* sender, const GoogleMobileAds::Api::EventArgs& args);

  /// The object the next load uses; null before Initialize and after a close.
  InterstitialAd* interstitialAd() const { return interstitial.get(); }

 private:
  void CreateInterstitial();

  bool _isAdLoaded = false;
  Base::HeldObject<InterstitialAd> interstitial;
  Base::HeldObject<InterstitialAd> showing_;  // a spent object whose ad may still be on the screen
  bool shown_ = false;                         // interstitial has shown its ad
  Consent Adconsent = Consent::Default;
  std::string id_;
};

}  // namespace Korvane::Adpater::Admob
