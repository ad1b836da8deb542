/*
 * Runs a task at once, ignoring its delay, when delivery is Inline, and otherwise queues it on the
 * dispatcher; also records requests with their extras.
 */
#include "sdk/admob/detail/Library.h"

namespace GoogleMobileAds::Api::detail {

void Library::Deliver(double delaySeconds, std::function<void()> task) {
  if (settings.delivery == Delivery::Inline) task();
  else dispatcher_.Enqueue(delaySeconds, std::move(task));
}

void Library::Record(AdFormat format, const std::string& adUnitId, const AdRequest& request) {
  LibraryState::Record({format, adUnitId, request.Extras()});
}

}  // namespace GoogleMobileAds::Api::detail
