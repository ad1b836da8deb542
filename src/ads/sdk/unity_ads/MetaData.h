#pragma once
// A named category of string entries handed to the library ("gdpr" with "consent" = "true").
#include <map>
#include <string>
#include <utility>

namespace UnityEngine::Advertisements {

class MetaData {
 public:
  explicit MetaData(std::string category) : category_(std::move(category)) {}

  /// Sets (or replaces) an entry.
  void Set(const std::string& key, std::string value) { entries_[key] = std::move(value); }
  /// The entry's value; empty when there is none.
  std::string Get(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second;
  }
  const std::string& category() const { return category_; }
  const std::map<std::string, std::string>& entries() const { return entries_; }

 private:
  std::string category_;
  std::map<std::string, std::string> entries_;
};

}  // namespace UnityEngine::Advertisements
