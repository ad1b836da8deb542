#pragma once
// A test with a World of its own and the lookups every scene test makes. A path that finds nothing
// ends the test with a failure naming it, instead of handing back an object that is not there.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/GameObject.h"
#include "core/World.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
 public:
  /// The object at a path, active or not.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* go = w.FindByPath(path);
    if (!go) throw std::runtime_error("no object at " + path);
    return *go;
  }
  /// The component of that type on the object at a path.
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).template GetComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + path);
    return *c;
  }

  engine::World w;
};

}  // namespace testsupport
