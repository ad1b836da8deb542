#pragma once
// The state one desktop library instance shares between its objects and its thread: the settings, the
// delivery of answers, the requests received, the screen size, the full-screen test ad and the banners.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/audience_network/AudienceNetworkSettings.h"
#include "sdk/audience_network/LibraryRecords.h"
#include "sdk/simulation/Dispatcher.h"

namespace AudienceNetwork::detail {

struct FullScreenState;
struct BannerState;

class Library {
 public:
  /// Read and written on the main thread only.
  AudienceNetworkSettings settings;
  int initializeCount = 0;
  /// The screen in the library's units (density-independent points).
  double screenWidth = 0;
  double screenHeight = 0;

  /// Runs task as the settings deliver: on the library's thread after delaySeconds, or now when inline.
  void Deliver(double delaySeconds, std::function<void()> task);
  void Settle() { dispatcher_.Settle(); }
  void AnswerNow() { dispatcher_.AnswerNow(); }

  void Record(AdFormat format, const std::string& placementId);
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

  /// Puts an ad on the screen; false when another one is there.
  bool TakeScreen(const std::shared_ptr<FullScreenState>& ad);
  /// Takes the ad off the screen if it is the one there.
  void ReleaseScreen(const FullScreenState* ad);
  std::shared_ptr<FullScreenState> Screen() const;

  /// Lists a banner view; it leaves the list once gone.
  void AddBanner(const std::shared_ptr<BannerState>& banner);
  /// Banner views not yet gone, oldest first.
  std::vector<std::shared_ptr<BannerState>> Banners() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::shared_ptr<FullScreenState> screen_;
  std::vector<std::weak_ptr<BannerState>> banners_;
  AdSimulation::Dispatcher dispatcher_;  // last: its thread stops first, while the rest is still there
};

}  // namespace AudienceNetwork::detail
