#pragma once
// The AdMob adapters by their full class names.
namespace Korvane::Base {
class AdapterClasses;
}

namespace Korvane::Adpater::Admob {

/// Adds AdmobInterstitial, AdmobRewarded, AdmobBanner and AdmobNativeAd under "Korvane.Adpater.Admob".
void RegisterAdmobClasses(Base::AdapterClasses& classes);

}  // namespace Korvane::Adpater::Admob
