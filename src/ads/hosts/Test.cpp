/*
 * Forwards the mediation's operations through a fresh lookup on each press, so a press without a
 * mediation logs an error and does nothing else. The icon and native ads are driven indirectly:
 * toggling a host object runs that host's own activation code, which then talks to the mediation.
 * Two notifications subscribed at start drive the rewarded button: loaded shows it, completed
 * hides it.
 */
#include "hosts/Test.h"

#include "core/Log.h"
#include "hosts/HostMediation.h"
#include "mediation/KorvaneAdsMediation.h"

namespace Korvane {
namespace {

// A reference that resolves to nothing is skipped, so the screen works with objects left out.
void SetActive(const engine::ObjectRef<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

}  // namespace

void Test::Start() {
  // Hidden before the check below, which may show it again at once; the other order would hide a
  // button whose ad is ready.
  SetActive(rewardedButton, false);
  if (KorvaneAdsMediation* mediation = HostMediation("Test")) {
    mediation->OnRewardedAdCompleted.Add(this, &Test::OnRewardedCompleted);
    mediation->OnRewardedAdLoaded.Add(this, &Test::OnRewardedAdLoaded);
    // A video that became ready before this start raised its notification before anyone here listened.
    if (mediation->AnyRewardedAdLoaded()) OnRewardedAdLoaded();
  }
  HideIconAd();
  HideNativeAd();
}

void Test::GrantConsent() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->GrantConsent();
}

void Test::RevokeConsent() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->RevokeConsent();
}

void Test::InitializeKorvane() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->Initialize();
}

void Test::LoadAds() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->LoadAds();
}

void Test::HideBanner() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->HideBanner();
}

void Test::UpdateSequenceID(int index) {
  // The icon and native hosts keep ids of their own, so this one changes only what the show
  // buttons ask for.
  SequenceID = index;
  HideBanner();
  LoadAds();
  HideIconAd();
  HideNativeAd();
}

void Test::ShowAds() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->ShowInterstitialAd(SequenceID);
}

void Test::ShowRewardedAds() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->ShowRewardedAd(SequenceID);
}

void Test::ShowBanner() {
  if (KorvaneAdsMediation* m = HostMediation("Test")) m->ShowBanner(SequenceID);
}

void Test::ShowIconAd() { SetActive(iconAd, true); }
void Test::HideIconAd() { SetActive(iconAd, false); }
void Test::ShowNativeAd() { SetActive(nativeAd, true); }
void Test::HideNativeAd() { SetActive(nativeAd, false); }

void Test::OnRewardedAdLoaded() { SetActive(rewardedButton, true); }

void Test::OnRewardedCompleted() {
  SetActive(rewardedButton, false);
  engine::Log::Info("<color=green>Rewarded Completed Give Reward to user</color>");
}

}  // namespace Korvane
