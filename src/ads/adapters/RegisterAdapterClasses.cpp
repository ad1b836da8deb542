// The adapter families this build ships; a family added later registers itself here.
#include "adapters/admob/AdmobClasses.h"
#include "adapters/audience_network/AudienceNetworkClasses.h"
#include "adapters/unity_ads/UnityAdsClasses.h"
#include "mediation/AdapterClasses.h"

namespace Korvane::Base {

void RegisterAdapterClasses(AdapterClasses& classes) {
  Adpater::Admob::RegisterAdmobClasses(classes);
  Adpater::AudienceNetwork::RegisterAudienceNetworkClasses(classes);
  Adpater::UnityAds::RegisterUnityAdsClasses(classes);
}

}  // namespace Korvane::Base
