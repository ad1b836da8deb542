#pragma once
// The mediation that game code talks to for ads (through Instance(), after testing that it exists). It
// lives on one object of the launch scene that survives scene loads; a duplicate waking in a later scene
// removes itself. It starts the registry and the adapters, preloads interstitial and rewarded ads after
// every scene load, and shows the ads of a screen (a scene id: an index into the configuration's
// sequence) by trying the screen's networks in order with the fail-over rule of each ad kind.
//
// Everything runs on the main thread: the networks' answers reach the adapters through the World's queue
// of posted calls (see MainThreadGate), so OnRewardedAdCompleted's callbacks, the game's reward code, run
// on the main thread at the start of a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "device/DeviceSettings.h"
#include "mediation/AdSequence.h"
#include "mediation/BannerBase.h"
#include "mediation/NativeBase.h"
#include "mediation/RewardedBase.h"
#include "ui/Button.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace Korvane {

class KorvaneAdsMediation : public engine::Component {
 public:
  /// The current World's surviving mediation; null until one wakes, and after it is removed.
  static KorvaneAdsMediation* Instance();
  static KorvaneAdsMediation* Instance(engine::World& world);

  /// Raised when any rewarded adapter reports an ad ready.
  Base::RewardedBase::AdLoaded OnRewardedAdLoaded;
  /// Raised when any rewarded adapter reports the reward earned; the game adds and removes its callbacks.
  Base::RewardedBase::AdCompleted OnRewardedAdCompleted;

  /// Starts the mediation once (unless hideAds is set); later calls change nothing.
  void Initialize();
  /// Sets the configuration's consent (in memory); it reaches only adapters initialised after it.
  void GrantConsent();
  void RevokeConsent();
  void DefaultConsent();
  /// Asks every initialised interstitial and rewarded adapter to load an ad.
  void LoadAds();
  /// Asks the screen's banner network (its first, else its failOver) to load and show a banner.
  void ShowBanner(int sceneId);
  /// Hides the banner of the last banner request.
  void HideBanner();
  /// Shows the interstitial of the screen's first network with one ready, else of its failOver.
  void ShowInterstitialAd(int sceneId);
  /// Shows the rewarded video of the screen's first network with one ready, else of its failOver.
  void ShowRewardedAd(int sceneId);
  /// Shows the screen's icon ad in _icon (its picture, its size, a tap opening the link), or hides _icon
  /// when the screen's icon ad is off.
  void ShowIconAd(engine::GameObject* _icon, int sceneId);
  /// Deactivates _icon (unless ads are hidden).
  void HideIconAd(engine::GameObject* _icon);
  /// Asks the screen's native network for an ad in these elements (when the screen's native ad is on).
  void ShowNativeAd(int sceneId, engine::GameObject* registerObject, engine::RawImage* adIcon,
                    engine::RawImage* adChoices, engine::Text* adHeadline, engine::Text* adCallToAction);
  /// Hides the native ad of the last native request.
  void HideNativeAd();

  /// The last scene id a show call accepted.
  int SceneId() const { return sceneId; }
  /// True from the first banner request on.
  bool ShowingBanner() const { return isShowingBanner; }
  /// True once the start has completed.
  bool IsInitialized() const { return isInitialized; }
  /// Whether some initialised rewarded adapter has an ad ready (for screens that start after its notice).
  bool AnyRewardedAdLoaded();
  /// The numbers initialised per ad kind, in the order of initialisation.
  const std::vector<int32_t>& InitializedInterstitialAds() const { return initializedInterstitialAds; }
  const std::vector<int32_t>& InitializedRewardedAds() const { return initializedRewardedAds; }
  const std::vector<int32_t>& InitializedBannerAds() const { return initializedBannerAds; }
  const std::vector<int32_t>& InitializedNativeAds() const { return initializedNativeAds; }

 protected:
  void Awake() override;
  /// A screen that changed size or turned has the banner on it placed again.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAdLoaded();
  void OnAdCompleted();
  void OnSceneLoaded(const std::string& scene);
  void InitKorvane();
  void InitializeAds(const std::function<void()>& OnCompleteInitialization);

  /// The configuration when ads may run; null otherwise (with the not-initialised error when that is why).
  SO::AdSequence* Guard();
  /// The screen's entry for a show call; null (with the out-of-range error) for a bad id.
  const Base::NetworkType::SceneSequence* Entry(SO::AdSequence& config, int id);
  template <class U>
  U* Adapter(int32_t number, const char* kind);
  template <class U, class E>
  bool ShowFirstReady(const std::vector<E>& sequence, E failOver, const char* kind);

  struct IconLink {
    engine::ObjectRef<engine::Button> button;
    int listener = 0;
  };

  std::vector<int32_t> initializedInterstitialAds;
  std::vector<int32_t> initializedRewardedAds;
  std::vector<int32_t> initializedBannerAds;
  std::vector<int32_t> initializedNativeAds;
  int sceneId = 0;
  bool isInitialized = false;
  Base::BannerBase* bannerAdNetwork = nullptr;
  bool isShowingBanner = false;
  Base::NativeBase* nativeAdNetwork = nullptr;

  bool starting_ = false;      // Initialize has begun: a second call changes nothing
  int sceneListener_ = 0;      // the scene-loaded subscription
  bool duplicate_ = false;     // woke while another mediation was the instance
  engine::ScreenSize screen_;  // the device's screen at the last frame
  std::vector<IconLink> iconLinks_;  // one link handler per icon button, however often it is shown
};

}  // namespace Korvane
