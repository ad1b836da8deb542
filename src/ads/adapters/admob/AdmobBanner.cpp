/*
 * Runs one AdMob banner for the mediation. Initialize stores the ad ID and consent that LoadAd
 * later reads, so it must come first. LoadAd replaces any current view, attaches the handlers and
 * sends the request; the banner is shown from the loaded handler. Hiding destroys the view, so
 * showing a banner again takes a new LoadAd.
 */
#include "adapters/admob/AdmobBanner.h"

#include "adapters/admob/AdmobConsent.h"
#include "mediation/Logs.h"
#include "sdk/admob/MobileAds.h"

namespace Korvane::Adpater::Admob {

using namespace GoogleMobileAds::Api;
using Base::NetworkType;
using Logger::Logs;
using Logger::LogType;

AdmobBanner::AdmobBanner(engine::World& world) : BannerBase(world), bannerView(world) {}

// The second string is ignored. The completion callback is empty: nothing here waits for the SDK
// to finish starting.
void AdmobBanner::Initialize(const std::string& id, const std::string&, Consent consent) {
  Adconsent = consent;
  MobileAds::Of(world()).Initialize([](const InitializationStatus&) {});
  ID = id;
}

// Any size other than SmartBanner falls back to the standard banner.
AdSize AdmobBanner::GetAdSize(NetworkType::BannerSize bannerSize) {
  return bannerSize == NetworkType::BannerSize::SmartBanner ? AdSize::SmartBanner() : AdSize::Banner();
}

// The centre positions map to the SDK's plain Top and Bottom. With no default case, compilers can
// warn about an unhandled enumerator; the final return covers values outside the enumeration.
AdPosition AdmobBanner::GetAdPosition(NetworkType::BannerPosition bannerPosition) {
  switch (bannerPosition) {
    case NetworkType::BannerPosition::Top_Center: return AdPosition::Top;
    case NetworkType::BannerPosition::Top_Right: return AdPosition::TopRight;
    case NetworkType::BannerPosition::Top_Left: return AdPosition::TopLeft;
    case NetworkType::BannerPosition::Bottom_Center: return AdPosition::Bottom;
    case NetworkType::BannerPosition::Bottom_Right: return AdPosition::BottomRight;
    case NetworkType::BannerPosition::Bottom_Left: return AdPosition::BottomLeft;
  }
  return AdPosition::Top;
}

AdRequest AdmobBanner::SetConsent(Consent consent) const { return ConsentRequest(consent); }

void AdmobBanner::LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) {
  DestroyBanner();  // one banner at most: a view not hidden before this request goes now
  bannerView.Make(MobileAds::Of(world()), ID, GetAdSize(bannerSize), GetAdPosition(bannerPosition));
  // Handlers go on before the request below, so no event can arrive unheard. They capture this,
  // which is why Release has to detach them.
  bannerView->OnAdLoaded.Add(bannerView.Route<EventArgs>(
      [this](BannerView* s, const EventArgs& a) { HandleOnAdLoaded(s, a); }));
  bannerView->OnAdFailedToLoad.Add(bannerView.Route<AdFailedToLoadEventArgs>(
      [this](BannerView* s, const AdFailedToLoadEventArgs& a) { HandleOnAdFailedToLoad(s, a); }));
  bannerView->OnAdOpening.Add(bannerView.Route<EventArgs>(
      [this](BannerView* s, const EventArgs& a) { HandleOnAdOpened(s, a); }));
  bannerView->OnAdClosed.Add(bannerView.Route<EventArgs>(
      [this](BannerView* s, const EventArgs& a) { HandleOnAdClosed(s, a); }));
  bannerView->OnAdLeavingApplication.Add(bannerView.Route<EventArgs>(
      [this](BannerView* s, const EventArgs& a) { HandleOnAdLeavingApplication(s, a); }));
  bannerView->LoadAd(SetConsent(Adconsent));
}

// Does nothing without a view, so LoadAd can call it the first time and HideAd can be repeated.
void AdmobBanner::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Hide();
  bannerView.Release();  // destroys the view and takes the handlers off it
}

void AdmobBanner::HideAd() { DestroyBanner(); }

void AdmobBanner::HandleOnAdLoaded(BannerView* sender, const EventArgs&) {
  // The log line is written even when there is no sender to show.
  if (sender) sender->Show();
  Logs::ShowLog("Admob Banner Loaded and showing Banner", LogType::Info);
}

// Only logs: there is no retry, and the failed view stays held until the next LoadAd or HideAd.
void AdmobBanner::HandleOnAdFailedToLoad(BannerView*, const AdFailedToLoadEventArgs& args) {
  Logs::ShowLog("Admob Banner failed to load with error: " + args.Message, LogType::Info);
}

void AdmobBanner::HandleOnAdOpened(BannerView*, const EventArgs&) { Logs::ShowLog("Admob Banner Opened", LogType::Info); }

void AdmobBanner::HandleOnAdClosed(BannerView*, const EventArgs&) { Logs::ShowLog("Admob Banner Closed", LogType::Info); }

void AdmobBanner::HandleOnAdLeavingApplication(BannerView*, const EventArgs&) {
  Logs::ShowLog("Admob Banner leaving application", LogType::Info);
}

}  // namespace Korvane::Adpater::Admob
