#pragma once
// The Audience Network adapters by their full class names.
namespace Korvane::Base {
class AdapterClasses;
}

namespace Korvane::Adpater::AudienceNetwork {

/// Adds AudienceNetworkInterstitial, AudienceNetworkRewarded and AudienceNetworkBanner under
/// "Korvane.Adpater.AudienceNetwork".
void RegisterAudienceNetworkClasses(Base::AdapterClasses& classes);

}  // namespace Korvane::Adpater::AudienceNetwork
