#pragma once
// The configuration's enumerations and per-screen records, nested in one holder as the asset names them.
#include <cstdint>
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "mediation/KorvaneAdsData.h"

namespace Korvane::Base {

class NetworkType {
 public:
  NetworkType() = delete;

  /// Conventional names of the scene ids; a scene id is only an index into AdSequence::sequence.
  enum class SceneName : int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    PlayerSelection = 2,
    Gameplay = 3,
    Store = 4,
    Paused = 5,
    LevelComplete = 6,
    LevelFail = 7,
    MidScene1 = 8,
    MidScene2 = 9,
    MidScene3 = 10,
  };
  enum class Consent : int32_t { Granted = 0, Revoked = 1, Default = 2 };
  enum class BannerPosition : int32_t {
    Top_Center = 0,
    Top_Right = 1,
    Top_Left = 2,
    Bottom_Center = 3,
    Bottom_Right = 4,
    Bottom_Left = 5,
  };
  enum class BannerSize : int32_t { Banner = 0, SmartBanner = 1 };
  enum class Platforms : int32_t { Google = 0, Apple = 1 };
  enum class LogLevel : int32_t { None = 0, Full = 1 };
  enum class InitializiationType : int32_t { Auto = 0, OnDemad = 1 };

  /// Networks to try first to last, and the one tried when none of them has an ad ready.
  struct Interstitial {
    std::vector<::Korvane::KorvaneAdsData::InterstitialAdType> sequence;
    ::Korvane::KorvaneAdsData::InterstitialAdType failOver{};
  };
  struct Rewarded {
    std::vector<::Korvane::KorvaneAdsData::RewardedAdType> sequence;
    ::Korvane::KorvaneAdsData::RewardedAdType failOver{};
  };
  struct Banner {
    bool Enable = false;
    NetworkType::BannerSize BannerSize = NetworkType::BannerSize::Banner;
    NetworkType::BannerPosition bannerPosition = NetworkType::BannerPosition::Top_Center;
    std::vector<::Korvane::KorvaneAdsData::BannerAdType> sequence;
    ::Korvane::KorvaneAdsData::BannerAdType failOver{};
  };
  /// One network, not a list, despite the field's name.
  struct NativeAd {
    bool _enable = false;
    ::Korvane::KorvaneAdsData::NativeAdType sequence{};
  };
  struct IconAd {
    bool _enable = false;
    /// Width and height of the icon in user-interface units.
    engine::Vector2 _size{0, 0};
  };
  /// One screen's settings; entries are found by their index alone, sceneName is a label.
  struct SceneSequence {
    SceneName sceneName = SceneName::MainMenu;
    Interstitial interstitial;
    Rewarded rewarded;
    Banner banner;
    NativeAd nativeAd;
    IconAd iconAd;
  };
  /// A hook for a house interstitial; nothing at run time uses it.
  struct Korvane {
    engine::ObjectRef<engine::GameObject> Interstitial;
    bool isLoaded = false;
  };
};

}  // namespace Korvane::Base
