#pragma once
namespace engine {
class TypeRegistry;
}

namespace Korvane {
/// Registers the mediation's scene behaviours by name (KorvaneAdsMediation and the hosts IconAd, NativeAd,
/// KorvaneAds, IconPromotions and Test), with their bindable methods and load checks.
void RegisterAdTypes(engine::TypeRegistry& registry);
/// Adds the "Ad Sequence" check to the asset check (errors for unusable data, warnings for numbers
/// without an adapter); once however often it is called.
void RegisterAdChecks();
}  // namespace Korvane
