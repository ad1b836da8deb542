#include "hosts/NativeAd.h"

#include "hosts/HostMediation.h"
#include "mediation/KorvaneAdsMediation.h"

namespace Korvane {

void NativeAd::ShowNativeAd() {
  if (engine::GameObject* container = RegisterObject.get()) container->SetActive(false);
  if (KorvaneAdsMediation* mediation = HostMediation("NativeAd"))
    mediation->ShowNativeAd(SequenceID, RegisterObject.get(), adIcon.get(), adChoices.get(), adHeadline.get(),
                            adCallToAction.get());
}

void NativeAd::HideNativeAd() {
  // Quietly: the mediation may be gone already when the World ends.
  if (KorvaneAdsMediation* mediation = KorvaneAdsMediation::Instance()) mediation->HideNativeAd();
}

}  // namespace Korvane
