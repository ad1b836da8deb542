/*
 * Runs one interstitial on Audience Network. Initialize builds the library object and fills its
 * five event slots; LoadAd and ShowAd then act on that object, and its answers come back through
 * the slots. _isAdLoaded links the two directions: a load event raises it, a close lowers it, and
 * a refused show sets it again from the library. Before Initialize there is no object, and both
 * calls do nothing.
 */
#include "adapters/audience_network/AudienceNetworkInterstitial.h"

#include "adapters/audience_network/AudienceNetworkStart.h"
#include "mediation/Logs.h"
#include "sdk/audience_network/AudienceNetworkAds.h"

namespace Korvane::Adpater::AudienceNetwork {

using Logger::Logs;
using Logger::LogType;

AudienceNetworkInterstitial::AudienceNetworkInterstitial(engine::World& world)
    : InterstitialBase(world), interstitialAd(world) {}

void AudienceNetworkInterstitial::Initialize(const std::string& id, const std::string&, Consent) {
  StartAudienceNetwork(world());
  InterstitialAd& ad = interstitialAd.Make(::AudienceNetwork::AudienceNetworkAds::Of(world()), id);
  ad.Register(MediationObject(world()));
  // Each handler goes through Pass, which brings it to the main thread; a bare lambda would run
  // wherever the library raises the event.
  ad.InterstitialAdDidLoad.Set(interstitialAd.Pass<>([this] { InterstitialAdDidLoad(); }));
  ad.InterstitialAdDidFailWithError.Set(
      interstitialAd.Pass<std::string>([this](std::string error) { InterstitialAdDidFailWithError(error); }));
  ad.InterstitialAdWillLogImpression.Set(interstitialAd.Pass<>([this] { InterstitialAdWillLogImpression(); }));
  ad.InterstitialAdDidClick.Set(interstitialAd.Pass<>([this] { InterstitialAdDidClick(); }));
  ad.InterstitialAdDidClose.Set(interstitialAd.Pass<>([this] { InterstitialAdDidClose(); }));
}

void AudienceNetworkInterstitial::LoadAd() {
  if (interstitialAd) interstitialAd->LoadAd();
}

void AudienceNetworkInterstitial::ShowAd() {
  if (!isAdLoaded() || !interstitialAd) return;
  // A show the library refuses spends the ad there: the flag follows, so the next network gets its turn.
  if (!interstitialAd->Show()) _isAdLoaded = interstitialAd->IsLoaded();
}

void AudienceNetworkInterstitial::InterstitialAdDidLoad() {
  Logs::ShowLog("Interstitial ad loaded.", LogType::Info);
  _isAdLoaded = true;
}

// Leaves _isAdLoaded as it was, so a load that fails after a close keeps it false.
void AudienceNetworkInterstitial::InterstitialAdDidFailWithError(const std::string& error) {
  Logs::ShowLog("Interstitial ad failed to load with error:" + error, LogType::Info);
}

void AudienceNetworkInterstitial::InterstitialAdWillLogImpression() {
  Logs::ShowLog("Interstitial ad logged impression.", LogType::Info);
}

void AudienceNetworkInterstitial::InterstitialAdDidClick() { Logs::ShowLog("Interstitial ad clicked.", LogType::Info); }

// After a successful Show the flag stays true while the ad is on screen, until this event. The
// next ad needs a new LoadAd call, since none is made here.
void AudienceNetworkInterstitial::InterstitialAdDidClose() {
  Logs::ShowLog("Interstitial ad did close.", LogType::Info);
  _isAdLoaded = false;
}

}  // namespace Korvane::Adpater::AudienceNetwork
