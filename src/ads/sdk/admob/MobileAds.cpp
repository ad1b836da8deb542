/*
 * Forwards the public operations to one shared Library, which holds the settings, the recorded
 * requests, the screen and the banners. Ad objects take the same Library through library(), so a
 * setting changed here affects their next load or show. Closing and tapping the test ad go to the
 * full-screen code, which acts on whichever ad holds the screen.
 */
#include "sdk/admob/MobileAds.h"

#include "core/World.h"
#include "sdk/admob/detail/BannerState.h"
#include "sdk/admob/detail/FullScreenAd.h"
#include "sdk/admob/detail/Library.h"

namespace GoogleMobileAds::Api {

MobileAds::MobileAds() : library_(std::make_shared<detail::Library>()) {}

MobileAds::~MobileAds() = default;

MobileAds& MobileAds::Of(engine::World& world) { return world.Statics<MobileAds>(); }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  ++library_->initializeCount;
  // The call is counted even without a callback; an empty function is not queued, since calling it
  // would throw.
  if (onComplete) library_->Deliver(0, [onComplete = std::move(onComplete)] { onComplete(InitializationStatus{}); });
}

int MobileAds::initializeCount() const { return library_->initializeCount; }

void MobileAds::Configure(const MobileAdsSettings& settings) { library_->settings = settings; }

MobileAdsSettings& MobileAds::settings() { return library_->settings; }

std::vector<RecordedRequest> MobileAds::requests() const { return library_->Requests(); }

void MobileAds::ClearRequests() { library_->ClearRequests(); }

std::optional<ShownAd> MobileAds::shownAd() const {
  auto s = library_->Screen();
  if (!s) return std::nullopt;
  return ShownAd{s->format, s->adUnitId};
}

std::vector<ShownBanner> MobileAds::banners() const {
  std::vector<ShownBanner> out;
  // Hidden, still loading and destroyed banners are skipped. Each one is checked under its own
  // lock, so the list is not one single snapshot.
  for (auto& b : library_->Banners())
    if (b->visible()) out.push_back({b->adUnitId, b->size, b->position});
  return out;
}

void MobileAds::CloseTestAd(bool watchedToEnd) { detail::CloseScreen(*library_, watchedToEnd); }

bool MobileAds::TapTestAd() { return detail::TapScreen(*library_); }

void MobileAds::Settle() { library_->Settle(); }

void MobileAds::AnswerNow() { library_->AnswerNow(); }

}  // namespace GoogleMobileAds::Api
