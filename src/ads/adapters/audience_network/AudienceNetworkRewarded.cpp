/*
 * Runs rewarded videos on Audience Network. Initialize makes the library object and connects its
 * seven event slots, after which LoadAd and ShowAd work on that object. Only two of the events do
 * more than write a log line: a load sets _isAdLoaded and raises OnAdLoaded, and a close clears it
 * and raises OnAdCompleted. In both, the flag changes before the event is raised, so subscribers
 * see the new state.
 */
#include "adapters/audience_network/AudienceNetworkRewarded.h"

#include "adapters/audience_network/AudienceNetworkStart.h"
#include "mediation/Logs.h"
#include "sdk/audience_network/AudienceNetworkAds.h"

namespace Korvane::Adpater::AudienceNetwork {

using Logger::Logs;
using Logger::LogType;

AudienceNetworkRewarded::AudienceNetworkRewarded(engine::World& world) : RewardedBase(world), rewardedVideoAd(world) {}

void AudienceNetworkRewarded::Initialize(const std::string& id, const std::string&, Consent) {
  StartAudienceNetwork(world());
  RewardedVideoAd& ad = rewardedVideoAd.Make(::AudienceNetwork::AudienceNetworkAds::Of(world()), id);
  ad.Register(MediationObject(world()));
  // Each slot holds exactly this adapter's handler.
  ad.RewardedVideoAdDidLoad.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdDidLoad(); }));
  ad.RewardedVideoAdDidFailWithError.Set(
      rewardedVideoAd.Pass<std::string>([this](std::string error) { RewardedVideoAdDidFailWithError(error); }));
  ad.RewardedVideoAdWillLogImpression.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdWillLogImpression(); }));
  ad.RewardedVideoAdDidClick.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdDidClick(); }));
  ad.RewardedVideoAdDidClose.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdDidClose(); }));
  ad.RewardedVideoAdDidSucceed.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdDidSucceed(); }));
  ad.RewardedVideoAdDidFail.Set(rewardedVideoAd.Pass<>([this] { RewardedVideoAdDidFail(); }));
}

void AudienceNetworkRewarded::LoadAd() {
  if (rewardedVideoAd) rewardedVideoAd->LoadAd();
}

void AudienceNetworkRewarded::ShowAd() {
  // The flag covers a video that is not ready, the pointer a call before Initialize. Either way
  // the show ends silently and no event is raised.
  if (!isAdLoaded() || !rewardedVideoAd) return;
  // A show the library refuses spends the video there: the flag follows, so the next network gets its turn.
  if (!rewardedVideoAd->Show()) _isAdLoaded = rewardedVideoAd->IsLoaded();
}

// The flag has to be set first: a subscriber that calls ShowAd straight from OnAdLoaded would
// otherwise be turned away by the isAdLoaded test.
void AudienceNetworkRewarded::RewardedVideoAdDidLoad() {
  _isAdLoaded = true;
  OnAdLoaded(world()).Invoke();
  Logs::ShowLog("Audience Network Rewarded Video Loaded", LogType::Info);
}

// Cleared before the event, so a subscriber that looks for the next video does not find the spent
// one still counted as loaded.
void AudienceNetworkRewarded::RewardedVideoAdDidClose() {
  _isAdLoaded = false;
  OnAdCompleted(world()).Invoke();
  Logs::ShowLog("Audience Network Rewarded Video Closed", LogType::Info);
}

// Raises no event, so subscribers of OnAdLoaded hear nothing of a failed load; the flag keeps its
// value.
void AudienceNetworkRewarded::RewardedVideoAdDidFailWithError(const std::string& error) {
  Logs::ShowLog("Audience Network Rewarded Video fail to load with error: " + error, LogType::Info);
}

void AudienceNetworkRewarded::RewardedVideoAdWillLogImpression() {
  Logs::ShowLog("Audience Network Rewarded Video log impression", LogType::Info);
}

void AudienceNetworkRewarded::RewardedVideoAdDidClick() {
  Logs::ShowLog("Audience Network Rewarded Video ad clicked", LogType::Info);
}

void AudienceNetworkRewarded::RewardedVideoAdDidSucceed() {
  Logs::ShowLog("Audience Network Rewarded Video Succeed S2S", LogType::Info);
}

void AudienceNetworkRewarded::RewardedVideoAdDidFail() {
  Logs::ShowLog("Audience Network Rewarded Video ad failed to finish S2S", LogType::Info);
}

}  // namespace Korvane::Adpater::AudienceNetwork
