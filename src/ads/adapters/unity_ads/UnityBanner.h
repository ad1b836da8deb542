#pragma once
// Unity Ads behind BannerBase (registry number 21). Each load makes new load options and, once loaded,
// new display options with which the banner is shown; the size has no effect on Unity Ads banners.
// Hiding takes the handlers off both (a banner hidden while its load is under way stays hidden when
// the load completes) and destroys the banner. Handlers run on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "mediation/BannerBase.h"
#include "mediation/MainThreadGate.h"
#include "sdk/unity_ads/BannerLoadOptions.h"
#include "sdk/unity_ads/BannerOptions.h"
#include "sdk/unity_ads/BannerPosition.h"

namespace Korvane::Adpater::UnityAds {

class UnityBanner : public Base::BannerBase {
 public:
  using Consent = Base::NetworkType::Consent;

  explicit UnityBanner(engine::World& world) : BannerBase(world), gate_(world) {}

  /// Starts the library if no Unity Ads adapter has (appId is the game id); id is not used.
  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd(Base::NetworkType::BannerSize bannerSize, Base::NetworkType::BannerPosition bannerPosition) override;
  void HideAd() override;
  /// Hands the library the consent metadata.
  void SetConsent(Consent consent);
  /// No size value: Unity Ads banners have one size.
  static std::optional<double> GetAdSize(Base::NetworkType::BannerSize bannerSize);
  /// The library's position for the configuration's.
  static UnityEngine::Advertisements::BannerPosition GetAdPosition(Base::NetworkType::BannerPosition bannerPosition);

  void BannerShowCallBack();
  void BannerHideCallBack();
  void BannerClickCallBack();
  void BannerLoadErrorCallBack(const std::string& message);

  /// The placement; empty before Initialize.
  const std::string& placement() const { return placementID; }
  /// The display options; null until a banner has loaded.
  UnityEngine::Advertisements::BannerOptions* displayOptions() const { return bannerOptions.get(); }
  /// The last load's options; null before the first load.
  UnityEngine::Advertisements::BannerLoadOptions* loadOptions() const { return bannerLoadOptions.get(); }

 private:
  void OnLoaded();

  struct DisplayIds {
    int show = 0, hide = 0, click = 0;
  };

  std::string placementID;
  std::shared_ptr<UnityEngine::Advertisements::BannerOptions> bannerOptions;
  std::shared_ptr<UnityEngine::Advertisements::BannerLoadOptions> bannerLoadOptions;
  Base::NetworkType::BannerSize bannerSize = Base::NetworkType::BannerSize::Banner;
  Base::NetworkType::BannerPosition bannerPosition = Base::NetworkType::BannerPosition::Bottom_Center;
  int errorId_ = 0;
  DisplayIds display_;
  Base::MainThreadGate gate_;
};

}  // namespace Korvane::Adpater::UnityAds
