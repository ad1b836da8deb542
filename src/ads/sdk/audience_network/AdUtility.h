#pragma once
// The screen size as the Audience Network library measures it (density-independent points).
namespace engine {
class World;
}

namespace AudienceNetwork {

class AdUtility {
 public:
  AdUtility() = delete;
  /// The screen's width in the library's units.
  static double Width(engine::World& world);
  /// The screen's height in the library's units.
  static double Height(engine::World& world);
};

}  // namespace AudienceNetwork
