#pragma once
// Load-time checks of the hosts' scene data: what they index or need without a check of their own at
// run time.
namespace engine {
class Validator;
}

namespace Korvane {

class IconAd;
class NativeAd;
class IconPromotions;
class Test;

/// Reports each problem of the host's data as a load error naming its field.
void CheckIconAd(const IconAd& host, engine::Validator& v);
void CheckNativeAd(const NativeAd& host, engine::Validator& v);
void CheckIconPromotions(const IconPromotions& host, engine::Validator& v);
void CheckTest(const Test& host, engine::Validator& v);

}  // namespace Korvane
