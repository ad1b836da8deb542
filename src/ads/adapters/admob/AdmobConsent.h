#pragma once
// The request every AdMob load sends for a consent: plain, or with AdMob's non-personalised-ads extra
// ("npa" = "1") when consent is revoked.
#include "mediation/NetworkType.h"
#include "sdk/admob/AdRequest.h"

namespace Korvane::Adpater::Admob {

/// The request for this consent.
GoogleMobileAds::Api::AdRequest ConsentRequest(Base::NetworkType::Consent consent);

}  // namespace Korvane::Adpater::Admob
