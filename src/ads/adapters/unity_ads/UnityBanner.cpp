/*
 * Loads, shows and removes a Unity Ads banner. LoadAd sends the request, and its load callback
 * leads to OnLoaded, which shows the banner at once, so there is no separate show call. HideAd
 * undoes both halves with the handler ids kept in errorId_ and display_. The callbacks pass
 * through gate_, which HideAd renews to cut off those of the banner being hidden.
 */
#include "adapters/unity_ads/UnityBanner.h"

#include "adapters/unity_ads/UnityAdsStart.h"
#include "mediation/Logs.h"
#include "sdk/unity_ads/Advertisement.h"

namespace Korvane::Adpater::UnityAds {

using Base::NetworkType;
using Logger::Logs;
using Logger::LogType;
using UnityEngine::Advertisements::Advertisement;
using UnityEngine::Advertisements::BannerLoadOptions;
using UnityEngine::Advertisements::BannerOptions;
using UnityEngine::Advertisements::BannerPosition;

void UnityBanner::Initialize(const std::string&, const std::string& appId, Consent consent) {
  StartUnityAds(world(), appId, consent);
  // LoadAd and OnLoaded hand this to the library as it is, so Initialize has to come before them.
  placementID = UnityIds(world()).BannerPlacementID;
}

void UnityBanner::SetConsent(Consent consent) { HandConsent(world(), consent); }

std::optional<double> UnityBanner::GetAdSize(NetworkType::BannerSize) { return std::nullopt; }

BannerPosition UnityBanner::GetAdPosition(NetworkType::BannerPosition position) {
  switch (position) {
    case NetworkType::BannerPosition::Top_Center: return BannerPosition::TOP_CENTER;
    case NetworkType::BannerPosition::Top_Right: return BannerPosition::TOP_RIGHT;
    case NetworkType::BannerPosition::Top_Left: return BannerPosition::TOP_LEFT;
    case NetworkType::BannerPosition::Bottom_Center: return BannerPosition::BOTTOM_CENTER;
    case NetworkType::BannerPosition::Bottom_Right: return BannerPosition::BOTTOM_RIGHT;
    case NetworkType::BannerPosition::Bottom_Left: return BannerPosition::BOTTOM_LEFT;
  }
  // Reached by a value that no case names; the fallback is the same place as the initial value of
  // the bannerPosition field.
  return BannerPosition::BOTTOM_CENTER;
}

void UnityBanner::LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) {
  bannerSize = size;
  bannerPosition = position;
  // New options for each load keep errorId_ tied to this request. Adding to reused options would
  // pile up one more error handler with every load.
  bannerLoadOptions = std::make_shared<BannerLoadOptions>();
  errorId_ = bannerLoadOptions->errorCallback.Add(
      gate_.Pass<std::string>([this](std::string message) { BannerLoadErrorCallBack(message); }));
  bannerLoadOptions->loadCallback.Set(gate_.Pass<>([this] { OnLoaded(); }));
  Advertisement& ads = Advertisement::Of(world());
  // Set once per load: OnLoaded shows the banner without touching the position again.
  ads.Banner().SetPosition(GetAdPosition(bannerPosition));
  ads.Banner().Load(placementID, bannerLoadOptions);
}

void UnityBanner::OnLoaded() {
  Logs::ShowLog("Unity Ads Banner load successful", LogType::Info);
  bannerOptions = std::make_shared<BannerOptions>();
  // These ids belong to the bannerOptions made just above. Object and ids are replaced together,
  // so HideAd removes handlers from the object that issued them.
  display_.show = bannerOptions->showCallback.Add(gate_.Pass<>([this] { BannerShowCallBack(); }));
  display_.hide = bannerOptions->hideCallback.Add(gate_.Pass<>([this] { BannerHideCallBack(); }));
  display_.click = bannerOptions->clickCallback.Add(gate_.Pass<>([this] { BannerClickCallBack(); }));
  Advertisement::Of(world()).Banner().Show(placementID, bannerOptions);
}

// May be called at any stage: the two null tests cover a banner never loaded and one still
// loading, and the library is told to hide in either case.
void UnityBanner::HideAd() {
  if (bannerLoadOptions) {
    bannerLoadOptions->errorCallback.Remove(errorId_);
    // A load still under way must not bring the hidden banner back.
    bannerLoadOptions->loadCallback.Clear();
  }
  // Before a load has completed there are no display options to touch.
  if (bannerOptions) {
    bannerOptions->showCallback.Remove(display_.show);
    bannerOptions->hideCallback.Remove(display_.hide);
    bannerOptions->clickCallback.Remove(display_.click);
  }
  gate_.Renew();  // drops an answer already queued for the main thread
  // Comes after the handlers are gone, so a hide requested here does not reach BannerHideCallBack.
  Advertisement::Of(world()).Banner().Hide(true);
}

void UnityBanner::BannerShowCallBack() { Logs::ShowLog("Showing Unity Ads Banner", LogType::Info); }

void UnityBanner::BannerHideCallBack() { Logs::ShowLog("Hiding Unity Ads Banner", LogType::Info); }

void UnityBanner::BannerClickCallBack() { Logs::ShowLog("Unity Ads Banner Clicked", LogType::Info); }

void UnityBanner::BannerLoadErrorCallBack(const std::string& message) {
  Logs::ShowLog("Unity Ads Banner Failed to load with error:" + message, LogType::Info);
}

}  // namespace Korvane::Adpater::UnityAds
