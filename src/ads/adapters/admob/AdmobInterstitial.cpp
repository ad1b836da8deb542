/*
 * Runs an interstitial through repeated rounds of load, show and close. Initialize must come
 * first, since LoadAd does nothing without an ad unit id. An arriving ad raises _isAdLoaded, which
 * ShowAd requires; opening lowers it and closing releases the object. Because an old object may
 * still call back after a new one was made, the handlers for opening and closing compare their
 * sender with the two holders.
 */
#include "adapters/admob/AdmobInterstitial.h"

#include "adapters/admob/AdmobConsent.h"
#include "mediation/Logs.h"
#include "sdk/admob/MobileAds.h"

namespace Korvane::Adpater::Admob {

using namespace GoogleMobileAds::Api;
using Logger::Logs;
using Logger::LogType;

AdmobInterstitial::AdmobInterstitial(engine::World& world)
    : InterstitialBase(world), interstitial(world), showing_(world) {}

void AdmobInterstitial::Initialize(const std::string& id, const std::string&, Consent consent) {
  // The empty callback means that nothing here waits for the library to finish starting.
  MobileAds::Of(world()).Initialize([](const InitializationStatus&) {});
  Adconsent = consent;
  id_ = id;
  CreateInterstitial();
}

void AdmobInterstitial::CreateInterstitial() {
  // Handlers belong to one object, so each new one is wired again here before its first load.
  interstitial.Make(MobileAds::Of(world()), id_);
  shown_ = false;
  interstitial->OnAdLoaded.Add(interstitial.Route<EventArgs>(
      [this](InterstitialAd* s, const EventArgs& a) { HandleOnAdLoaded(s, a); }));
  interstitial->OnAdFailedToLoad.Add(interstitial.Route<AdFailedToLoadEventArgs>(
      [this](InterstitialAd* s, const AdFailedToLoadEventArgs& a) { HandleOnAdFailedToLoad(s, a); }));
  interstitial->OnAdOpening.Add(interstitial.Route<EventArgs>(
      [this](InterstitialAd* s, const EventArgs& a) { HandleOnAdOpened(s, a); }));
  interstitial->OnAdClosed.Add(interstitial.Route<EventArgs>(
      [this](InterstitialAd* s, const EventArgs& a) { HandleOnAdClosed(s, a); }));
  interstitial->OnAdLeavingApplication.Add(interstitial.Route<EventArgs>(
      [this](InterstitialAd* s, const EventArgs& a) { HandleOnAdLeavingApplication(s, a); }));
}

AdRequest AdmobInterstitial::SetConsent(Consent consent) const { return ConsentRequest(consent); }

void AdmobInterstitial::LoadAd() {
  if (id_.empty()) return;  // not initialised
  // A closed object is gone and a shown one is spent: the load needs a fresh one, which has no ad yet.
  if (!interstitial || shown_) {
    // Must precede CreateInterstitial, which refills this holder: moved out, the spent object
    // still gets its close callback.
    if (interstitial) showing_ = std::move(interstitial);
    CreateInterstitial();
    _isAdLoaded = false;
  }
  interstitial->LoadAd(SetConsent(Adconsent));
}

void AdmobInterstitial::ShowAd() {
  // The flag alone is not enough, because a close empties the holder.
  if (!isAdLoaded() || !interstitial) return;
  interstitial->Show();
  shown_ = true;
}

void AdmobInterstitial::HandleOnAdLoaded(InterstitialAd*, const EventArgs&) {
  _isAdLoaded = true;
  Logs::ShowLog("Admob Interstitial Ad Loaded", LogType::Info);
}

void AdmobInterstitial::HandleOnAdFailedToLoad(InterstitialAd*, const AdFailedToLoadEventArgs&) {
  Logs::ShowLog("Admob Interstitial Ad fail to load", LogType::Info);
}

void AdmobInterstitial::HandleOnAdOpened(InterstitialAd* sender, const EventArgs&) {
  if (sender == interstitial.get()) _isAdLoaded = false;  // a replaced object's flag is the fresh one's now
  Logs::ShowLog("Admob Interstitial Ad Shown", LogType::Info);
}

void AdmobInterstitial::HandleOnAdClosed(InterstitialAd* sender, const EventArgs&) {
  // Example: A is shown and LoadAd makes B; when A closes, only showing_ is emptied and B stays
  // ready.
  if (sender == interstitial.get()) interstitial.Release();
  else if (sender == showing_.get()) showing_.Release();
  Logs::ShowLog("Admob Interstitial Ad Closed", LogType::Info);
}

void AdmobInterstitial::HandleOnAdLeavingApplication(InterstitialAd*, const EventArgs&) {
  Logs::ShowLog("User leaving application", LogType::Info);
}

}  // namespace Korvane::Adpater::Admob
