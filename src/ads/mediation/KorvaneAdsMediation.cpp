/*
 * Runs the ads of one World from a single component that survives scene loads. Initialize builds
 * the adapter registry, starts the adapters the configuration lists and sets isInitialized last,
 * and the show and load calls do nothing before that. A show call passes Guard, picks the screen's
 * entry by id, and turns the entry's ad type numbers into adapters through the registry.
 * Interstitial and rewarded ads are requested ahead, on scene loads, and shown only if ready;
 * banners and native ads are requested at the moment they are shown. Rewarded events come back
 * through the World's shared lists and are relayed to this component's own.
 */
#include "mediation/KorvaneAdsMediation.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "mediation/InterstitialBase.h"
#include "mediation/KorvaneAdsData.h"
#include "mediation/Logs.h"
#include "mediation/NetworkInitialization.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Korvane {
namespace {

using Base::NetworkInitialization;
using Base::NetworkType;
using Logger::Logs;
using Logger::LogType;

// The surviving instance of one World, kept in its statics.
struct MediationStatics {
  engine::ObjectRef<KorvaneAdsMediation> instance;
};

}  // namespace

// Null until an instance has gone through Awake, and null again once that instance is removed.
KorvaneAdsMediation* KorvaneAdsMediation::Instance(engine::World& world) {
  return world.Statics<MediationStatics>().instance.get();
}

KorvaneAdsMediation* KorvaneAdsMediation::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? Instance(*world) : nullptr;
}

// The first instance to wake in a World wins. A later one destroys its whole game object and
// returns before DontDestroyOnLoad, so it neither replaces the survivor nor starts the networks.
void KorvaneAdsMediation::Awake() {
  MediationStatics& statics = world().Statics<MediationStatics>();
  if (KorvaneAdsMediation* other = statics.instance.get(); other && other != this) {
    duplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  statics.instance = this;
  world().DontDestroyOnLoad(gameObject());
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config) return;  // no configuration: ads stay off (its error is logged once)
  // An automatic start sets the consent back to Default first, so a consent value stored in the
  // configuration counts only when Init is something else and Initialize is called from outside.
  if (config->Init == NetworkType::InitializiationType::Auto) {
    DefaultConsent();
    Initialize();
  }
}

// Compares the screen with the one seen last frame, so the adapter hears of a change once and not
// on every frame. Only the adapter of the latest ShowBanner is told.
void KorvaneAdsMediation::Update() {
  const engine::ScreenSize& now = world().device().screen();
  if (now == screen_) return;
  screen_ = now;
  if (bannerAdNetwork) bannerAdNetwork->ScreenChanged();
}

void KorvaneAdsMediation::OnDestroy() {
  if (duplicate_) return;
  // The listener captures this without an owner, so it must be taken off by hand or a later scene
  // load would call a destroyed component. FindSystem may give null, in which case there is no
  // list left to leave.
  if (sceneListener_)
    if (auto* scenes = world().FindSystem<engine::SceneManager>()) scenes->RemoveSceneLoaded(sceneListener_);
  sceneListener_ = 0;
}

void KorvaneAdsMediation::Initialize() {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config) return;
  // Returns before starting_ is set, so Initialize can still start the ads later if hideAds is
  // turned off.
  if (config->hideAds) {
    Logs::ShowLog("Hide Ads are true. So, not initialization Korvane.", LogType::Info);
    return;
  }
  // Started once: a second call would subscribe to scene loads twice and find the registry built.
  if (starting_) return;
  // Set before InitKorvane, so a call to Initialize made from inside its callbacks returns at
  // once.
  starting_ = true;
  InitKorvane();
  sceneListener_ = engine::SceneManager::Of(world()).AddSceneLoaded([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void KorvaneAdsMediation::InitKorvane() {
  // This builds the registry of the current World while the rest of the class uses world(), so the
  // component's World must be the current one here.
  KorvaneAdsData::InitializeAdNetworks([this] {
    InitializeAds([this] {
      Base::RewardedBase::OnAdLoaded(world()).Add(this, &KorvaneAdsMediation::OnAdLoaded);
      // Set clears the World's completed list first, dropping callbacks others added before, while
      // the loaded list above is only added to. Both entries have this component as owner and
      // lapse with it.
      Base::RewardedBase::OnAdCompleted(world()).Set(this, &KorvaneAdsMediation::OnAdCompleted);
      isInitialized = true;
    });
  });
  Logs::ShowLog("Korvane Initialized", LogType::Info);
}

// Walks every screen's entry, so a network listed on several screens, or both in a sequence and as
// failOver, is passed to InitializeAd again each time with the same list. Without a configuration
// the completion callback is not called and isInitialized stays false.
void KorvaneAdsMediation::InitializeAds(const std::function<void()>& OnCompleteInitialization) {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config) return;
  for (const NetworkType::SceneSequence& entry : config->sequence) {
    // The consent in force now, read at each call.
    for (auto n : entry.interstitial.sequence)
      NetworkInitialization::InitializeAd(n, initializedInterstitialAds, NetworkInitialization::interstitialID, config->consent);
    NetworkInitialization::InitializeAd(entry.interstitial.failOver, initializedInterstitialAds,
                                        NetworkInitialization::interstitialID, config->consent);
    for (auto n : entry.rewarded.sequence)
      NetworkInitialization::InitializeAd(n, initializedRewardedAds, NetworkInitialization::rewardedVideoID, config->consent);
    NetworkInitialization::InitializeAd(entry.rewarded.failOver, initializedRewardedAds,
                                        NetworkInitialization::rewardedVideoID, config->consent);
    for (auto n : entry.banner.sequence)
      NetworkInitialization::InitializeAd(n, initializedBannerAds, NetworkInitialization::bannerID, config->consent);
    NetworkInitialization::InitializeAd(entry.banner.failOver, initializedBannerAds, NetworkInitialization::bannerID,
                                        config->consent);
    if (entry.nativeAd._enable)
      NetworkInitialization::InitializeAd(entry.nativeAd.sequence, initializedNativeAds, NetworkInitialization::nativeID,
                                          config->consent);
  }
  Logs::ShowLog("InitializeAds Initialized", LogType::Info);
  if (OnCompleteInitialization) OnCompleteInitialization();
}

// Changes only the configuration in memory and calls no adapter. InitializeAds reads the value
// when it starts the networks, so call this before Initialize for them to start with it.
void KorvaneAdsMediation::GrantConsent() {
  if (SO::AdSequence* config = SO::AdSequence::Instance(world())) config->consent = NetworkType::Consent::Granted;
  Logs::ShowLog("Consent Granted", LogType::Info);
}

void KorvaneAdsMediation::RevokeConsent() {
  if (SO::AdSequence* config = SO::AdSequence::Instance(world())) config->consent = NetworkType::Consent::Revoked;
  Logs::ShowLog("Consent Revoked", LogType::Info);
}

void KorvaneAdsMediation::DefaultConsent() {
  if (SO::AdSequence* config = SO::AdSequence::Instance(world())) config->consent = NetworkType::Consent::Default;
  Logs::ShowLog("Consent Default", LogType::Info);
}

// Gives the configuration when ads may run, otherwise null. The hideAds test comes first, so an
// application with ads hidden gets no error for never having initialised.
SO::AdSequence* KorvaneAdsMediation::Guard() {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config || config->hideAds) return nullptr;
  if (!isInitialized) {
    // Straight to the engine log: it shows whatever the log level.
    engine::Log::Error("Korvane is not Initialize. Call Initialize Method first");
    return nullptr;
  }
  return config;
}

// With three entries, ids 0 to 2 are valid, while -1 and 3 log an error and give null. The pointer
// leads into config.sequence and holds only while that vector is unchanged.
const NetworkType::SceneSequence* KorvaneAdsMediation::Entry(SO::AdSequence& config, int id) {
  // Negative ids are as far out of range as ids past the end.
  if (id < 0 || static_cast<size_t>(id) >= config.sequence.size()) {
    Logs::ShowLog("Scene Id is out of range", LogType::Error);
    return nullptr;
  }
  return &config.sequence[static_cast<size_t>(id)];
}

// Null when the number has no adapter or its adapter is of another kind, each with its own error
// line. Callers treat null as a network to pass over: an interstitial sequence of 3, 0 logs an
// error for 3 and goes on to 0.
template <class U>
U* KorvaneAdsMediation::Adapter(int32_t number, const char* kind) {
  U* adapter = NetworkInitialization::GetAdNetwork<U>(world(), number);
  if (!adapter) {
    Logs::ShowLog(NetworkInitialization::Entry(world(), number)
                      ? fmt::format("Ad type {} is not a {} adapter; skipped", number, kind)
                      : fmt::format("No {} adapter for ad type {}; skipped", kind, number),
                  LogType::Error);
  }
  return adapter;
}

// Tries the sequence in order, then failOver, and shows at most one ad. With the sequence Unity,
// Admob and failOver AudienceNetwork, if 1 is not ready and 0 is, 0 is shown and 2 is never asked.
// The failOver must be ready too; nothing is loaded on demand, and false means nothing was shown.
template <class U, class E>
bool KorvaneAdsMediation::ShowFirstReady(const std::vector<E>& sequence, E failOver, const char* kind) {
  for (E type : sequence) {
    U* adapter = Adapter<U>(static_cast<int32_t>(type), kind);
    if (adapter && adapter->isAdLoaded()) {
      adapter->ShowAd();
      return true;
    }
  }
  U* adapter = Adapter<U>(static_cast<int32_t>(failOver), kind);
  if (adapter && adapter->isAdLoaded()) {
    adapter->ShowAd();
    return true;
  }
  return false;
}

void KorvaneAdsMediation::LoadAds() {
  if (!Guard()) return;
  for (int32_t n : initializedInterstitialAds)
    if (auto* adapter = Adapter<Base::InterstitialBase>(n, "interstitial")) adapter->LoadAd();
  for (int32_t n : initializedRewardedAds)
    if (auto* adapter = Adapter<Base::RewardedBase>(n, "rewarded")) adapter->LoadAd();
}

void KorvaneAdsMediation::ShowInterstitialAd(int id) {
  SO::AdSequence* config = Guard();
  if (!config) return;
  const NetworkType::SceneSequence* entry = Entry(*config, id);
  if (!entry) return;
  // Set only after the id passed Entry, so sceneId keeps the last valid id, even if no ad turns
  // out to be ready.
  sceneId = id;
  ShowFirstReady<Base::InterstitialBase>(entry->interstitial.sequence, entry->interstitial.failOver, "interstitial");
}

void KorvaneAdsMediation::ShowRewardedAd(int id) {
  SO::AdSequence* config = Guard();
  if (!config) return;
  const NetworkType::SceneSequence* entry = Entry(*config, id);
  if (!entry) return;
  sceneId = id;
  ShowFirstReady<Base::RewardedBase>(entry->rewarded.sequence, entry->rewarded.failOver, "rewarded");
}

void KorvaneAdsMediation::ShowBanner(int id) {
  SO::AdSequence* config = Guard();
  if (!config) return;
  const NetworkType::SceneSequence* entry = Entry(*config, id);
  if (!entry) return;
  sceneId = id;
  // Only the first network is asked, and no other replaces it when it fails.
  const NetworkType::Banner& banner = entry->banner;
  // With the sequence 21, 20 and failOver 22, only 21 is used; 22 is used only when the sequence
  // is empty.
  auto number = banner.sequence.empty() ? banner.failOver : banner.sequence.front();
  auto* adapter = Adapter<Base::BannerBase>(static_cast<int32_t>(number), "banner");
  if (!adapter) return;
  // One banner at most on the screen: another network's banner still up goes first.
  if (bannerAdNetwork && bannerAdNetwork != adapter) bannerAdNetwork->HideAd();
  // Kept after HideBanner as well; hiding again does no harm, since HideAd does nothing when no
  // banner is there.
  bannerAdNetwork = adapter;
  adapter->LoadAd(banner.BannerSize, banner.bannerPosition);
  // Set on the request; the banner itself appears only once it has loaded.
  isShowingBanner = true;
}

void KorvaneAdsMediation::HideBanner() {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config || config->hideAds) return;
  if (bannerAdNetwork) bannerAdNetwork->HideAd();
}

void KorvaneAdsMediation::ShowIconAd(engine::GameObject* _icon, int id) {
  SO::AdSequence* config = Guard();
  if (!config) return;
  const NetworkType::SceneSequence* entry = Entry(*config, id);
  if (!entry) return;
  sceneId = id;
  if (!_icon) return;
  if (!entry->iconAd._enable || config->_icon.empty()) {
    _icon->SetActive(false);
    return;
  }
  _icon->SetActive(true);
  if (auto* image = _icon->GetComponent<engine::Image>()) image->sprite = config->_icon;
  if (auto* rect = _icon->GetComponent<engine::RectTransform>()) rect->sizeDelta = entry->iconAd._size;
  engine::Button* button = _icon->AddComponent<engine::Button>();
  // Shown again on each activation of the icon: the button keeps the one handler it was given.
  std::erase_if(iconLinks_, [](const IconLink& link) { return !link.button; });
  // Without this test, showing the same icon again would add another listener, and one click would
  // open the link several times.
  bool linked = std::any_of(iconLinks_.begin(), iconLinks_.end(), [&](const IconLink& link) { return link.button == button; });
  if (linked) return;
  // The handler captures the World and not this, so it does not depend on the component still
  // being there.
  engine::World* w = &world();
  // The link is read at click time; the button's World outlives the button.
  int listener = button->onClick.AddListener([w] {
    if (SO::AdSequence* c = SO::AdSequence::Instance(*w)) w->device().OpenURL(c->_url);
  });
  iconLinks_.push_back({button, listener});
}

// Only deactivates the object; its button and link stay, ready for the next ShowIconAd.
void KorvaneAdsMediation::HideIconAd(engine::GameObject* _icon) {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config || config->hideAds || !_icon) return;
  _icon->SetActive(false);
}

void KorvaneAdsMediation::ShowNativeAd(int id, engine::GameObject* registerObject, engine::RawImage* adIcon,
                                       engine::RawImage* adChoices, engine::Text* adHeadline,
                                       engine::Text* adCallToAction) {
  SO::AdSequence* config = Guard();
  if (!config) return;
  const NetworkType::SceneSequence* entry = Entry(*config, id);
  if (!entry || !entry->nativeAd._enable) return;
  sceneId = id;
  auto* adapter = Adapter<Base::NativeBase>(static_cast<int32_t>(entry->nativeAd.sequence), "native");
  if (!adapter) return;
  // Remembered so that HideNativeAd can reach it. Nothing is hidden first, as ShowBanner does,
  // because NativeAdType has a single value and no other network's native ad can be up.
  nativeAdNetwork = adapter;
  adapter->LoadAd(registerObject, adIcon, adChoices, adHeadline, adCallToAction);
}

void KorvaneAdsMediation::HideNativeAd() {
  SO::AdSequence* config = SO::AdSequence::Instance(world());
  if (!config || config->hideAds) return;
  if (nativeAdNetwork) nativeAdNetwork->HideAd();
}

void KorvaneAdsMediation::OnAdLoaded() {
  if (!OnRewardedAdLoaded.empty()) OnRewardedAdLoaded.Invoke();
}

void KorvaneAdsMediation::OnAdCompleted() {
  if (!OnRewardedAdCompleted.empty()) OnRewardedAdCompleted.Invoke();
}

// Looks at every started rewarded network, not at one screen's. If screen 0 lists only 10, screen
// 1 lists 11 and just 11 is ready, this is true although ShowRewardedAd(0) shows nothing. It
// bypasses Adapter and so logs nothing, which suits frequent polling.
bool KorvaneAdsMediation::AnyRewardedAdLoaded() {
  if (!isInitialized) return false;
  for (int32_t n : initializedRewardedAds)
    if (auto* adapter = NetworkInitialization::GetAdNetwork<Base::RewardedBase>(world(), n); adapter && adapter->isAdLoaded())
      return true;
  return false;
}

// The scene's name plays no part: each load requests ads from all started interstitial and
// rewarded networks.
void KorvaneAdsMediation::OnSceneLoaded(const std::string&) { LoadAds(); }

}  // namespace Korvane
