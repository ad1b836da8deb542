#pragma once
// The library's one banner: a position for the next show, a load with its options, a show with its
// display options, and a hide that may destroy it (see Advertisement.h for the rules). Main thread.
#include <memory>
#include <optional>
#include <string>

#include "sdk/unity_ads/BannerLoadOptions.h"
#include "sdk/unity_ads/BannerOptions.h"
#include "sdk/unity_ads/BannerPosition.h"
#include "sdk/unity_ads/LibraryRecords.h"

namespace UnityEngine::Advertisements {

namespace detail {
class Library;
}

class Banner {
 public:
  explicit Banner(std::shared_ptr<detail::Library> library) : library_(std::move(library)) {}

  /// Where the banner shows from its next show on.
  void SetPosition(BannerPosition position);
  /// Loads the placement's banner; the answer calls the newest options' load or error callback.
  void Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options);
  /// Shows the loaded banner of the placement; nothing when that placement has none loaded.
  void Show(const std::string& placementId, std::shared_ptr<BannerOptions> options);
  /// Takes the banner off the screen; destroy also drops the loaded banner.
  void Hide(bool destroy = false);
  /// Whether a banner is loaded.
  bool isLoaded() const;

 private:
  std::shared_ptr<detail::Library> library_;
};

}  // namespace UnityEngine::Advertisements
