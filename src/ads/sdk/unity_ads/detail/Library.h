#pragma once
// The state one desktop library instance shares with its thread: the settings, the delivery of answers,
// the listeners, each placement's ad, the full-screen test ad, the banner, and what was handed over.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/simulation/Dispatcher.h"
#include "sdk/unity_ads/BannerLoadOptions.h"
#include "sdk/unity_ads/BannerOptions.h"
#include "sdk/unity_ads/BannerPosition.h"
#include "sdk/unity_ads/IUnityAdsListener.h"
#include "sdk/unity_ads/LibraryRecords.h"
#include "sdk/unity_ads/MetaData.h"
#include "sdk/unity_ads/UnityAdsSettings.h"

namespace UnityEngine::Advertisements::detail {

class Library {
 public:
  /// Read and written on the main thread only.
  UnityAdsSettings settings;

  // The operations of Advertisement and Banner (see there); main thread.
  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const;
  int initializeCount() const;
  std::string gameId() const;
  bool testMode() const;
  void SetMetaData(const MetaData& metaData);
  std::vector<MetaData> MetaDataHandedOver() const;
  void AddListener(std::shared_ptr<IUnityAdsListener> listener);
  void RemoveListener(const std::shared_ptr<IUnityAdsListener>& listener);
  int listenerCount() const;
  bool IsReady(const std::string& placementId) const;
  void Load(const std::string& placementId);
  void Show(const std::string& placementId);
  void CloseTestAd(ShowResult result);
  std::optional<ShownAd> Screen() const;

  void SetBannerPosition(BannerPosition position);
  void LoadBanner(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options);
  void ShowBanner(const std::string& placementId, std::shared_ptr<BannerOptions> options);
  void HideBanner(bool destroy);
  bool BannerLoaded() const;
  std::optional<ShownBanner> Banner() const;
  bool TapBanner();

  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

  void Settle() { dispatcher_.Settle(); }
  void AnswerNow() { dispatcher_.AnswerNow(); }

 private:
  enum class Phase { Empty, Loading, Ready };

  /// Runs task as the settings deliver: on the library's thread after delaySeconds, or now when inline.
  void Deliver(double delaySeconds, std::function<void()> task);
  /// Calls f on every listener as they stand now, off the lock.
  void Tell(const std::function<void(IUnityAdsListener&)>& f);
  void Finish(const std::string& placementId, ShowResult result);

  mutable std::mutex mutex_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<MetaData> metaData_;
  std::vector<std::shared_ptr<IUnityAdsListener>> listeners_;
  std::map<std::string, Phase> placements_;
  std::optional<std::string> screen_;  // the placement whose test ad is on the screen
  bool closing_ = false;
  std::vector<RecordedRequest> requests_;

  BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
  bool bannerLoading_ = false;
  std::shared_ptr<BannerLoadOptions> bannerLoadOptions_;  // the last load's: the answer goes to them
  std::optional<std::string> bannerLoaded_;               // the placement whose banner is loaded
  std::shared_ptr<BannerOptions> bannerOptions_;          // the shown banner's
  bool bannerVisible_ = false;
  BannerPosition bannerShownAt_ = BannerPosition::BOTTOM_CENTER;

  AdSimulation::Dispatcher dispatcher_;  // last: its thread stops first, while the rest is still there
};

}  // namespace UnityEngine::Advertisements::detail
