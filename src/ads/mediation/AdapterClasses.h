#pragma once
// The adapter classes the application has, by full class name ("Korvane.Adpater.Admob.AdmobInterstitial"),
// each with the factory that makes one for a World. Filled on first use with the shipped adapters; a name
// without a class makes no adapter. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace Korvane::Base {

class AdNetwork;

class AdapterClasses {
 public:
  using Factory = std::function<std::unique_ptr<AdNetwork>(engine::World&)>;

  /// The application's table, holding every shipped adapter class.
  static AdapterClasses& Global();

  /// Adds the class, or replaces the one of that name; returns the factory it replaced (empty when none).
  Factory Add(std::string fullName, Factory factory);
  /// Takes the class out; nothing when there is none.
  void Remove(std::string_view fullName);
  /// The class's factory; null when there is no such class.
  const Factory* Find(std::string_view fullName) const;

 private:
  std::map<std::string, Factory, std::less<>> classes_;
};

/// Adds every adapter class the application ships (defined beside the adapters).
void RegisterAdapterClasses(AdapterClasses& classes);

}  // namespace Korvane::Base
