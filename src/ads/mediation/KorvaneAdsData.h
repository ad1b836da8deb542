#pragma once
// The mediation's static data: the ad-type numbers of the four ad kinds, the networks' id records with
// their defaults, the adapters' namespace and class names, and the id look-ups by ad type.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvane {

class KorvaneAdsData {
 public:
  KorvaneAdsData() = delete;

  // The numbers of the four kinds never overlap: one registry keyed by the number holds every adapter.
  enum class InterstitialAdType : int32_t { Admob = 0, Unity = 1, AudienceNetwork = 2, KorvaneAds = 3 };
  enum class RewardedAdType : int32_t { Admob = 10, Unity = 11, AudienceNetwork = 12 };
  enum class BannerAdType : int32_t { Admob = 20, Unity = 21, AudienceNetwork = 22 };
  enum class NativeAdType : int32_t { Admob = 30 };

  /// AdMob ad-unit ids; the defaults are AdMob's published test units.
  struct AdmobIDs {
    std::string Interstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string Banner = "ca-app-pub-3940256099942544/6300978111";
    std::string RewardedVideo = "ca-app-pub-3940256099942544/5224354917";
    std::string Native = "ca-app-pub-3940256099942544/2247696110";
  };
  /// Audience Network placement ids (application id, underscore, placement number).
  struct AudienceNetworkIDs {
    std::string Interstitial = "1402638216774352_1402638216774353";
    std::string Banner = "1402638216774352_1402638216774354";
    std::string RewardedVideo = "1402638216774352_1402638216774355";
  };
  /// The Unity Ads game id and the network's conventional placement names.
  struct UnityAdsIDs {
    std::string AppId = "3958071";
    std::string InterstitialPlacementID = "video";
    std::string BannerPlacementID = "banner";
    std::string RewardedPlacementID = "rewardedVideo";
  };
  struct AdIds {
    AdmobIDs admobIds;
    AudienceNetworkIDs audienceNetworkIds;
    UnityAdsIDs unityAdsIds;
  };

  static constexpr std::string_view _namespace = "Korvane";
  static constexpr std::string_view _namespaceAdapters = "Adpater";
  static constexpr std::string_view _namespaceAdaptersAdmob = "Admob";
  static constexpr std::string_view _namespaceAdaptersAudienceNetwork = "AudienceNetwork";
  static constexpr std::string_view _namespaceAdaptersUnityAds = "UnityAds";
  static constexpr std::string_view _namespaceAdaptersKorvaneAds = "KorvaneAds";
  static constexpr std::string_view _admobInterstitialClassName = "AdmobInterstitial";
  static constexpr std::string_view _audienceNetworkInterstitialClassName = "AudienceNetworkInterstitial";
  static constexpr std::string_view _unityInterstitialClassName = "UnityInterstitial";
  static constexpr std::string_view _korvaneAdsInterstitialClassName = "KorvaneInterstitial";
  static constexpr std::string_view _admobRewardedClassName = "AdmobRewarded";
  static constexpr std::string_view _audienceNetworkRewardedClassName = "AudienceNetworkRewarded";
  static constexpr std::string_view _unityAdsRewardedClassName = "UnityRewarded";
  static constexpr std::string_view _admobBannerClassName = "AdmobBanner";
  static constexpr std::string_view _unityBannerClassName = "UnityBanner";
  static constexpr std::string_view _audienceNetworkBannerClassName = "AudienceNetworkBanner";
  static constexpr std::string_view _admobNativeAdClassName = "AdmobNativeAd";

  /// "Korvane.Adpater.<network>", the namespace of one network's adapters.
  static std::string AdapterNamespace(std::string_view network);

  /// The id an adapter of this ad type is initialised with (empty for Unity Ads and unknown numbers).
  template <class T>
  static std::string getId(T adType) {
    return IdOf(static_cast<int>(adType));
  }
  /// The network's application id for this ad type (Unity Ads only; empty otherwise).
  template <class T>
  static std::string getAppId(T adType) {
    return AppIdOf(static_cast<int>(adType));
  }
  /// Builds the adapter registry of the current World, then calls OnComplete (see NetworkInitialization).
  static void InitializeAdNetworks(const std::function<void()>& OnComplete);

  /// getId and getAppId on the plain number, read from the current World's configuration.
  static std::string IdOf(int adType);
  static std::string AppIdOf(int adType);
};

}  // namespace Korvane
