#pragma once
// The state one desktop library instance shares between its objects and its thread: the settings, the
// delivery of answers, the requests received, the full-screen test ad and the banners.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/admob/AdRequest.h"
#include "sdk/admob/LibraryRecords.h"
#include "sdk/admob/MobileAdsSettings.h"
#include "sdk/admob/detail/Dispatcher.h"

namespace GoogleMobileAds::Api::detail {

struct FullScreenState;
struct BannerState;

class Library {
 public:
  /// Read and written on the main thread only.
  MobileAdsSettings settings;
  int initializeCount = 0;

  /// Runs task as the settings deliver: on the library's thread after delaySeconds, or now when inline.
  void Deliver(double delaySeconds, std::function<void()> task);
  /// See MobileAds::Settle and MobileAds::AnswerNow.
  void Settle() { dispatcher_.Settle(); }
  void AnswerNow() { dispatcher_.AnswerNow(); }

  /// Keeps a request the network received; the list is read back with Requests.
  void Record(AdFormat format, const std::string& adUnitId, const AdRequest& request);
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

  /// Puts an ad on the screen; false when another one is there.
  bool TakeScreen(const std::shared_ptr<FullScreenState>& ad);
  /// Takes the ad off the screen if it is the one there.
  void ReleaseScreen(const FullScreenState* ad);
  std::shared_ptr<FullScreenState> Screen() const;

  /// Lists a banner view for banners on screen; it leaves the list once gone.
  void AddBanner(const std::shared_ptr<BannerState>& banner);
  /// Banners not destroyed, oldest first.
  std::vector<std::shared_ptr<BannerState>> Banners() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::shared_ptr<FullScreenState> screen_;
  std::vector<std::weak_ptr<BannerState>> banners_;
  Dispatcher dispatcher_;  // last: its thread stops first, while the rest is still there
};

}  // namespace GoogleMobileAds::Api::detail
