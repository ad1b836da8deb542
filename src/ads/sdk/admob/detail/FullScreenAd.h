#pragma once
// The life of a full-screen ad object (interstitial or rewarded), shared by InterstitialAd and RewardedAd:
// empty → loading → ready → showing → spent. See MobileAds.h for the rules.
#include <memory>
#include <string>

#include "sdk/admob/AdEvent.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/EventArgs.h"
#include "sdk/admob/LibraryRecords.h"
#include "sdk/simulation/FullScreenLife.h"

namespace GoogleMobileAds::Api::detail {

class Library;

struct FullScreenState : AdSimulation::FullScreenLife {
  FullScreenState(AdFormat f, std::string id) : format(f), adUnitId(std::move(id)) {}

  const AdFormat format;
  const std::string adUnitId;
  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdOpening;
  AdEvent<AdErrorEventArgs> OnAdFailedToShow;
  AdEvent<Reward> OnUserEarnedReward;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;
};

class FullScreenAd {
 public:
  FullScreenAd(std::shared_ptr<Library> library, AdFormat format, std::string adUnitId);
  ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  /// The operations of InterstitialAd and RewardedAd (see there).
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  FullScreenState& state() const { return *state_; }

 private:
  std::shared_ptr<Library> library_;
  std::shared_ptr<FullScreenState> state_;
};

/// Closes the full-screen ad on screen as its close control does; a rewarded ad watched to the end pays first.
void CloseScreen(Library& library, bool watchedToEnd);
/// A tap on the full-screen ad on screen: the viewer leaves the application. False when none is shown.
bool TapScreen(Library& library);

}  // namespace GoogleMobileAds::Api::detail
