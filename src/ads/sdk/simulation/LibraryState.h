#pragma once
// What a desktop ad library instance keeps under its lock, shared by its objects and its thread: the
// requests its network received, the full-screen test ad on the screen, and the banner views. The
// AdMob and Audience Network libraries keep the same; each adds its settings and delivery.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace AdSimulation {

template <class Request, class ScreenAd, class BannerView>
class LibraryState {
 public:
  /// Keeps a request the network received; the list is read back with Requests.
  void Record(Request request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

  /// Puts an ad on the screen; false when another one is there.
  bool TakeScreen(const std::shared_ptr<ScreenAd>& ad) {
    std::lock_guard lock(mutex_);
    if (screen_) return false;
    screen_ = ad;
    return true;
  }
  /// Takes the ad off the screen if it is the one there.
  void ReleaseScreen(const ScreenAd* ad) {
    std::lock_guard lock(mutex_);
    if (screen_.get() == ad) screen_.reset();
  }
  std::shared_ptr<ScreenAd> Screen() const {
    std::lock_guard lock(mutex_);
    return screen_;
  }

  /// Lists a banner view; it leaves the list once gone.
  void AddBanner(const std::shared_ptr<BannerView>& banner) {
    std::lock_guard lock(mutex_);
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(banner);
  }
  /// Banner views not yet gone, oldest first.
  std::vector<std::shared_ptr<BannerView>> Banners() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& weak : banners_)
      if (auto b = weak.lock()) out.push_back(std::move(b));
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::shared_ptr<ScreenAd> screen_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace AdSimulation
