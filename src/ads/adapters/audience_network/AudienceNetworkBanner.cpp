/*
 * Puts one Audience Network banner on the screen. LoadAd keeps the requested size and place, makes
 * a fresh view, hooks up its events and asks for an ad; when the ad arrives, BannerLoaded works
 * out the place from the kept values and shows the view. ScreenChanged repeats that placing for a
 * view already visible, and HideAd unhooks the events and lets the view go. Initialize has to come
 * first, because LoadAd uses the ID it stores.
 */
#include "adapters/audience_network/AudienceNetworkBanner.h"

#include "adapters/audience_network/AudienceNetworkStart.h"
#include "core/World.h"
#include "device/Device.h"
#include "mediation/Logs.h"
#include "sdk/audience_network/AdUtility.h"
#include "sdk/audience_network/AudienceNetworkAds.h"

namespace Korvane::Adpater::AudienceNetwork {

using ::AudienceNetwork::AdPosition;
using ::AudienceNetwork::AdUtility;
using Base::NetworkType;
using Logger::Logs;
using Logger::LogType;

namespace {
// Has to agree with the BANNER_HEIGHT_50 that LoadAd asks for; it is both the height shown and the
// distance of a bottom banner's top from the lower edge.
constexpr double kBannerHeight = 50;
}

AudienceNetworkBanner::AudienceNetworkBanner(engine::World& world) : BannerBase(world), adView(world) {}

void AudienceNetworkBanner::Initialize(const std::string& id, const std::string&, Consent) {
  StartAudienceNetwork(world());
  ID = id;
}

void AudienceNetworkBanner::LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) {
  bannerSize = size;
  bannerPosition = position;
  // Made anew for every request whatever the size: the size only sets the width used for placing.
  // A view not disposed of before this request goes now.
  AdView& view =
      adView.Make(::AudienceNetwork::AudienceNetworkAds::Of(world()), ID, ::AudienceNetwork::AdSize::BANNER_HEIGHT_50);
  view.Register(MediationObject(world()));
  // The four handlers go in before the view's LoadAd is called, so an early answer is not missed;
  // their tokens are kept because HideAd needs them for the removal.
  handlers_.loaded = view.AdViewDidLoad.Add(adView.Pass<>([this] { BannerLoaded(); }));
  handlers_.failed = view.AdViewDidFailWithError.Add(
      adView.Pass<std::string>([this](std::string error) { BannerFailedToLoad(error); }));
  handlers_.impression = view.AdViewWillLogImpression.Add(adView.Pass<>([this] { BannerImpressionLog(); }));
  handlers_.clicked = view.AdViewDidClick.Add(adView.Pass<>([this] { BannerClicked(); }));
  view.LoadAd();
}

void AudienceNetworkBanner::HideAd() {
  if (!adView) return;
  // Unhooking needs the view alive, so it comes before Release.
  adView->AdViewDidLoad.Remove(handlers_.loaded);
  adView->AdViewDidFailWithError.Remove(handlers_.failed);
  adView->AdViewWillLogImpression.Remove(handlers_.impression);
  adView->AdViewDidClick.Remove(handlers_.clicked);
  handlers_ = {};
  adView.Release();  // disposes of the view and drops its answers still queued
}

// A view still loading is left alone: BannerLoaded places it by the screen as it is then.
void AudienceNetworkBanner::ScreenChanged() {
  if (adView && adView->IsVisible()) Show(GetAdPosition(bannerPosition));
}

double AudienceNetworkBanner::GetAdSize(NetworkType::BannerSize size) {
  switch (size) {
    case NetworkType::BannerSize::Banner: return 320;
    case NetworkType::BannerSize::SmartBanner: return AdUtility::Width(world());
  }
  return 0;
}

// Works from the kept bannerSize, so LoadAd must have set it. On a screen 1080 wide, half is 540
// and a 320-wide banner at Top_Right starts at x = 220; a banner of another width starts at 0.
AudienceNetworkBanner::AdValue AudienceNetworkBanner::GetAdPosition(NetworkType::BannerPosition position) {
  double w = GetAdSize(bannerSize);
  int half = world().device().screen().width / 2;
  bool standard = w == 320;
  // half - 320 in integers, the centre's - 160 in doubles.
  int right = half - 320;
  double centre = right - 160.0;
  switch (position) {
    case NetworkType::BannerPosition::Top_Center: return {AdPosition::TOP, w, standard ? centre : 0};
    case NetworkType::BannerPosition::Top_Right: return {AdPosition::TOP, w, standard ? double(right) : 0};
    case NetworkType::BannerPosition::Top_Left: return {AdPosition::TOP, w, 0};
    case NetworkType::BannerPosition::Bottom_Center: return {AdPosition::BOTTOM, w, standard ? centre : 0};
    case NetworkType::BannerPosition::Bottom_Right: return {AdPosition::BOTTOM, w, standard ? double(right) : 0};
    case NetworkType::BannerPosition::Bottom_Left: return {AdPosition::BOTTOM, w, 0};
  }
  return {AdPosition::CUSTOM, 0, 0};
}

// A top banner sits at y = 0; with a height of 800 from AdUtility, a bottom one sits at 750.
void AudienceNetworkBanner::Show(const AdValue& adValue) {
  if (!adView) return;
  double y = adValue.pos == AdPosition::BOTTOM ? AdUtility::Height(world()) - kBannerHeight : 0;
  adView->Show(adValue.xposition, y, adValue.width, kBannerHeight);
}

void AudienceNetworkBanner::BannerLoaded() {
  Logs::ShowLog("Audience Network Banner Loaded", LogType::Info);
  Show(GetAdPosition(bannerPosition));
}

// Only logs: the view stays until the next LoadAd or HideAd, and nothing here tries again.
void AudienceNetworkBanner::BannerFailedToLoad(const std::string& error) {
  Logs::ShowLog("Audience Network Banner failed to Load with error: " + error, LogType::Info);
}

void AudienceNetworkBanner::BannerImpressionLog() {
  Logs::ShowLog("Audience Network Banner Impression Logged", LogType::Info);
}

void AudienceNetworkBanner::BannerClicked() { Logs::ShowLog("Audience Network Banner Clicked", LogType::Info); }

}  // namespace Korvane::Adpater::AudienceNetwork
