// The adapter families this build ships; a family added later registers itself here.
#include "adapters/admob/AdmobClasses.h"
#include "mediation/AdapterClasses.h"

namespace Korvane::Base {

void RegisterAdapterClasses(AdapterClasses& classes) { Adpater::Admob::RegisterAdmobClasses(classes); }

}  // namespace Korvane::Base
