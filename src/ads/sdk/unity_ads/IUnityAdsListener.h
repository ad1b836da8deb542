#pragma once
// Hears what happens to every placement: ready, started, an error, finished with its result. Called on
// the library's thread.
#include <string>

#include "sdk/unity_ads/ShowResult.h"

namespace UnityEngine::Advertisements {

class IUnityAdsListener {
 public:
  virtual ~IUnityAdsListener() = default;
  /// The placement has an ad ready to show.
  virtual void OnUnityAdsReady(const std::string& placementId) = 0;
  /// The placement's ad is on the screen.
  virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
  /// A load or a show went wrong.
  virtual void OnUnityAdsDidError(const std::string& message) = 0;
  /// The placement's ad has left the screen, or could not be shown.
  virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
};

}  // namespace UnityEngine::Advertisements
