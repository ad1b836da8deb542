#pragma once
// The state one desktop library instance shares between its objects and its thread: the settings, the
// delivery of answers, the requests received, the full-screen test ad and the banners.
#include <functional>
#include <string>

#include "sdk/admob/AdRequest.h"
#include "sdk/admob/LibraryRecords.h"
#include "sdk/admob/MobileAdsSettings.h"
#include "sdk/admob/detail/Dispatcher.h"
#include "sdk/simulation/LibraryState.h"

namespace GoogleMobileAds::Api::detail {

struct FullScreenState;
struct BannerState;

class Library : public AdSimulation::LibraryState<RecordedRequest, FullScreenState, BannerState> {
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

 private:
  Dispatcher dispatcher_;  // destroyed first: its thread stops while the state it answers into is still there
};

}  // namespace GoogleMobileAds::Api::detail
