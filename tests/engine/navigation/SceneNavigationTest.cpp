// Navigation as a scene runs it: the mesh baked once after the scene loads from its walkable static
// colliders (switched-off levels included, triggers, bodies and unwalkable colliders left out), agents
// from scene data walking it, a reload that keeps the mesh, template agents copied in, and scene data
// that cannot work refused at load with file, object path and field.
#include <gtest/gtest.h>

#include "engine/navigation/NavigationScene.h"
#include "physics/PhysicsTypes.h"
#include "scene/AssetLibrary.h"
#include "scene/Prefab.h"

namespace navtest {
namespace {

// Runs navigation the way a game does: a scene is loaded by name, the mesh is baked from its
// colliders rather than from a soup, its agents join the crowd, and stepping the World walks them.
// Most tests load Arena first, and then read bakeCount and crowdSize to see what a load, a reload
// or a switched-on level caused. Walks are started with SetDestination and stepped by Settle until
// the agent stands still. The last test builds inline JSON instead and looks only at the errors
// that come back.
class SceneNavigation : public NavigationScene {
 protected:
  // The base constructor has already registered the navigation types. The physics types must be
  // there too before a scene is built, since the scene data names BoxCollider and Rigidbody.
  SceneNavigation() { RegisterPhysicsTypes(TypeRegistry::Global()); }
};

TEST_F(SceneNavigation, TheMeshIsBakedOnceAfterLoadFromTheWalkableStaticColliders) {
  Load("Arena");
  EXPECT_EQ(nav().bakeCount(), 1) << "baked as the scene loaded, before any frame";
  Frames(5);
  EXPECT_EQ(nav().bakeCount(), 1);
  struct Case {
    const char* what;
    Vector3 at;
    bool walkable;
  };
  for (Case c : {Case{"open floor", {-10, 0, -5}, true}, Case{"under a trigger", {-15, 0, 5}, true},
                 Case{"under a crate with a body", {-10, 0, 5}, true},
                 Case{"under an unwalkable collider", {-5, 0, 5}, true},
                 Case{"inside the wall", {0, 0, -3}, false}, Case{"beside the wall", {-0.5f - kClear, 0, -3}, true},
                 Case{"on the switched-off level", {100, 0, 0}, true}}) {
    // The reach is only 0.15 m, so a hit means there is mesh at the point itself and not merely
    // somewhere near it. That is what lets the point inside the wall miss.
    NavMeshHit hit = nav().SamplePosition(c.at, kClearSlack);
    EXPECT_EQ(hit.hit, c.walkable) << c.what;
    if (hit.hit) {
      EXPECT_NEAR(hit.position.y, 0, 0.12f) << c.what << ": the floor's top face";
    }
  }
  // Partial rather than Invalid, because the start is on the mesh and only the link to the other
  // level is lacking.
  EXPECT_EQ(nav().FindPath({-10, 0, 0}, {100, 0, 0}).status, NavMeshPathStatus::Partial) << "the levels do not meet";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneNavigation, AgentsFromSceneDataWalkTheBakedMesh) {
  Load("Arena");
  NavMeshAgent& runner = AgentAt("Agents/Runner");
  NavMeshAgent& guard = AgentAt("Agents/Guard");
  EXPECT_EQ(runner.speed, 5);
  EXPECT_EQ(guard.obstacleAvoidanceType, ObstacleAvoidanceType::LowQualityObstacleAvoidance);
  EXPECT_EQ(nav().crowdSize(), 2) << "both joined at load; the switched-off level's agent did not";
  EXPECT_NEAR(Pos(guard).y, 1, 0.12f) << "stands baseOffset over the floor";

  runner.SetDestination({10, 0, 0});
  guard.SetDestination({-15, 0, 8});
  float north = -100;
  // The callback runs after every frame and keeps the furthest north the runner got. Its start and
  // goal both lie at z = 0, so passing z = 6 can only come from going round the wall.
  ASSERT_TRUE(Settle(runner, 20, [&](int) { north = std::max(north, Pos(runner).z); }));
  EXPECT_GT(north, 6) << "round the wall's end";
  EXPECT_NEAR(Flat(Pos(runner), {10, 0, 0}), 1, 0.35f) << "stopped at its stopping distance";
  // Settle steps the whole World, so the guard has been walking during the runner's wait as well.
  // This call covers whatever is left of its way.
  ASSERT_TRUE(Settle(guard, 20));
  EXPECT_LT(Flat(Pos(guard), {-15, 0, 8}), 0.15f);
  EXPECT_NEAR(Pos(guard).y, 1, 0.12f);
}

TEST_F(SceneNavigation, ALevelSwitchedOnLaterHasItsAgentsJoinWithoutABake) {
  Load("Arena");
  Frames(2);
  GameObject* level = w.FindByPath("LevelB");
  ASSERT_NE(level, nullptr);
  level->SetActive(true);
  NavMeshAgent& sentry = AgentAt("LevelB/Sentry");
  // The join is checked after one frame, so the test does not settle whether it happens in
  // SetActive or in the step.
  Frames(1);
  EXPECT_TRUE(sentry.isOnNavMesh());
  EXPECT_EQ(nav().crowdSize(), 3);
  sentry.SetDestination({105, 0, 5});
  ASSERT_TRUE(Settle(sentry, 20));
  EXPECT_LT(Flat(Pos(sentry), {105, 0, 5}), 0.15f);
  // Still the bake from the load: it took in the switched-off level's colliders, so the sentry had
  // mesh under it as soon as it was switched on.
  EXPECT_EQ(nav().bakeCount(), 1);
}

TEST_F(SceneNavigation, ReloadingTheSceneKeepsTheMeshAndItsFreshAgentsWalk) {
  Load("Arena");
  AgentAt("Agents/Runner").SetDestination({-10, 0, 8});
  // Half a second of walking takes the runner off its scene position, so finding it back there
  // after the reload shows that it is a fresh object.
  Frames(30);
  SceneManager::Of(w).ReloadActiveScene();
  Frames(1);
  EXPECT_EQ(nav().bakeCount(), 1) << "same colliders, same mesh";
  EXPECT_EQ(nav().crowdSize(), 2) << "the old scene's agents left, the new ones joined";
  // Looked up again after the reload, because a reference taken before it would point to an agent
  // of the old scene.
  NavMeshAgent& runner = AgentAt("Agents/Runner");
  EXPECT_LT(Flat(Pos(runner), {-10, 0, 0}), 0.05f) << "a fresh object at its scene position";
  EXPECT_FALSE(runner.hasPath());
  runner.SetDestination({-10, 0, 8});
  ASSERT_TRUE(Settle(runner, 20));
  EXPECT_NEAR(Flat(Pos(runner), {-10, 0, 8}), 1, 0.35f);

  // A scene whose colliders differ bakes again.
  w.FindByPath("Level/Wall")->transform().SetPosition({0, 1.5f, 2});
  // Asked for by hand, since neither a load nor a query follows the wall's move.
  EXPECT_TRUE(nav().Bake());
  EXPECT_EQ(nav().bakeCount(), 2);
}

TEST_F(SceneNavigation, ATemplateAgentLoadsAloneAndWalksWhereverItIsCopied) {
  Load("Arena");
  LoadError error;
  auto asset = AssetLibrary::Of(w).Template("Walker", &error);
  ASSERT_TRUE(asset) << error.ToString();
  GameObject* copy = Instantiate(Prefab(asset), {-12, 0, -4}, math::Identity());
  ASSERT_NE(copy, nullptr) << "a template needs no floor of its own";
  NavMeshAgent& walker = *copy->GetComponent<NavMeshAgent>();
  // Set straight after the copy is made, with no frame between: a new agent must accept a
  // destination in the same frame. The goal is 10 m due north, on the same side of the wall.
  walker.SetDestination({-12, 0, 6});
  ASSERT_TRUE(Settle(walker, 20));
  EXPECT_LT(Flat(Pos(walker), {-12, 0, 6}), 0.15f);
}

TEST_F(SceneNavigation, AnAgentInASceneWithoutWalkableGeometryFailsTheLoad) {
  Load("Arena");
  // Calls LoadSceneNow directly because the Load helper fails the test when a scene does not load.
  // Arena is loaded first so that there is an active scene to keep.
  EXPECT_FALSE(SceneManager::Of(w).LoadSceneNow("NoFloor"));
  const auto& errors = SceneManager::Of(w).lastErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].file.find("scenes/NoFloor.json"), std::string::npos) << errors[0].file;
  EXPECT_EQ(errors[0].objectPath, "Agents/Lost");
  // The whole component is refused here, not one value in it, so the error carries the component's
  // type name in place of a field name.
  EXPECT_EQ(errors[0].field, "NavMeshAgent");
  EXPECT_EQ(SceneManager::Of(w).activeSceneName(), "Arena") << "the old scene stays";
  EXPECT_NE(w.FindByPath("Agents/Runner"), nullptr);
}

TEST_F(SceneNavigation, SceneDataAnAgentCannotUseIsALoadErrorNamingObjectAndField) {
  const std::string floor =
      R"({"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]})";
  // A scene of the given ground and one agent, Agents/Bot, with the given fields.
  auto scene = [&](const std::string& ground, const std::string& agentFields) {
    // The ground is spliced in as the first array element with a comma after it, so it must be
    // exactly one JSON object. The agent's fields must be an object too, "{}" for the defaults.
    return R"({"objects": [)" + ground +
           R"(, {"name": "Agents", "children": [{"name": "Bot", "components": [{"type": "NavMeshAgent", "fields": )" +
           agentFields + "}]}]}]}";
  };
  struct Case {
    const char* what;
    std::string json;
    const char* field;  // empty: loads cleanly
  };
  // The first six cases vary the ground under a default agent, and a failure names the component.
  // The rest keep the good floor, spoil one agent field and expect that field's name. A floor
  // under an inactive parent still counts as ground, while a collider that is itself disabled does
  // not. "Speed" fails because field names are case-sensitive.
  const Case cases[] = {
      {"a floor", scene(floor, "{}"), ""},
      {"a floor on a switched-off level",
       scene(R"({"name": "Level", "active": false, "children": [)" + floor + "]}", "{}"), ""},
      {"only a trigger",
       scene(R"({"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})", "{}"),
       "NavMeshAgent"},
      {"only a body",
       scene(R"({"name": "Crate", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})", "{}"),
       "NavMeshAgent"},
      {"a floor marked unwalkable",
       scene(R"({"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"Walkable": false}}]})", "{}"),
       "NavMeshAgent"},
      {"a switched-off floor collider",
       scene(R"({"name": "Floor", "components": [{"type": "BoxCollider", "enabled": false}]})", "{}"), "NavMeshAgent"},
      {"negative speed", scene(floor, R"({"speed": -1})"), "speed"},
      {"negative acceleration", scene(floor, R"({"acceleration": -2})"), "acceleration"},
      {"negative angular speed", scene(floor, R"({"angularSpeed": -90})"), "angularSpeed"},
      {"negative stopping distance", scene(floor, R"({"stoppingDistance": -0.5})"), "stoppingDistance"},
      {"radius too large", scene(floor, R"({"radius": 3})"), "radius"},
      {"zero height", scene(floor, R"({"height": 0})"), "height"},
      {"unknown avoidance", scene(floor, R"({"obstacleAvoidanceType": "Fancy"})"), "obstacleAvoidanceType"},
      {"a word for a number", scene(floor, R"({"stoppingDistance": "far"})"), "stoppingDistance"},
      {"a misspelt field", scene(floor, R"({"Speed": 2})"), "Speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LoadError> errors = ErrorsOf(c.json);
    if (!*c.field) {
      // gtest evaluates the streamed message only when the check fails, so errors[0] is not
      // touched while the list is empty.
      EXPECT_TRUE(errors.empty()) << errors[0].ToString();
      continue;
    }
    // Exactly one error: a single bad value must not be reported twice, and the checks below need
    // errors[0] to exist.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "none" : errors[0].ToString());
    EXPECT_EQ(errors[0].file, "inline.json");
    EXPECT_EQ(errors[0].objectPath, "Agents/Bot");
    EXPECT_EQ(errors[0].field, c.field);
  }
  EXPECT_TRUE(w.roots().empty()) << "a failed build leaves nothing";
}

}  // namespace
}  // namespace navtest
