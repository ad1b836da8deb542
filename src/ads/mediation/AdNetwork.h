#pragma once
// The common root of every network adapter: the registry holds adapters through it, and each adapter
// belongs to the World whose registry made it.
namespace engine {
class World;
}

namespace Korvane::Base {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// The World whose registry made the adapter.
  engine::World& world() const { return world_; }

 protected:
  explicit AdNetwork(engine::World& world) : world_(world) {}

 private:
  engine::World& world_;
};

}  // namespace Korvane::Base
