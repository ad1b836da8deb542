#pragma once
// AdMob behind NativeBase (registry number 30): one native-ad loader for life; each ad that arrives fills
// the screen's two pictures and two texts, registers their objects with the ad and shows the container.
// The elements belong to the screen: any that was removed is skipped.
#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "mediation/HeldObject.h"
#include "mediation/NativeBase.h"
#include "sdk/admob/AdLoader.h"
#include "sdk/admob/UnifiedNativeAd.h"
#include "ui/RawImage.h"
#include "ui/Text.h"

namespace Korvane::Adpater::Admob {

class AdmobNativeAd : public Base::NativeBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using AdLoader = GoogleMobileAds::Api::AdLoader;

  explicit AdmobNativeAd(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd(engine::GameObject* registerObject, engine::RawImage* adIcon, engine::RawImage* adChoices,
              engine::Text* adHeadline, engine::Text* adCallToAction) override;
  void HideAd() override;
  /// The request for a consent ("npa" = "1" when revoked).
  GoogleMobileAds::Api::AdRequest SetConsent(Consent consent) const;

  void AdmobNativeAdLoaded(AdLoader* sender, const GoogleMobileAds::Api::UnifiedNativeAdEventArgs& args);
  void AdmobNativeAdFailed(AdLoader* sender, const GoogleMobileAds::Api::AdFailedToLoadEventArgs& args);
  void AdmobNativeAdClicked(AdLoader* sender, const GoogleMobileAds::Api::EventArgs& args);
  void AdmobNativeAdImpression(AdLoader* sender, const GoogleMobileAds::Api::EventArgs& args);

  /// The last ad received; null before the first.
  GoogleMobileAds::Api::UnifiedNativeAd* ad() const { return nativeAd.get(); }

 private:
  std::shared_ptr<GoogleMobileAds::Api::UnifiedNativeAd> nativeAd;
  engine::ObjectRef<engine::RawImage> adIcon;
  engine::ObjectRef<engine::RawImage> adChoices;
  engine::ObjectRef<engine::Text> adHeadline;
  engine::ObjectRef<engine::Text> adCallToAction;
  Base::HeldObject<AdLoader> adLoader;
  engine::ObjectRef<engine::GameObject> registerObject;
  Consent Adconsent = Consent::Default;
};

}  // namespace Korvane::Adpater::Admob
