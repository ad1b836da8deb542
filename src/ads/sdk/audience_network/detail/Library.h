#pragma once
// The state one desktop library instance shares between its objects and its thread: the settings, the
// delivery of answers, the requests received, the screen size, the full-screen test ad and the banners.
#include <functional>
#include <string>

#include "sdk/audience_network/AudienceNetworkSettings.h"
#include "sdk/audience_network/LibraryRecords.h"
#include "sdk/simulation/Dispatcher.h"
#include "sdk/simulation/LibraryState.h"

namespace AudienceNetwork::detail {

struct FullScreenState;
struct BannerState;

class Library : public AdSimulation::LibraryState<RecordedRequest, FullScreenState, BannerState> {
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

  /// Keeps a request the network received; the list is read back with Requests.
  void Record(AdFormat format, const std::string& placementId);

 private:
  AdSimulation::Dispatcher dispatcher_;  // destroyed first: its thread stops while the state it answers into is still there
};

}  // namespace AudienceNetwork::detail
