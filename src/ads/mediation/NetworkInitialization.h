#pragma once
// The adapter registry: one adapter per ad-type number (0-3 interstitials, 10-12 rewarded, 20-22 banners,
// 30 native), made from its class name when the registry is built, initialised at most once, and handed
// out as one of the four adapter bases. One registry per World, built once and kept while it lives.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mediation/AdEnumNames.h"
#include "mediation/AdNetwork.h"
#include "mediation/NetworkType.h"

namespace engine {
class World;
}

namespace Korvane::Base {

class NetworkInitialization {
 public:
  NetworkInitialization() = delete;

  using Networks = std::map<int32_t, std::unique_ptr<AdNetwork>>;

  // Ad kinds, the uIdentifier of InitializeAd.
  static constexpr int interstitialID = 0;
  static constexpr int rewardedVideoID = 1;
  static constexpr int bannerID = 2;
  static constexpr int nativeID = 3;

  /// One row of the registry build: a number, its network's namespace part, its class and its kind.
  struct Row {
    int32_t number;
    std::string_view network;
    std::string_view className;
    int uIdentifier;
  };
  /// The rows in build order.
  static std::span<const Row> Rows();
  /// The row of a number; null for a number no row names.
  static const Row* FindRow(int32_t number);

  /// The World's registry; empty until it is built. A number may hold a null entry (no such class).
  static Networks& dictionaryNetworks(engine::World& world);
  static Networks& dictionaryNetworks();
  /// Makes one adapter per row; false (nothing changed) when the World's registry is built already.
  static bool Build(engine::World& world);

  /// The adapter of the number as a U; null when the number has no adapter or its adapter is not a U.
  template <class U, class T>
  static U* GetAdNetwork(T networkName) {
    return dynamic_cast<U*>(Entry(static_cast<int32_t>(networkName)));
  }
  template <class U, class T>
  static U* GetAdNetwork(engine::World& world, T networkName) {
    return dynamic_cast<U*>(Entry(world, static_cast<int32_t>(networkName)));
  }
  /// The current World's adapter of a number, whatever its kind; null when none.
  static AdNetwork* Entry(int32_t number);
  static AdNetwork* Entry(engine::World& world, int32_t number);

  /// Initialises the adapter of adType once, for the kind uIdentifier names; initializedAds lists the
  /// numbers of that kind initialised already. True only when it initialised an adapter now.
  template <class T>
  static bool InitializeAd(T adType, std::vector<int32_t>& initializedAds, int uIdentifier, NetworkType::Consent consent) {
    return InitializeNumber(static_cast<int32_t>(adType), EnumName(adType), initializedAds, uIdentifier, consent);
  }

 private:
  static bool InitializeNumber(int32_t number, std::string_view valueName, std::vector<int32_t>& initializedAds,
                               int uIdentifier, NetworkType::Consent consent);
};

}  // namespace Korvane::Base
