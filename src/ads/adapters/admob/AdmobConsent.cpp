/*
 * Builds a new request on every call; a consent other than Revoked, Default included, adds no
 * extra.
 */
#include "adapters/admob/AdmobConsent.h"

namespace Korvane::Adpater::Admob {

GoogleMobileAds::Api::AdRequest ConsentRequest(Base::NetworkType::Consent consent) {
  GoogleMobileAds::Api::AdRequest::Builder builder;
  if (consent == Base::NetworkType::Consent::Revoked) builder.AddExtra("npa", "1");
  return builder.Build();
}

}  // namespace Korvane::Adpater::Admob
