#pragma once
// One ad request: built once, sent with a load, and kept by the library with its named extras
// ("npa" = "1" asks for non-personalised ads).
#include <map>
#include <string>

namespace GoogleMobileAds::Api {

class AdRequest {
 public:
  class Builder {
   public:
    /// Adds (or replaces) a named extra.
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const;

   private:
    std::map<std::string, std::string> extras_;
  };

  const std::map<std::string, std::string>& Extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

}  // namespace GoogleMobileAds::Api
