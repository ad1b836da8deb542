#include "hosts/IconAd.h"

#include "hosts/HostMediation.h"
#include "mediation/KorvaneAdsMediation.h"

namespace Korvane {

void IconAd::ShowIconAd() {
  if (KorvaneAdsMediation* mediation = HostMediation("IconAd")) mediation->ShowIconAd(&gameObject(), SequenceIndex);
}

void IconAd::HideIconAd() {
  // Quietly: the mediation may be gone already when the World ends.
  if (KorvaneAdsMediation* mediation = KorvaneAdsMediation::Instance()) mediation->HideIconAd(&gameObject());
}

}  // namespace Korvane
