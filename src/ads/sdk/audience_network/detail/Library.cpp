#include "sdk/audience_network/detail/Library.h"

namespace AudienceNetwork::detail {

void Library::Deliver(double delaySeconds, std::function<void()> task) {
  if (settings.delivery == Delivery::Inline)
    task();
  else
    dispatcher_.Enqueue(delaySeconds, std::move(task));
}

void Library::Record(AdFormat format, const std::string& placementId) {
  std::lock_guard lock(mutex_);
  requests_.push_back({format, placementId});
}

std::vector<RecordedRequest> Library::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void Library::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

bool Library::TakeScreen(const std::shared_ptr<FullScreenState>& ad) {
  std::lock_guard lock(mutex_);
  if (screen_) return false;
  screen_ = ad;
  return true;
}

void Library::ReleaseScreen(const FullScreenState* ad) {
  std::lock_guard lock(mutex_);
  if (screen_.get() == ad) screen_.reset();
}

std::shared_ptr<FullScreenState> Library::Screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

void Library::AddBanner(const std::shared_ptr<BannerState>& banner) {
  std::lock_guard lock(mutex_);
  std::erase_if(banners_, [](const std::weak_ptr<BannerState>& b) { return b.expired(); });
  banners_.push_back(banner);
}

std::vector<std::shared_ptr<BannerState>> Library::Banners() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<BannerState>> out;
  for (auto& weak : banners_)
    if (auto b = weak.lock()) out.push_back(std::move(b));
  return out;
}

}  // namespace AudienceNetwork::detail
