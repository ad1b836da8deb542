#pragma once
// The test screen: every public operation of the mediation behind a button, the icon and native hosts
// switched on and off, and a rewarded button that shows while a rewarded ad is ready.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"

namespace Korvane {

class Test : public engine::Component {
 public:
  /// Shown while a rewarded ad is ready.
  engine::ObjectRef<engine::GameObject> rewardedButton;
  /// The objects of the screen's IconAd and NativeAd hosts.
  engine::ObjectRef<engine::GameObject> iconAd;
  engine::ObjectRef<engine::GameObject> nativeAd;

  /// The scene id of the show buttons; 0 at start.
  int SequenceID = 0;

  /// The mediation's operations of the same names.
  void GrantConsent();
  void RevokeConsent();
  void InitializeKorvane();
  void LoadAds();
  void HideBanner();
  /// The scene id of the show buttons; hides the banner, loads ads, hides the icon and native ads.
  void UpdateSequenceID(int index);
  /// The interstitial, rewarded video and banner of SequenceID.
  void ShowAds();
  void ShowRewardedAds();
  void ShowBanner();
  /// Activate or deactivate the icon and native hosts' objects.
  void ShowIconAd();
  void HideIconAd();
  void ShowNativeAd();
  void HideNativeAd();
  /// Shows the rewarded button.
  void OnRewardedAdLoaded();
  /// Hides the rewarded button and logs the reward.
  void OnRewardedCompleted();

 protected:
  void Start() override;
};

}  // namespace Korvane
