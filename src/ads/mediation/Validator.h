#pragma once
// Finds adapter classes by name and makes them, so the mediation never names an adapter class in its
// logic. A full name is the namespace and the class name joined with a dot ("{0}.{1}").
#include <memory>
#include <string>
#include <string_view>

#include "mediation/AdNetwork.h"

namespace engine {
class World;
}

namespace Korvane::Base {

class Validator {
 public:
  /// Whether the class _namespace + "." + _classname exists.
  static bool validateScript(std::string_view _namespace, std::string_view _classname);
  /// A new adapter of that class for the World; null when there is no such class, or (with an error
  /// logged) when the class is not a T (one of the four adapter bases).
  template <class T>
  static std::unique_ptr<T> validateScript(engine::World& world, std::string_view _namespace, std::string_view _classname) {
    return As<T>(Create(world, FullName(_namespace, _classname)));
  }
  /// The same with the full name given as the class name.
  template <class T>
  static std::unique_ptr<T> validateScript(engine::World& world, std::string_view _classname) {
    return As<T>(Create(world, std::string(_classname)));
  }

  /// "{0}.{1}" of the two parts.
  static std::string FullName(std::string_view _namespace, std::string_view _classname);

 private:
  struct Made {
    std::unique_ptr<AdNetwork> adapter;
    std::string name;
  };
  static Made Create(engine::World& world, std::string fullName);
  static void KindError(const std::string& name, std::string_view kind);

  template <class T>
  static std::unique_ptr<T> As(Made made) {
    if (!made.adapter) return nullptr;
    if (auto* t = dynamic_cast<T*>(made.adapter.get())) {
      made.adapter.release();
      return std::unique_ptr<T>(t);
    }
    KindError(made.name, T::baseName);
    return nullptr;
  }
};

}  // namespace Korvane::Base
