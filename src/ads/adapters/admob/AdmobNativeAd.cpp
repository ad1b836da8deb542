/*
 * Loads native ads and puts them into interface elements supplied by the caller. Initialize builds
 * the loader and wires its callbacks; LoadAd remembers the target elements and sends a request;
 * the loaded callback later copies the ad's content into them, registers them and activates the
 * container. The targets are shared state between request and answer, so an answer fills the
 * elements of the latest LoadAd call.
 */
#include "adapters/admob/AdmobNativeAd.h"

#include "adapters/admob/AdmobConsent.h"
#include "mediation/Logs.h"
#include "sdk/admob/MobileAds.h"

namespace Korvane::Adpater::Admob {

using namespace GoogleMobileAds::Api;
using Logger::Logs;
using Logger::LogType;

AdmobNativeAd::AdmobNativeAd(engine::World& world) : NativeBase(world), adLoader(world) {}

void AdmobNativeAd::Initialize(const std::string& id, const std::string&, Consent consent) {
  MobileAds& ads = MobileAds::Of(world());
  ads.Initialize([](const InitializationStatus&) {});
  Adconsent = consent;
  // The builder makes the loader, so the holder adopts a finished object; the handlers can be
  // routed only once it is held.
  adLoader.Adopt(AdLoader::Builder(ads, id).ForUnifiedNativeAd().Build());
  adLoader->OnUnifiedNativeAdLoaded.Add(adLoader.Route<UnifiedNativeAdEventArgs>(
      [this](AdLoader* s, const UnifiedNativeAdEventArgs& a) { AdmobNativeAdLoaded(s, a); }));
  adLoader->OnAdFailedToLoad.Add(adLoader.Route<AdFailedToLoadEventArgs>(
      [this](AdLoader* s, const AdFailedToLoadEventArgs& a) { AdmobNativeAdFailed(s, a); }));
  adLoader->OnNativeAdClicked.Add(adLoader.Route<EventArgs>(
      [this](AdLoader* s, const EventArgs& a) { AdmobNativeAdClicked(s, a); }));
  adLoader->OnNativeAdImpression.Add(adLoader.Route<EventArgs>(
      [this](AdLoader* s, const EventArgs& a) { AdmobNativeAdImpression(s, a); }));
}

AdRequest AdmobNativeAd::SetConsent(Consent consent) const { return ConsentRequest(consent); }

void AdmobNativeAd::LoadAd(engine::GameObject* registerObject_, engine::RawImage* adIcon_, engine::RawImage* adChoices_,
                           engine::Text* adHeadline_, engine::Text* adCallToAction_) {
  if (!adLoader) return;  // not initialised
  // Stored before the request goes out, because the loaded callback reads these members and not
  // the arguments of its own request.
  registerObject = registerObject_;
  adIcon = adIcon_;
  adChoices = adChoices_;
  adHeadline = adHeadline_;
  adCallToAction = adCallToAction_;
  adLoader->LoadAd(SetConsent(Adconsent));
  Logs::ShowLog("Loading Admob Native Ad", LogType::Info);
}

void AdmobNativeAd::AdmobNativeAdLoaded(AdLoader*, const UnifiedNativeAdEventArgs& args) {
  Logs::ShowLog("Admob Native Ad Loaded", LogType::Info);
  // Shared ownership keeps the ad alive after the event arguments are gone, while its objects are
  // registered with it.
  nativeAd = args.nativeAd;
  // Without an ad, the elements and the container stay as they were.
  if (!nativeAd) return;
  std::string icon = nativeAd->GetIconTexture();
  std::string choices = nativeAd->GetAdChoicesLogoTexture();
  std::string headline = nativeAd->GetHeadlineText();
  std::string callToAction = nativeAd->GetCallToActionText();
  // Each reference is resolved again at each use, so one missing element does not stop the others
  // from being filled or registered.
  if (engine::RawImage* i = adIcon.get()) i->texture = icon;
  if (engine::RawImage* c = adChoices.get()) c->texture = choices;
  if (engine::Text* h = adHeadline.get()) h->text = headline;
  if (engine::Text* a = adCallToAction.get()) a->text = callToAction;
  if (engine::RawImage* i = adIcon.get()) nativeAd->RegisterIconImageGameObject(&i->gameObject());
  if (engine::RawImage* c = adChoices.get()) nativeAd->RegisterAdChoicesLogoGameObject(&c->gameObject());
  if (engine::Text* h = adHeadline.get()) nativeAd->RegisterHeadlineTextGameObject(&h->gameObject());
  if (engine::Text* a = adCallToAction.get()) nativeAd->RegisterCallToActionGameObject(&a->gameObject());
  // Comes last, so the container appears with its content already in place.
  if (engine::GameObject* container = registerObject.get()) container->SetActive(true);
  Logs::ShowLog("Showing Admob Native Ad", LogType::Info);
}

void AdmobNativeAd::AdmobNativeAdFailed(AdLoader*, const AdFailedToLoadEventArgs&) {
  Logs::ShowLog("Admob Native Ad Failed to Load", LogType::Info);
}

void AdmobNativeAd::AdmobNativeAdClicked(AdLoader*, const EventArgs&) {
  Logs::ShowLog("Admob Native Ad clicked", LogType::Info);
}

void AdmobNativeAd::AdmobNativeAdImpression(AdLoader*, const EventArgs&) {
  Logs::ShowLog("Admob Native Ad Impression", LogType::Info);
}

void AdmobNativeAd::HideAd() {
  // Only the container is switched off; the loader and the last ad remain, so another LoadAd needs
  // no new Initialize.
  if (engine::GameObject* container = registerObject.get()) container->SetActive(false);
  Logs::ShowLog("Hiding Admob Native Ad", LogType::Info);
}

}  // namespace Korvane::Adpater::Admob
