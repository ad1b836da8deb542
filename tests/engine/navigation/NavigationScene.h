#pragma once
// A World over the navigation fixture assets (tests/data/navigation) with the navigation types
// registered, walkable triangles built by hand (floors and boxes), and helpers that step frames and
// walk agents until they settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationSystem.h"
#include "navigation/NavigationTypes.h"
#include "physics/StaticGeometry.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace navtest {

using namespace engine;

/// Adds floors and solid boxes to a soup, wound so that (b - a) x (c - a) points out of the solid.
class Soup {
 public:
  /// A horizontal floor from (x0, z0) to (x1, z1) at height y, facing up.
  Soup& Floor(float x0, float z0, float x1, float z1, float y = 0) {
    Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0});
    return *this;
  }
  /// A solid box from lo to hi: top, bottom and four sides.
  Soup& Box(Vector3 lo, Vector3 hi) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Quad(c[2], c[6], c[7], c[3], {0, 1, 0});
    Quad(c[0], c[1], c[5], c[4], {0, -1, 0});
    Quad(c[0], c[4], c[6], c[2], {-1, 0, 0});
    Quad(c[1], c[3], c[7], c[5], {1, 0, 0});
    Quad(c[0], c[2], c[3], c[1], {0, 0, -1});
    Quad(c[4], c[5], c[7], c[6], {0, 0, 1});
    return *this;
  }
  /// A quad of corners in order around it, facing the side outward points to.
  Soup& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    int base = int(soup_.vertices.size());
    for (Vector3 v : {a, b, c, d}) soup_.vertices.push_back(v);
    bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0;
    if (flip) {
      soup_.triangles.push_back({base, base + 2, base + 1});
      soup_.triangles.push_back({base, base + 3, base + 2});
    } else {
      soup_.triangles.push_back({base, base + 1, base + 2});
      soup_.triangles.push_back({base, base + 2, base + 3});
    }
    return *this;
  }
  const TriangleSoup& get() const { return soup_; }
  operator const TriangleSoup&() const { return soup_; }

 private:
  TriangleSoup soup_;
};

/// How far inside an edge or wall the mesh ends: the 0.5 m agent radius and, depending on how the
/// edge meets the 0.25 m voxel grid, up to one voxel more. Checks against it allow kClearSlack.
constexpr float kClear = 0.625f;
constexpr float kClearSlack = 0.15f;

/// 40 m x 20 m floor split by a 3 m wall along x = 0 from z = -10 to z = 6: the way from west to
/// east is the 4 m gap at the north end (z 6 to 10).
inline Soup WalledArena() {
  Soup s;
  s.Floor(-20, -10, 20, 10).Box({-0.5f, 0, -10}, {0.5f, 3, 6});
  return s;
}

/// Two 15 m x 20 m floors, west (x -20 to -5) and east (x 5 to 20), with nothing between.
inline Soup TwoIslands() {
  Soup s;
  s.Floor(-20, -10, -5, 10).Floor(5, -10, 20, 10);
  return s;
}

/// True when the segment a-b (seen from above) passes through the box lo-hi shrunk by margin.
inline bool CrossesBox(Vector3 a, Vector3 b, Vector3 lo, Vector3 hi, float margin) {
  float x0 = lo.x + margin, x1 = hi.x - margin, z0 = lo.z + margin, z1 = hi.z - margin;
  for (int i = 0; i <= 200; ++i) {
    Vector3 p = a + (b - a) * (float(i) / 200);
    if (p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1) return true;
  }
  return false;
}

inline float Flat(Vector3 a, Vector3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavigationScene : public ::testing::Test {
 protected:
  NavigationScene() {
    RegisterNavigationTypes(TypeRegistry::Global());
    w.SetAssetRoot(TREVANIX_TEST_DATA "/navigation");
  }

  NavigationSystem& nav() { return NavigationSystem::Of(w); }
  /// Bakes from the given triangles whenever the navigation bakes (scene load or first need).
  void UseGeometry(const TriangleSoup& soup) {
    nav().SetGeometrySource([soup](World&) { return soup; });
  }
  /// Loads a fixture scene by name; fails the test when it does not load.
  void Load(const std::string& scene) {
    ASSERT_TRUE(SceneManager::Of(w).LoadSceneNow(scene)) << "scene " << scene << " did not load";
  }
  /// The load errors of inline scene data (nothing is left built).
  std::vector<LoadError> ErrorsOf(const std::string& sceneJson) {
    SceneLoader loader(w);
    return loader.BuildScene(Json::parse(sceneJson), "inline.json").errors;
  }
  /// An object at position with an agent on it, made by hand.
  NavMeshAgent& MakeAgent(const std::string& name, Vector3 position) {
    GameObject& go = w.CreateObject(name);
    go.transform().SetPosition(position);
    return *go.AddComponent<NavMeshAgent>();
  }
  /// The agent at a path; ends the test with a failure naming the path when there is none.
  NavMeshAgent& AgentAt(const std::string& path) {
    GameObject* go = w.FindByPath(path);
    if (!go) throw std::runtime_error("no object at " + path);
    NavMeshAgent* a = go->GetComponent<NavMeshAgent>();
    if (!a) throw std::runtime_error("no agent at " + path);
    return *a;
  }
  /// Steps n frames of dt real seconds.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) w.Step(dt);
  }
  /// Steps until the agent has a path and stands still, or maxSeconds of game time pass; true when it
  /// settled. Calls each(frame) after every frame when given.
  template <class F>
  bool Settle(NavMeshAgent& a, double maxSeconds, F&& each) {
    int still = 0;
    for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
      w.Step(1.0 / 60);
      each(frame);
      bool stopped = !a.pathPending() && glm::length(a.velocity()) < 0.01f;
      still = stopped ? still + 1 : 0;
      if (still >= 10) return true;
    }
    return false;
  }
  bool Settle(NavMeshAgent& a, double maxSeconds = 30) {
    return Settle(a, maxSeconds, [](int) {});
  }
  Vector3 Pos(const NavMeshAgent& a) const { return a.gameObject().transform().position(); }

  World w;
  LogCapture log;
};

}  // namespace navtest
