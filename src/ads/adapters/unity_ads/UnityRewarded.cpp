/*
 * Runs rewarded videos on Unity Ads through a listener rather than through events of a single ad
 * object. Initialize connects the relay's functions to the handlers by way of gate_, and what they
 * report decides _isAdLoaded, which ShowAd relies on. A ready placement raises OnAdLoaded; a
 * finished one clears the flag, requests the next video and raises OnAdCompleted.
 */
#include "adapters/unity_ads/UnityRewarded.h"

#include "adapters/unity_ads/UnityAdsListenerRelay.h"
#include "adapters/unity_ads/UnityAdsStart.h"
#include "mediation/Logs.h"
#include "sdk/unity_ads/Advertisement.h"

namespace Korvane::Adpater::UnityAds {

using Logger::Logs;
using Logger::LogType;
using UnityEngine::Advertisements::Advertisement;

UnityRewarded::UnityRewarded(engine::World& world) : RewardedBase(world), gate_(world) {}

// The library may outlive the adapter: the closed gate drops whatever its listener still hears.
UnityRewarded::~UnityRewarded() = default;

void UnityRewarded::Initialize(const std::string&, const std::string& appId, Consent consent) {
  Advertisement& ads = Advertisement::Of(world());
  // On a second Initialize the earlier listener has to go first. With both registered, one
  // finished video would be handled twice and the reward raised twice.
  if (listener_)
    ads.RemoveListener(std::static_pointer_cast<UnityEngine::Advertisements::IUnityAdsListener>(listener_));
  listener_ = std::make_shared<UnityAdsListenerRelay>();
  // The handlers take their strings by value because they run later, on the main thread, when the
  // text the library passed by reference may be gone.
  listener_->ready = gate_.Pass<std::string>([this](std::string p) { OnUnityAdsReady(p); });
  listener_->started = gate_.Pass<std::string>([this](std::string p) { OnUnityAdsDidStart(p); });
  listener_->error = gate_.Pass<std::string>([this](std::string m) { OnUnityAdsDidError(m); });
  listener_->finished =
      gate_.Pass<std::string, ShowResult>([this](std::string p, ShowResult r) { OnUnityAdsDidFinish(p, r); });
  // The listener first, then the start.
  ads.AddListener(listener_);
  StartUnityAds(world(), appId, consent);
  // The ready and finished handlers compare against this, so it must be set before they can accept
  // a notification.
  placementID = UnityIds(world()).RewardedPlacementID;
}

void UnityRewarded::SetConsent(Consent consent) { HandConsent(world(), consent); }

void UnityRewarded::LoadAd() {
  if (!placementID.empty()) Advertisement::Of(world()).Load(placementID);
}

void UnityRewarded::ShowAd() {
  if (isAdLoaded()) Advertisement::Of(world()).Show(placementID);
}

void UnityRewarded::OnUnityAdsReady(const std::string& placementId) {
  if (placementId != placementID) return;  // another placement's readiness
  // Set before the event, so a subscriber may call ShowAd directly from OnAdLoaded.
  _isAdLoaded = true;
  OnAdLoaded(world()).Invoke();
  Logs::ShowLog("UnityAds Rewarded Ad Available", LogType::Info);
}

void UnityRewarded::OnUnityAdsDidStart(const std::string&) {}

void UnityRewarded::OnUnityAdsDidError(const std::string& message) {
  Logs::ShowLog("UnityAds Rewarded Ad Error: " + message, LogType::Info);
}

void UnityRewarded::OnUnityAdsDidFinish(const std::string& placementId, ShowResult showResult) {
  switch (showResult) {
    case ShowResult::Failed: Logs::ShowLog("UnityAds Rewarded Ad Failed to Complete", LogType::Info); return;
    case ShowResult::Skipped: Logs::ShowLog("UnityAds Rewarded Ad Skipped", LogType::Info); return;
    case ShowResult::Finished:
      if (placementId != placementID) return;
      // Cleared before LoadAd, so that readiness reported for the new request is not overwritten.
      _isAdLoaded = false;
      LoadAd();  // the next video is on its way before the reward code runs
      OnAdCompleted(world()).Invoke();
      Logs::ShowLog("UnityAds Rewarded Ad Completed", LogType::Info);
      return;
  }
}

}  // namespace Korvane::Adpater::UnityAds
