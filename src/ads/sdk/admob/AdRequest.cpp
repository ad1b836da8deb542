/*
 * Collects named extras in a map and copies them into each request, so one builder can build
 * several.
 */
#include "sdk/admob/AdRequest.h"

namespace GoogleMobileAds::Api {

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  extras_[std::move(key)] = std::move(value);
  return *this;
}

AdRequest AdRequest::Builder::Build() const {
  AdRequest request;
  request.extras_ = extras_;
  return request;
}

}  // namespace GoogleMobileAds::Api
