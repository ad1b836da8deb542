// Scene data the other enemies cannot use is refused at load, naming the file, the object path and the
// field: what they index or divide by without a check, and the scene around them (level roots saved on,
// "Player" tags on objects without a character motor).
#include <gtest/gtest.h>

#include <functional>

#include "combat/EnemyScene.h"

namespace combattest {
namespace {

using engine::Json;

// Keeps one inline scene that loads without errors and breaks it in one place per case, to check
// that the loader refuses it with exactly one well-placed error. Each case parses the text afresh,
// changes the tree through ComponentOf or a small edit function, and passes the dumped result to
// ErrorsOf. The base must stay clean, which has a test of its own, or the expected count of one
// would mean nothing. Names, child counts and the order of components in it matter, since the
// cases refer to objects by path and erase some entries by index.
const char* kBase = R"({"objects": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [20, 1, 20]}}]},
  {"name": "Points", "children": [{"name": "P0"}]},
  {"name": "Empty"},
  {"name": "Ghost", "components": [
    {"type": "InvisibleEnemyAI", "fields": {"EnemyVisiblePoints": "Points", "BulletTemplate": "RobotBullet",
      "MuzzleOut": "Ghost/Muzzle/Flash", "VisibleAnimatorObj": "Ghost/Fade", "MainOBJ": "Ghost/Body",
      "BulletOutPosition": "Ghost/Muzzle", "Burst": 2, "Health": 10, "NextBulletWait": 0.1}}],
   "children": [
     {"name": "Body"},
     {"name": "Fade", "components": [{"type": "Animator", "fields": {"controller":
        {"parameters": {"Disapper": false}, "defaultState": "Idle", "states": [{"name": "Idle", "clip": null}]}}}]},
     {"name": "Plain", "components": [{"type": "Animator"}]},
     {"name": "Muzzle", "children": [{"name": "Flash"}]}]},
  {"name": "Bomber", "components": [
    {"type": "NavMeshAgent"},
    {"type": "MeshRenderer"},
    {"type": "SuicideBomberAI", "fields": {"Health": 10, "Damage": 10, "PlayerAttackDistance": 10, "BlastDelay": 1,
      "thisMaterial": {"shader": "Standard", "colors": {"_EmissionColor": [0, 0, 0]}}, "BallRotater": "Bomber/Ball"}}],
   "children": [
     {"name": "Ball", "components": [{"type": "rotating"}, {"type": "Animator"}]},
     {"name": "Bare", "components": [{"type": "rotating"}]}]},
  {"name": "Mine", "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true}},
    {"type": "MinesController", "fields": {"Health": 5, "Damage": 5}}]},
  {"name": "Turret", "components": [
    {"type": "GunController", "fields": {"Health": 10, "BulletTemplate": "RobotBullet", "MuzzleOut": "Turret/Muzzle",
      "BulletOutPosition": "Turret/Muzzle", "Burst": 2, "NextBulletWait": 0.1}}],
   "children": [{"name": "Muzzle"}]},
  {"name": "Lasers", "components": [
    {"type": "LazerHandler", "fields": {"EvenLazerGroups": ["Beams/A"], "OddLazerGroups": ["Beams/B", "Beams/C"]}}]},
  {"name": "Beams", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
  {"name": "Barrier", "children": [
    {"name": "Wall", "components": [
      {"type": "BoxCollider"},
      {"type": "BarrierDamageController", "fields": {"ObjectsDestroy": ["Barrier/P0", "Barrier/P1", "Barrier/P2"],
        "EffectInitializePoints": "Barrier/Points"}}]},
    {"name": "P0", "components": [{"type": "Rigidbody"}]},
    {"name": "P1", "components": [{"type": "Rigidbody"}]},
    {"name": "P2", "components": [{"type": "Rigidbody"}]},
    {"name": "Loose"},
    {"name": "Points", "children": [{"name": "E0"}, {"name": "E1"}, {"name": "E2"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
    {"name": "Flat", "components": [{"type": "Image"}]}]},
  {"name": "Core", "components": [
    {"type": "CenteralizedEnemyController", "fields": {"HealthBar": "Canvas/Bar", "Health": 100,
      "PlayerDetectionRange": 10, "Deadbody": "Scrap", "Guns": ["Turret", null]}}]}
]})";

/// The base scene's component of a type, found on whichever object carries it.
Json& ComponentOf(Json& scene, const std::string& type) {
  // The lambda calls itself through the captured variable, which needs a named type such as
  // std::function; with auto it could not refer to itself. A pointer is returned so that null can
  // mean "not in this branch".
  std::function<Json*(Json&)> find = [&](Json& object) -> Json* {
    // Asking first matters: on a mutable object, indexing a missing key would insert it as null
    // and change the scene under test.
    if (object.contains("components"))
      for (Json& c : object["components"])
        if (c["type"] == type) return &c;
    if (object.contains("children"))
      for (Json& child : object["children"])
        if (Json* found = find(child)) return found;
    return nullptr;
  };
  // The search goes depth first and stops at the first match, which is unambiguous for the enemy
  // types in the cases, since each occurs once in the base.
  for (Json& root : scene["objects"])
    if (Json* c = find(root)) return *c;
  // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
  // and a static null value gives the caller a reference that outlives the call.
  ADD_FAILURE() << "no " << type << " in the base scene";
  static Json none;
  return none;
}

class EnemyLoadErrorTest : public EnemyScene {};

TEST_F(EnemyLoadErrorTest, TheBaseSceneLoadsCleanly) {
  const auto errors = ErrorsOf(kBase);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
}

TEST_F(EnemyLoadErrorTest, BadDataNamesFileObjectAndField) {
  // A marker value for "remove the key". It differs from a null value, which leaves the key in
  // place with nothing in it; the cases use both.
  const Json erase = "<erase>";
  struct Case {
    const char* type;
    const char* field;
    Json value;  // `erase` takes the field out of the data
    const char* object;
    // Differs from the changed field where a single array entry is at fault, as in
    // "OddLazerGroups[1]".
    const char* reported;
    // A fragment that must occur in the message, so the rest of the wording may change freely.
    const char* says;
  };
  // Each row may break one rule only. Odd groups of "Beams/B" and null, for instance, still number
  // at least as many as the single even group, so just the null entry is reported; an empty odd
  // list fails the count instead. In the same way the root "Points" has one child where the
  // barrier needs three.
  const Case cases[] = {
      {"InvisibleEnemyAI", "EnemyVisiblePoints", "Empty", "Ghost", "EnemyVisiblePoints", "'Empty' has 0 children"},
      {"InvisibleEnemyAI", "EnemyVisiblePoints", erase, "Ghost", "EnemyVisiblePoints", "reappears"},
      {"InvisibleEnemyAI", "VisibleAnimatorObj", "Ghost/Body", "Ghost", "VisibleAnimatorObj", "has no Animator"},
      {"InvisibleEnemyAI", "VisibleAnimatorObj", "Ghost/Plain", "Ghost", "VisibleAnimatorObj", "\"Disapper\""},
      {"InvisibleEnemyAI", "MuzzleOut", erase, "Ghost", "MuzzleOut", "muzzle-flash"},
      {"InvisibleEnemyAI", "BulletOutPosition", nullptr, "Ghost", "BulletOutPosition", "muzzle point"},
      {"InvisibleEnemyAI", "MainOBJ", erase, "Ghost", "MainOBJ", "normal body"},
      {"InvisibleEnemyAI", "BulletTemplate", "InertBullet", "Ghost", "BulletTemplate", "no Rigidbody"},
      {"InvisibleEnemyAI", "Burst", -1, "Ghost", "Burst", "at least 0"},
      {"SuicideBomberAI", "BallRotater", "Bomber/Bare", "Bomber", "BallRotater", "no Animator"},
      {"SuicideBomberAI", "BallRotater", erase, "Bomber", "BallRotater", "rotating"},
      {"SuicideBomberAI", "thisMaterial", Json::parse(R"({"shader": "Standard"})"), "Bomber", "thisMaterial", "\"_EmissionColor\""},
      {"SuicideBomberAI", "thisMaterial", erase, "Bomber", "thisMaterial", "needs the material"},
      {"GunController", "BulletTemplate", "InertBullet", "Turret", "BulletTemplate", "no Rigidbody"},
      {"GunController", "MuzzleOut", erase, "Turret", "MuzzleOut", "muzzle-flash"},
      {"GunController", "Burst", -2, "Turret", "Burst", "at least 0"},
      {"LazerHandler", "OddLazerGroups", Json::array(), "Lasers", "OddLazerGroups", "at least as many"},
      {"LazerHandler", "OddLazerGroups", Json::array({"Beams/B", nullptr}), "Lasers", "OddLazerGroups[1]", "needs a reference"},
      {"LazerHandler", "EvenLazerGroups", Json::array({nullptr}), "Lasers", "EvenLazerGroups[0]", "needs a reference"},
      {"BarrierDamageController", "ObjectsDestroy", Json::array({"Barrier/P0", "Barrier/P1"}), "Barrier/Wall", "ObjectsDestroy", "needs 3"},
      {"BarrierDamageController", "ObjectsDestroy", Json::array({"Barrier/P0", "Barrier/Loose", "Barrier/P2"}), "Barrier/Wall",
       "ObjectsDestroy[1]", "no Rigidbody"},
      {"BarrierDamageController", "EffectInitializePoints", "Points", "Barrier/Wall", "EffectInitializePoints", "needs at least 3"},
      {"BarrierDamageController", "Health", 0, "Barrier/Wall", "Health", "above 0"},
      {"CenteralizedEnemyController", "HealthBar", "Canvas/Flat", "Core", "HealthBar", "Filled"},
      {"CenteralizedEnemyController", "HealthBar", erase, "Core", "HealthBar", "filled Image"},
      {"CenteralizedEnemyController", "Deadbody", erase, "Core", "Deadbody", "dead-body template"},
      {"CenteralizedEnemyController", "Health", 0, "Core", "Health", "above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.value.dump());
    // Parsed again for every case, so that no change carries over into the next one.
    Json scene = Json::parse(kBase);
    // A reference into the parsed tree: the edit below changes the scene that is dumped
    // afterwards.
    Json& fields = ComponentOf(scene, c.type)["fields"];
    if (c.value == erase)
      fields.erase(c.field);
    else
      fields[c.field] = c.value;
    const std::vector<engine::LoadError> errors = ErrorsOf(scene.dump());
    // Exactly one error also shows that a bad field sets off no follow-up errors. It has to be an
    // assert, since the first entry is read next.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
    // The scene is passed as text, and this is the file name its errors carry.
    EXPECT_EQ(errors[0].file, "inline.json");
    EXPECT_EQ(errors[0].objectPath, c.object);
    EXPECT_EQ(errors[0].field, c.reported);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
  }
}

// These faults lie in the objects around a component rather than in its fields, so each case edits
// the tree with a function instead of replacing one value.
TEST_F(EnemyLoadErrorTest, ObjectsThePiecesNeedAroundThem) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* object;
    const char* says;
  };
  // The explicit reference return type is needed: a deduced one would return a copy, and the edits
  // would never reach the scene. Only top-level objects are searched.
  auto root = [](Json& scene, const char* name) -> Json& {
    for (Json& r : scene["objects"])
      if (r["name"] == name) return r;
    static Json none;
    return none;
  };
  // The erased indices follow the order in the base: for the bomber 0 is the agent and 1 the
  // renderer. The last row changes "Empty" but expects the error on "Ghost", the first enemy in
  // the scene.
  const Case cases[] = {
      {"a bomber without an agent", [&](Json& s) { root(s, "Bomber")["components"].erase(0); }, "Bomber", "NavMeshAgent"},
      {"a bomber without a renderer", [&](Json& s) { root(s, "Bomber")["components"].erase(1); }, "Bomber", "MeshRenderer"},
      {"a mine without a trigger", [&](Json& s) { root(s, "Mine")["components"][0]["fields"]["isTrigger"] = false; }, "Mine", "trigger"},
      {"a barrier without a parent", [&](Json& s) {
         // Copied by value, because the original is erased below and the copy has to outlive it.
         Json wall = root(s, "Barrier")["children"][0];
         wall["name"] = "LoneWall";
         // Appending may move the array's elements, so "Barrier" is looked up again afterwards
         // instead of being held by reference.
         s["objects"].push_back(wall);
         // Index 0 is the wall. The three parts and the effect points stay under "Barrier", so
         // their paths still resolve and the missing parent is the only fault.
         root(s, "Barrier")["children"].erase(0);
         for (Json& p : root(s, "Barrier")["children"]) p["name"] = p["name"];
         for (Json& c : s["objects"].back()["components"])
           if (c["type"] == "BarrierDamageController") c["fields"]["ObjectsDestroy"] = {"Barrier/P0", "Barrier/P1", "Barrier/P2"};
       }, "LoneWall", "parent"},
      {"a \"Player\" tag on an object without a motor", [&](Json& s) { root(s, "Empty")["tag"] = "Player"; }, "Ghost", "'Empty' is tagged \"Player\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json scene = Json::parse(kBase);
    c.change(scene);
    const std::vector<engine::LoadError> errors = ErrorsOf(scene.dump());
    // The same strict count as for fields: the edit must cause one error and no others.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
    EXPECT_EQ(errors[0].objectPath, c.object);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
  }
}

TEST_F(EnemyLoadErrorTest, ALevelRootSavedOnIsReportedOnceByItsFirstEnemy) {
  // The scene holds just an instance of a level template, so the fault lies in the template's data
  // and not in this text.
  const auto errors = ErrorsOf(R"({"objects": [{"template": "MinedLevel", "name": "Level"}]})");
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  // Named where the data is: the template the level is an instance of.
  EXPECT_EQ(errors[0].objectPath, "MinedLevel/Levels/Level0/Mine") << errors[0].ToString();
  // The message gives the path as the scene sees it, starting with the instance name "Level",
  // while the object path above starts with the template name "MinedLevel".
  EXPECT_NE(errors[0].message.find("'Level/Levels/Level0' is saved switched on"), std::string::npos) << errors[0].message;
}

}  // namespace
}  // namespace combattest
