/*
 * Gives a World its simulated ad library and lets a test or window steer it and read it back.
 * Nearly all calls pass to one shared detail::Library, which holds the settings, requests, screen
 * and banners. Of also refreshes the screen size, which banners then uses to work out where each
 * view is drawn.
 */
#include "sdk/audience_network/AudienceNetworkAds.h"

#include <algorithm>

#include "core/World.h"
#include "device/Device.h"
#include "sdk/audience_network/detail/BannerState.h"
#include "sdk/audience_network/detail/FullScreenAd.h"
#include "sdk/audience_network/detail/Library.h"

namespace AudienceNetwork {

AudienceNetworkAds::AudienceNetworkAds() : library_(std::make_shared<detail::Library>()) {}

AudienceNetworkAds::~AudienceNetworkAds() = default;

AudienceNetworkAds& AudienceNetworkAds::Of(engine::World& world) {
  AudienceNetworkAds& ads = world.Statics<AudienceNetworkAds>();
  const engine::ScreenSize& screen = world.device().screen();
  // Pixels to density-independent points: 1080 pixels at 480 dpi give 360. The size stays as the
  // latest Of call left it, so a changed screen shows up only after another call.
  ads.library_->screenWidth = screen.width * 160.0 / screen.dpi;
  ads.library_->screenHeight = screen.height * 160.0 / screen.dpi;
  return ads;
}

bool AudienceNetworkAds::IsInitialized() const { return library_->initializeCount > 0; }

void AudienceNetworkAds::Initialize() { ++library_->initializeCount; }

int AudienceNetworkAds::initializeCount() const { return library_->initializeCount; }

// Assigns in place, so a reference obtained from settings() stays valid and sees the new values.
void AudienceNetworkAds::Configure(const AudienceNetworkSettings& settings) { library_->settings = settings; }

AudienceNetworkSettings& AudienceNetworkAds::settings() { return library_->settings; }

double AudienceNetworkAds::ScreenWidth() const { return library_->screenWidth; }

double AudienceNetworkAds::ScreenHeight() const { return library_->screenHeight; }

std::vector<RecordedRequest> AudienceNetworkAds::requests() const { return library_->Requests(); }

void AudienceNetworkAds::ClearRequests() { library_->ClearRequests(); }

std::optional<ShownAd> AudienceNetworkAds::shownAd() const {
  auto s = library_->Screen();
  if (!s) return std::nullopt;
  return ShownAd{s->format, s->placementId};
}

std::vector<ShownBanner> AudienceNetworkAds::banners() const {
  std::vector<ShownBanner> out;
  for (auto& b : library_->Banners()) {
    if (!b->visible()) continue;
    detail::BannerState::Placement p = b->placement();
    // The view is placed inside the screen, as the network's own library places it, whatever x it was given.
    const double width = std::clamp(p.width, 0.0, library_->screenWidth);
    // Width is clamped first, which keeps this upper bound from going negative. On a 360-wide
    // screen, x 100 and width 320 give left 40; width 400 is drawn 360 wide at 0.
    const double left = std::clamp(p.x, 0.0, library_->screenWidth - width);
    out.push_back({b->placementId, p.x, p.y, p.width, p.height, left, width});
  }
  return out;
}

void AudienceNetworkAds::CloseTestAd(bool watchedToEnd) { detail::CloseScreen(*library_, watchedToEnd); }

bool AudienceNetworkAds::TapTestAd() { return detail::TapScreen(*library_); }

bool AudienceNetworkAds::TapBanner() {
  auto banners = library_->Banners();
  // Searched from the back to find the newest, passing over views that are hidden.
  auto it = std::find_if(banners.rbegin(), banners.rend(), [](auto& b) { return b->visible(); });
  if (it == banners.rend()) return false;
  auto s = *it;
  // The task carries the banner's state, as the local list may be gone when it runs. With
  // OwnThread, true can therefore be returned before the click callback is raised.
  library_->Deliver(0, [s] { s->Deliver([&] { s->AdViewDidClick.Raise(); }); });
  return true;
}

void AudienceNetworkAds::Settle() { library_->Settle(); }

void AudienceNetworkAds::AnswerNow() { library_->AnswerNow(); }

}  // namespace AudienceNetwork
