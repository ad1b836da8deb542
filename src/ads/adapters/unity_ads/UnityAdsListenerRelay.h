#pragma once
// A Unity Ads listener that hands each notification on to functions (the adapter's handlers, passed to
// the main thread); the library calls it on its own thread.
#include <functional>
#include <string>
#include <utility>

#include "sdk/unity_ads/IUnityAdsListener.h"

namespace Korvane::Adpater::UnityAds {

class UnityAdsListenerRelay : public UnityEngine::Advertisements::IUnityAdsListener {
 public:
  using ShowResult = UnityEngine::Advertisements::ShowResult;

  std::function<void(std::string)> ready;
  std::function<void(std::string)> started;
  std::function<void(std::string)> error;
  std::function<void(std::string, ShowResult)> finished;

  void OnUnityAdsReady(const std::string& placementId) override {
    if (ready) ready(placementId);
  }
  void OnUnityAdsDidStart(const std::string& placementId) override {
    if (started) started(placementId);
  }
  void OnUnityAdsDidError(const std::string& message) override {
    if (error) error(message);
  }
  void OnUnityAdsDidFinish(const std::string& placementId, ShowResult showResult) override {
    if (finished) finished(placementId, showResult);
  }
};

}  // namespace Korvane::Adpater::UnityAds
