/*
 * Configure sets up the simulated ad networks before the run, and Observe is then called after
 * each frame to report what they did. Requests are found by comparing each network's request list
 * with a counter kept here, so each list entry is printed once. Full-screen ads are handled
 * differently: an ad that is up is counted, printed and closed in the same call, which lets the
 * game go on.
 */
#include "app/play/AdWatcher.h"

#include <fmt/format.h>

#include "core/World.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/unity_ads/Advertisement.h"

namespace app {

namespace {

namespace gma = GoogleMobileAds::Api;
namespace an = AudienceNetwork;
namespace ua = UnityEngine::Advertisements;

// The "?" after the switch keeps a value outside the listed formats printable.
const char* FormatName(gma::AdFormat f) {
  switch (f) {
    case gma::AdFormat::Interstitial: return "interstitial";
    case gma::AdFormat::Rewarded: return "rewarded";
    case gma::AdFormat::Banner: return "banner";
    case gma::AdFormat::Native: return "native";
  }
  return "?";
}

// RewardedVideo is printed as "rewarded", so both networks' lines use the same word.
const char* FormatName(an::AdFormat f) {
  switch (f) {
    case an::AdFormat::Interstitial: return "interstitial";
    case an::AdFormat::RewardedVideo: return "rewarded";
    case an::AdFormat::Banner: return "banner";
  }
  return "?";
}

}  // namespace

void SetAdAnswers(engine::World& world, bool fill, bool inlineAnswers) {
  auto& admob = gma::MobileAds::Of(world).settings();
  admob.network.fill = fill;
  auto& audience = an::AudienceNetworkAds::Of(world).settings();
  audience.network.fill = fill;
  auto& unity = ua::Advertisement::Of(world).settings();
  unity.network.fill = fill;
  // Passing false leaves the delivery settings as they stand.
  if (inlineAnswers) {
    admob.delivery = gma::Delivery::Inline;
    audience.delivery = AdSimulation::Delivery::Inline;
    unity.delivery = AdSimulation::Delivery::Inline;
  }
}

void AdWatcher::Configure(engine::World& world, bool fill) {
  // Answers in frame order, and test ads left on screen until the bot closes them as a player would.
  SetAdAnswers(world, fill, true);
  gma::MobileAds::Of(world).settings().viewer = gma::Viewer::Stay;
  an::AudienceNetworkAds::Of(world).settings().viewer = an::Viewer::Stay;
  ua::Advertisement::Of(world).settings().viewer = ua::Viewer::Stay;
}

void AdWatcher::Observe(engine::World& world) {
  auto& admob = gma::MobileAds::Of(world);
  const auto admobRequests = admob.requests();
  // The counter is a member and keeps its place between calls: with 3 requests already printed and
  // 5 in the list, this prints entries 3 and 4. It relies on the list only growing at its end.
  for (; admobRequests_ < admobRequests.size(); ++admobRequests_) {
    const auto& r = admobRequests[admobRequests_];
    print_(fmt::format("ad request: AdMob {} ({})", FormatName(r.format), r.adUnitId));
  }
  auto& audience = an::AudienceNetworkAds::Of(world);
  const auto audienceRequests = audience.requests();
  for (; audienceRequests_ < audienceRequests.size(); ++audienceRequests_) {
    const auto& r = audienceRequests[audienceRequests_];
    print_(fmt::format("ad request: Audience Network {} ({})", FormatName(r.format), r.placementId));
  }
  auto& unity = ua::Advertisement::Of(world);
  const auto unityRequests = unity.requests();
  for (; unityRequests_ < unityRequests.size(); ++unityRequests_) {
    const auto& r = unityRequests[unityRequests_];
    print_(fmt::format("ad request: Unity Ads {} ({})", r.banner ? "banner" : "placement", r.placementId));
  }

  // Requests are printed before shown ads, so an ad requested and shown within one frame still
  // reads in that order. Each network is asked once per call, so a further ad from the same
  // network waits for the next call.
  if (const auto shown = admob.shownAd()) {
    ++shown_;
    print_(fmt::format("ad shown: AdMob {} ({}); watched and closed", FormatName(shown->format), shown->adUnitId));
    admob.CloseTestAd(true);
  }
  if (const auto shown = audience.shownAd()) {
    ++shown_;
    print_(fmt::format("ad shown: Audience Network {} ({}); watched and closed", FormatName(shown->format),
                       shown->placementId));
    audience.CloseTestAd(true);
  }
  if (const auto shown = unity.shownAd()) {
    ++shown_;
    print_(fmt::format("ad shown: Unity Ads {}; watched and closed", shown->placementId));
    unity.CloseTestAd(ua::ShowResult::Finished);
  }
}

}  // namespace app
