#pragma once
// AdMob behind RewardedBase (registry number 10); it raises RewardedBase's notifications on the main
// thread. The library object holds one ad: after its ad was shown, the next load makes a fresh object for
// the same ad unit; an object whose ad is still on the screen is kept until it closes or fails to show,
// so the reward of a video being watched still arrives.
#include <string>

#include "mediation/HeldObject.h"
#include "mediation/RewardedBase.h"
#include "sdk/admob/RewardedAd.h"

namespace Korvane::Adpater::Admob {

class AdmobRewarded : public Base::RewardedBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using RewardedAd = GoogleMobileAds::Api::RewardedAd;

  explicit AdmobRewarded(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd() override;
  void ShowAd() override;
  bool isAdLoaded() override { return _isAdLoaded; }
  /// The request for a consent ("npa" = "1" when revoked).
  GoogleMobileAds::Api::AdRequest SetConsent(Consent consent) const;

  void HandleRewardedAdLoaded(RewardedAd* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleRewardedAdFailedToLoad(RewardedAd* sender, const GoogleMobileAds::Api::AdFailedToLoadEventArgs& args);
  void HandleRewardedAdOpening(RewardedAd* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleRewardedAdFailedToShow(RewardedAd* sender, const GoogleMobileAds::Api::AdErrorEventArgs& args);
  void HandleUserEarnedReward(RewardedAd* sender, const GoogleMobileAds::Api::Reward& args);
  void HandleRewardedAdClosed(RewardedAd* sender, const GoogleMobileAds::Api::EventArgs& args);

  /// The object the next load uses; null before Initialize.
  RewardedAd* rewarded() const { return rewardedAd.get(); }

 private:
  void CreateRewardedAd();
  void LetGo(RewardedAd* sender);

  bool _isAdLoaded = false;
  Base::HeldObject<RewardedAd> rewardedAd;
  Base::HeldObject<RewardedAd> showing_;  // a spent object whose ad may still be on the screen
  bool shown_ = false;                     // rewardedAd has shown its ad
  Consent Adconsent = Consent::Default;
  std::string id_;
};

}  // namespace Korvane::Adpater::Admob
