#pragma once
// The mediation's configuration asset, packaged as the resource "Ad Sequence": whether ads show at all,
// how the mediation starts and logs, the consent, and per screen which networks to try for each ad kind.
// One per World: loaded on first use and kept; a test or tool may hand a World its own.
#include <string>
#include <string_view>
#include <vector>

#include "mediation/KorvaneAdsData.h"
#include "mediation/NetworkType.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace Korvane::SO {

class AdSequence {
 public:
  using NetworkType = Base::NetworkType;

  NetworkType::Consent consent = NetworkType::Consent::Default;
  bool hideAds = false;
  NetworkType::InitializiationType Init = NetworkType::InitializiationType::Auto;
  NetworkType::LogLevel logType = NetworkType::LogLevel::None;
  std::string GameName;
  std::string PackageName;
  NetworkType::Platforms platform = NetworkType::Platforms::Google;
  /// One entry per screen; the scene id given to the runtime is the index.
  std::vector<NetworkType::SceneSequence> sequence;
  KorvaneAdsData::AdIds adIds;
  /// Sprite of the icon ad; empty for none.
  std::string _icon;
  /// Sprite of a house interstitial; nothing at run time reads it.
  std::string _interstitial;
  /// Link opened when the icon ad is tapped.
  std::string _url;

  static constexpr std::string_view databaseName = "Ad Sequence";
  static constexpr std::string_view docUrl = "https://drive.google.com/file/d/1KorvaneIntegrationGuide/view";

  /// The current World's configuration, loaded from the resource on first use; null when it is missing
  /// or has errors (logged once; ads stay off).
  static AdSequence* Instance();
  static AdSequence* Instance(engine::World& world);
  /// Makes the World use this configuration instead of the packaged one.
  static void Use(engine::World& world, AdSequence config);

  /// Whether the network's interstitial adapter class exists.
  bool ValidateAdmob() const;
  bool ValidateAudienceNetwork() const;
  bool ValidateUnityAds() const;
  /// Always false: the house interstitial has no adapter class.
  bool ValidateKorvane() const;
  /// True when any entry lists the type in its interstitial sequence or as its interstitial failOver.
  bool validateSequence(KorvaneAdsData::InterstitialAdType interstitialAdType) const;
  /// The first entry's icon switch; false without entries.
  bool validateIconAd() const;
  /// Opens the link with the current World's link opener.
  static void OpenUrl(const std::string& url);
  /// Opens docUrl.
  static void GoToDoc();
  /// Copies the packaged house-interstitial template under Parent; null (logged) when it is missing.
  static engine::GameObject* CreateInterstitial(engine::Transform* Parent);
};

}  // namespace Korvane::SO
