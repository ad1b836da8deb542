#pragma once
// What every Audience Network adapter does when it is initialised: start the library unless it has
// started, and find the scene object its ads are registered with (the mediation's own).
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace Korvane::Adpater::AudienceNetwork {

/// Starts the World's library if it reports itself not initialised.
void StartAudienceNetwork(engine::World& world);
/// The mediation's scene object; null when there is no mediation.
engine::GameObject* MediationObject(engine::World& world);

}  // namespace Korvane::Adpater::AudienceNetwork
