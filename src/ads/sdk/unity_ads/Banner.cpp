/*
 * Passes the banner calls to the library object it shares with Advertisement. The position, load
 * and visibility are kept there under the library's lock, so copies of a Banner all act on the
 * same banner.
 */
#include "sdk/unity_ads/Banner.h"

#include "sdk/unity_ads/detail/Library.h"

namespace UnityEngine::Advertisements {

void Banner::SetPosition(BannerPosition position) { library_->SetBannerPosition(position); }

void Banner::Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options) {
  library_->LoadBanner(placementId, std::move(options));
}

void Banner::Show(const std::string& placementId, std::shared_ptr<BannerOptions> options) {
  library_->ShowBanner(placementId, std::move(options));
}

void Banner::Hide(bool destroy) { library_->HideBanner(destroy); }

bool Banner::isLoaded() const { return library_->BannerLoaded(); }

}  // namespace UnityEngine::Advertisements
