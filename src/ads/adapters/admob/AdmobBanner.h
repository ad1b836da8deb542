#pragma once
// AdMob behind BannerBase (registry number 20). Each load makes a new banner view, which shows itself
// when its ad arrives; a view still there from an earlier load is hidden and destroyed first, so one
// banner at most is on the screen. Hiding destroys the view: an answer for it still on its way shows nothing.
#include <string>

#include "mediation/BannerBase.h"
#include "mediation/HeldObject.h"
#include "sdk/admob/BannerView.h"

namespace Korvane::Adpater::Admob {

class AdmobBanner : public Base::BannerBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using BannerView = GoogleMobileAds::Api::BannerView;

  explicit AdmobBanner(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd(Base::NetworkType::BannerSize bannerSize, Base::NetworkType::BannerPosition bannerPosition) override;
  void HideAd() override;
  /// AdMob's size for the configuration's: Banner is 320 by 50, SmartBanner the screen's full width.
  static GoogleMobileAds::Api::AdSize GetAdSize(Base::NetworkType::BannerSize bannerSize);
  /// AdMob's position for the configuration's.
  static GoogleMobileAds::Api::AdPosition GetAdPosition(Base::NetworkType::BannerPosition bannerPosition);
  /// The request for a consent ("npa" = "1" when revoked).
  GoogleMobileAds::Api::AdRequest SetConsent(Consent consent) const;

  void HandleOnAdLoaded(BannerView* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdFailedToLoad(BannerView* sender, const GoogleMobileAds::Api::AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened(BannerView* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdClosed(BannerView* sender, const GoogleMobileAds::Api::EventArgs& args);
  void HandleOnAdLeavingApplication(BannerView* sender, const GoogleMobileAds::Api::EventArgs& args);

  /// The view of the last load; null before the first and after HideAd.
  BannerView* view() const { return bannerView.get(); }

 private:
  void DestroyBanner();

  Base::HeldObject<BannerView> bannerView;
  std::string ID;
  Consent Adconsent = Consent::Default;
};

}  // namespace Korvane::Adpater::Admob
