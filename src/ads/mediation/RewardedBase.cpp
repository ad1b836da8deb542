#include "mediation/RewardedBase.h"

#include "core/World.h"

namespace Korvane::Base {
namespace {
// Shared by all rewarded adapters of one World, as static notifications are.
struct RewardedNotifications {
  RewardedBase::AdLoaded loaded;
  RewardedBase::AdCompleted completed;
};
}  // namespace

RewardedBase::AdLoaded& RewardedBase::OnAdLoaded(engine::World& world) {
  return world.Statics<RewardedNotifications>().loaded;
}
RewardedBase::AdLoaded& RewardedBase::OnAdLoaded() { return OnAdLoaded(engine::World::Current()); }

RewardedBase::AdCompleted& RewardedBase::OnAdCompleted(engine::World& world) {
  return world.Statics<RewardedNotifications>().completed;
}
RewardedBase::AdCompleted& RewardedBase::OnAdCompleted() { return OnAdCompleted(engine::World::Current()); }

}  // namespace Korvane::Base
