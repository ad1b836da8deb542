/*
 * Carries out deliveries by the current setting: inline runs the task before returning and ignores
 * the delay, otherwise the dispatcher queues it.
 */
#include "sdk/audience_network/detail/Library.h"

namespace AudienceNetwork::detail {

void Library::Deliver(double delaySeconds, std::function<void()> task) {
  if (settings.delivery == Delivery::Inline)
    task();
  else
    dispatcher_.Enqueue(delaySeconds, std::move(task));
}

void Library::Record(AdFormat format, const std::string& placementId) {
  LibraryState::Record({format, placementId});
}

}  // namespace AudienceNetwork::detail
