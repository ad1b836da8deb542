// Scene data the gun robots cannot use is refused at load, naming the file, the object path and the
// field: waypoint objects without children, too few guns, unset muzzle points and flashes, bullet
// templates without a Rigidbody on their root, robots without a navigation agent, parts without a robot.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/RobotScene.h"

namespace combattest {
namespace {

using engine::Json;

const char* kBase = R"({"objects": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [20, 1, 20]}}]},
  {"name": "Route", "children": [{"name": "WP0"}, {"name": "WP1"}]},
  {"name": "Empty"},
  {"name": "Drone", "components": [
    {"type": "NavMeshAgent"},
    {"type": "DroneAI", "fields": {"Health": 30, "Waypoints": "Route", "Guns": "Drone/Gun",
      "BulletInitailizePoints": "Drone/Gun/Muzzle", "GunMuzzles": "Drone/Gun/Muzzle/Flash",
      "BulletTemplate": "RobotBullet", "PlayerAttackDistance": 6, "Deadbody": "Wreck"}}],
   "children": [{"name": "Gun", "children": [{"name": "Muzzle", "children": [{"name": "Flash"}]}]}]},
  {"name": "Robot", "components": [
    {"type": "NavMeshAgent"},
    {"type": "BigRobotAI", "fields": {"Health": 50, "Waypoints": "Route", "Guns": ["Robot/GunL", "Robot/GunR"],
      "BulletInitailizePoints": ["Robot/GunL/Muzzle"], "GunMuzzles": ["Robot/GunL/Muzzle"],
      "BulletTemplate": "RobotBullet", "PlayerDetectDistance": 10}}],
   "children": [
     {"name": "GunL", "children": [{"name": "Muzzle"}]},
     {"name": "GunR"},
     {"name": "Part", "tag": "Enemy", "components": [
       {"type": "CustomDamageController", "fields": {"Health": 10, "ParentRobot": "Robot", "DestroyEffect": "GunSparks"}}]}]}
]})";

class RobotLoadErrorTest : public RobotScene {
 protected:
  /// The base scene's component of a type, found on whichever object carries it.
  static Json& ComponentOf(Json& scene, const std::string& type) {
    std::function<Json*(Json&)> find = [&](Json& object) -> Json* {
      if (object.contains("components"))
        for (Json& c : object["components"])
          if (c["type"] == type) return &c;
      if (object.contains("children"))
        for (Json& child : object["children"])
          if (Json* found = find(child)) return found;
      return nullptr;
    };
    for (Json& root : scene["objects"])
      if (Json* c = find(root)) return *c;
    ADD_FAILURE() << "no " << type << " in the base scene";
    static Json none;
    return none;
  }
};

TEST_F(RobotLoadErrorTest, TheBaseSceneLoadsCleanly) {
  EXPECT_TRUE(ErrorsOf(kBase).empty());
  // A bullet template that is an instance of one with a Rigidbody has it too.
  Json scene = Json::parse(kBase);
  ComponentOf(scene, "DroneAI")["fields"]["BulletTemplate"] = "WrappedBullet";
  EXPECT_TRUE(ErrorsOf(scene.dump()).empty());
}

TEST_F(RobotLoadErrorTest, BadDataNamesFileObjectAndField) {
  const Json erase = "<erase>";
  struct Case {
    const char* type;
    const char* field;
    Json value;  // `erase` takes the field out of the data
    const char* object;
    const char* reported;
    const char* says;
  };
  const Case cases[] = {
      {"DroneAI", "Waypoints", erase, "Drone", "Waypoints", "patrol points"},
      {"DroneAI", "Waypoints", "Empty", "Drone", "Waypoints", "'Empty' has no children"},
      {"DroneAI", "Guns", nullptr, "Drone", "Guns", "needs"},
      {"DroneAI", "BulletInitailizePoints", nullptr, "Drone", "BulletInitailizePoints", "muzzle point"},
      {"DroneAI", "GunMuzzles", erase, "Drone", "GunMuzzles", "muzzle-flash"},
      {"DroneAI", "BulletTemplate", erase, "Drone", "BulletTemplate", "needs the bullet template"},
      {"DroneAI", "BulletTemplate", "InertBullet", "Drone", "BulletTemplate", "no Rigidbody"},
      {"DroneAI", "BulletWait", 0, "Drone", "BulletWait", "above 0"},
      {"DroneAI", "PlayerAttackDistance", -1, "Drone", "PlayerAttackDistance", "at least 0"},
      {"BigRobotAI", "Waypoints", "Empty", "Robot", "Waypoints", "has no children"},
      {"BigRobotAI", "Guns", Json::array({"Robot/GunL"}), "Robot", "Guns", "at least 2"},
      {"BigRobotAI", "Guns", Json::array({"Robot/GunL", nullptr}), "Robot", "Guns[1]", "needs a reference"},
      {"BigRobotAI", "BulletInitailizePoints", Json::array(), "Robot", "BulletInitailizePoints", "at least 1"},
      {"BigRobotAI", "GunMuzzles", Json::array({nullptr}), "Robot", "GunMuzzles[0]", "needs a reference"},
      {"BigRobotAI", "BulletTemplate", "InertBullet", "Robot", "BulletTemplate", "no Rigidbody"},
      {"BigRobotAI", "PlayerDetectDistance", -2, "Robot", "PlayerDetectDistance", "at least 0"},
      {"CustomDamageController", "ParentRobot", erase, "Robot/Part", "ParentRobot", "BigRobotAI"},
      {"CustomDamageController", "ParentRobot", "Drone", "Robot/Part", "ParentRobot", "no BigRobotAI component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.value.dump());
    Json scene = Json::parse(kBase);
    Json& fields = ComponentOf(scene, c.type)["fields"];
    if (c.value == erase)
      fields.erase(c.field);
    else
      fields[c.field] = c.value;
    const std::vector<engine::LoadError> errors = ErrorsOf(scene.dump());
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
    EXPECT_EQ(errors[0].file, "inline.json");
    EXPECT_EQ(errors[0].objectPath, c.object);
    EXPECT_EQ(errors[0].field, c.reported);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
  }
}

TEST_F(RobotLoadErrorTest, TheBulletCheckReadsPastATypelessComponent) {
  // The drone fires its own template, so the bullet check reads that root while the template is still
  // being checked: its type-less component is an error of the template, and the check goes on past it.
  const std::vector<engine::LoadError> errors = ErrorsOf(R"({"objects": [{"template": "SelfArmedDrone"}]})");
  std::string all;
  for (auto& e : errors) all += "\n  " + e.ToString();
  auto has = [&](const std::string& objectPath, const std::string& field, const std::string& says) {
    return std::any_of(errors.begin(), errors.end(), [&](const engine::LoadError& e) {
      return e.objectPath == objectPath && e.field == field && e.message.find(says) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("SelfArmedDrone", "components[0]", "needs a \"type\"")) << all;
  EXPECT_TRUE(has("SelfArmedDrone/Drone", "BulletTemplate", "has no Rigidbody on its root")) << all;
}

// A robot whose agent hovers or stops farther from a waypoint than its reach never leaves its first one:
// a warning (the level still loads), on the drone's reach field or the big robot's waypoints.
TEST_F(RobotLoadErrorTest, APatrolThatCannotAdvanceIsWarnedOf) {
  struct Case {
    const char* robot;
    float reach;  // the drone's NextWaypointDistance; the big robot's is 1 m
    float baseOffset, stoppingDistance;
    const char* warnedField;  // none: no warning
  };
  const Case cases[] = {
      {"Drone", 1.5f, 2.2f, 0.5f, "NextWaypointDistance"},  // hovering above the reach
      {"Drone", 3, 2.2f, 0.5f, nullptr},                    // 2.26 m at the closest
      {"Drone", 2.25f, 2.2f, 0.5f, "NextWaypointDistance"}, // just short of that
      {"Robot", 0, 0, 1.0f, "Waypoints"},                   // stops a metre short: never within it
      {"Robot", 0, 0, 0.9f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.robot) + " reach " + std::to_string(c.reach) + " hover " + std::to_string(c.baseOffset) +
                 " stop " + std::to_string(c.stoppingDistance));
    Json scene = Json::parse(kBase);
    for (Json& root : scene["objects"])
      if (root["name"] == c.robot)
        root["components"][0]["fields"] = {{"baseOffset", c.baseOffset}, {"stoppingDistance", c.stoppingDistance}};
    if (std::string(c.robot) == "Drone") ComponentOf(scene, "DroneAI")["fields"]["NextWaypointDistance"] = c.reach;
    engine::SceneLoader loader(w);
    const engine::BuildResult r = loader.BuildScene(scene, "inline.json");
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].ToString();
    if (!c.warnedField) {
      EXPECT_TRUE(r.warnings.empty()) << r.warnings[0].ToString();
      continue;
    }
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].objectPath, c.robot);
    EXPECT_EQ(r.warnings[0].field, c.warnedField);
    EXPECT_NE(r.warnings[0].message.find("a patrol that cannot advance"), std::string::npos) << r.warnings[0].message;
  }
}

TEST_F(RobotLoadErrorTest, ARobotNeedsANavigationAgentOnItsObject) {
  for (const char* robot : {"Drone", "Robot"}) {
    SCOPED_TRACE(robot);
    Json scene = Json::parse(kBase);
    for (Json& root : scene["objects"])
      if (root["name"] == robot) root["components"].erase(0);
    const std::vector<engine::LoadError> errors = ErrorsOf(scene.dump());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].objectPath, robot);
    EXPECT_EQ(errors[0].field, "thisAgent");
    EXPECT_NE(errors[0].message.find("NavMeshAgent"), std::string::npos);
  }
}

}  // namespace
}  // namespace combattest
