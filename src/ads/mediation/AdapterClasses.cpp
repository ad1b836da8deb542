/*
 * Keeps a map from full class name to factory, in which a name stored with an empty factory counts
 * as absent for look-ups, and fills the shared table once, before its first caller sees it.
 */
#include "mediation/AdapterClasses.h"

#include "mediation/AdNetwork.h"

namespace Korvane::Base {

AdapterClasses& AdapterClasses::Global() {
  static AdapterClasses classes = [] {
    AdapterClasses c;
    RegisterAdapterClasses(c);
    return c;
  }();
  return classes;
}

AdapterClasses::Factory AdapterClasses::Add(std::string fullName, Factory factory) {
  Factory previous;
  // The old factory is moved out before its slot is overwritten, so it can be handed back.
  if (auto it = classes_.find(fullName); it != classes_.end()) previous = std::move(it->second);
  classes_[std::move(fullName)] = std::move(factory);
  return previous;
}

void AdapterClasses::Remove(std::string_view fullName) {
  if (auto it = classes_.find(fullName); it != classes_.end()) classes_.erase(it);
}

const AdapterClasses::Factory* AdapterClasses::Find(std::string_view fullName) const {
  auto it = classes_.find(fullName);
  return it == classes_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace Korvane::Base
