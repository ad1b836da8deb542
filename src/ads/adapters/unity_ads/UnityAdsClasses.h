#pragma once
// The Unity Ads adapters by their full class names.
namespace Korvane::Base {
class AdapterClasses;
}

namespace Korvane::Adpater::UnityAds {

/// Adds UnityInterstitial, UnityRewarded and UnityBanner under "Korvane.Adpater.UnityAds".
void RegisterUnityAdsClasses(Base::AdapterClasses& classes);

}  // namespace Korvane::Adpater::UnityAds
