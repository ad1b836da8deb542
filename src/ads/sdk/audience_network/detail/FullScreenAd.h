#pragma once
// The life of a full-screen ad object (interstitial or rewarded video), shared by InterstitialAd and
// RewardedVideoAd: empty → loading → ready → showing → empty again once it closes, so the same object
// loads the next ad. See AudienceNetworkAds.h for the rules.
#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "sdk/audience_network/LibraryRecords.h"
#include "sdk/simulation/FullScreenLife.h"
#include "sdk/simulation/Delegate.h"

namespace AudienceNetwork::detail {

class Library;

struct FullScreenState : AdSimulation::FullScreenLife {
  FullScreenState(AdFormat f, std::string id) : format(f), placementId(std::move(id)) {}

  const AdFormat format;
  const std::string placementId;
  AdSimulation::Delegate<> DidLoad;
  AdSimulation::Delegate<std::string> DidFailWithError;
  AdSimulation::Delegate<> WillLogImpression;
  AdSimulation::Delegate<> DidClick;
  AdSimulation::Delegate<> DidClose;
  AdSimulation::Delegate<> DidSucceed;  // the server-side reward check passed (rewarded videos)
  AdSimulation::Delegate<> DidFail;     // it did not
};

class FullScreenAd {
 public:
  FullScreenAd(std::shared_ptr<Library> library, AdFormat format, std::string placementId);
  ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  /// The operations of InterstitialAd and RewardedVideoAd (see there).
  void Register(engine::GameObject* gameObject) { registered_ = gameObject; }
  engine::GameObject* registered() const { return registered_.get(); }
  void LoadAd();
  bool IsValid() const { return !state_->destroyed(); }
  bool IsLoaded() const;
  bool Show();
  void Dispose();
  FullScreenState& state() const { return *state_; }

 private:
  std::shared_ptr<Library> library_;
  std::shared_ptr<FullScreenState> state_;
  engine::ObjectRef<engine::GameObject> registered_;
};

/// Closes the full-screen ad on the screen as its close control does; watchedToEnd runs the server-side
/// reward check of a rewarded video first. Nothing when none is shown.
void CloseScreen(Library& library, bool watchedToEnd);
/// A tap on the full-screen ad on the screen: a click. False when none is shown.
bool TapScreen(Library& library);

}  // namespace AudienceNetwork::detail
