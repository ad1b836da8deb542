// Scene data the level's behaviours cannot use is a load error naming the file, the object path and the
// field. Each case breaks one thing in an otherwise sound fixture scene.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "level/LevelScene.h"

namespace leveltest {
namespace {

using engine::Json;

// Parses the fixture from disk on every call, so each case edits its own copy and cannot spoil the
// scene for the next one. The helpers below all return references into this one tree: a case's
// edit must reach the document that is handed to the loader, and a copy would leave the scene
// sound.
Json ReadFixture(const std::string& scene) {
  std::ifstream in(std::string(TREVANIX_TEST_DATA) + "/level/scenes/" + scene + ".json");
  return Json::parse(in);
}

// The top-level object of that name.
Json& Object(Json& scene, const std::string& name) {
  // The first object with the name wins, and only the top level is searched; deeper objects are
  // reached through Child.
  for (Json& o : scene["objects"])
    if (o["name"] == name) return o;
  // Throwing ends the case when a fixture object was renamed. Carrying on would test a scene
  // broken in some other way than the case intends.
  throw std::runtime_error("no object " + name);
}
// A child of an object by name.
Json& Child(Json& object, const std::string& name) {
  // Looks at direct children only, so a path is followed one call per step, as Level0Route does
  // for Levels, Level0 and Route.
  for (Json& c : object["children"])
    if (c["name"] == name) return c;
  throw std::runtime_error("no child " + name);
}
// The fields of an object's component of that type.
Json& Fields(Json& object, const std::string& type) {
  // The first component of the type is taken, and the reference is to its fields, so erasing a key
  // here removes that field from the scene.
  for (Json& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no component " + type);
}
// The object and its component share one name: the inner call finds the object, the outer one the
// component type.
Json& Manager(Json& scene) { return Fields(Object(scene, "GameManager"), "GameManager"); }
// The first call bound to the canvas button at a path (through the scene's overrides of the canvas).
Json& CanvasCall(Json& scene, const std::string& path) {
  // Override paths start below the canvas: "HUD/PauseBtn" here is "Canvas/HUD/PauseBtn" in an
  // object path.
  for (Json& o : Object(scene, "Canvas")["overrides"])
    if (o["path"] == path) return o["fields"]["onClick"][0];
  throw std::runtime_error("no override " + path);
}
// The route's children are its checkpoints in order, so index 1 is the one reported as
// Levels/Level0/Route/CP1.
Json& Level0Route(Json& scene) { return Child(Child(Object(scene, "Levels"), "Level0"), "Route"); }

// One way to break a scene and the error it must cause. The path and the field are compared for
// equality, so they have to be spelled as the loader reports them, index included.
struct CheckCase {
  const char* name;
  const char* scene;
  // Changes the parsed scene in place before it is built.
  std::function<void(Json&)> breakIt;
  // Where the error is reported, which need not be the object that was edited: switching a
  // checkpoint on or off is reported at GameManager.
  const char* objectPath;
  // Empty when the error concerns the object as a whole, as for a checkpoint that lost its
  // trigger.
  const char* field;
};
// GoogleTest prints a parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

// Also the fixture of the plain TEST_F at the end, which has no parameter and so must not call
// GetParam.
class LevelDataChecksTest : public LevelScene, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LevelDataChecksTest, TheLoadFailsNamingFilePathAndField) {
  const CheckCase& c = GetParam();
  Json scene = ReadFixture(c.scene);
  c.breakIt(scene);
  const std::string file = std::string(c.scene) + ".json";
  engine::SceneLoader loader(w);
  // Builds from the edited document directly, because loading by scene name would read the sound
  // file again. It also gives access to the list of errors, which the Load helper does not return.
  const engine::BuildResult result = loader.BuildScene(scene, file);
  // Stops here if the build succeeded, as there would be no error to look for.
  ASSERT_FALSE(result.ok()) << "the broken data loaded";
  bool named = false;
  // One error has to match file, path and field together; a match spread over two errors does not
  // count. Further errors are allowed, since one broken value may upset more than one check.
  for (const engine::LoadError& e : result.errors) named |= e.file == file && e.objectPath == c.objectPath && e.field == c.field;
  // Gathers every reported error for the failure message, so a wrong path or field can be read off
  // without a debugger.
  std::string all;
  for (const engine::LoadError& e : result.errors) all += "\n  " + e.ToString();
  EXPECT_TRUE(named) << "expected an error at " << c.objectPath << ": " << c.field << "; got" << all;
  EXPECT_TRUE(result.roots.empty()) << "nothing is left of a failed build";
}

// A list of the wrong length is reported under the plain field name, a bad entry under its index:
// erasing from LevelWayoints gives "LevelWayoints", replacing its second entry gives
// "LevelWayoints[1]". The cases that erase by position rely on the order in the fixture, so
// reordering components or children there changes what a case breaks. A route must start with its
// first checkpoint on and the later ones off, and both ways of violating this are covered. Case
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Data, LevelDataChecksTest,
    ::testing::Values(
        CheckCase{"CheckpointListsShort", "Gameplay", [](Json& s) { Manager(s)["LevelWayoints"].erase(1); }, "GameManager", "LevelWayoints"},
        CheckCase{"ObjectiveTextsLong", "Gameplay", [](Json& s) { Manager(s)["ObjTexts"].push_back("extra"); }, "GameManager", "ObjTexts"},
        CheckCase{"TimeLimitsShort", "Gameplay", [](Json& s) { Manager(s)["LevelTimeForStar3"] = Json::array({60}); }, "GameManager",
                  "LevelTimeForStar3"},
        CheckCase{"AStartMarkerMissing", "Gameplay", [](Json& s) { Object(s, "PlayerPosition")["children"].erase(1); }, "GameManager",
                  "PlayerPosition"},
        CheckCase{"ALevelWithoutEntries", "Gameplay",
                  [](Json& s) { Object(s, "Levels")["children"].push_back({{"name", "Level2"}}); }, "GameManager", "ObjTexts"},
        CheckCase{"NoLevels", "Gameplay", [](Json& s) { Manager(s)["Levels"] = "Environments/Env1"; }, "GameManager", "Levels"},
        CheckCase{"AButtonCommandInTheWrongCase", "Gameplay", [](Json& s) { CanvasCall(s, "HUD/PauseBtn")["arg"] = "Pause"; },
                  "GameManager", "BtnAction"},
        CheckCase{"APanelCommandUnknown", "Gameplay",
                  [](Json& s) { CanvasCall(s, "GrenadeAddon/Buy")["arg"] = "buyGrenade"; }, "GameManager",
                  "AddonPanelBtnActions"},
        CheckCase{"AnUnknownOffer", "Gameplay", [](Json& s) { CanvasCall(s, "Complete/Panel/Offer2X")["arg"] = "3x"; },
                  "GameManager", "ShowRewarded"},
        CheckCase{"ACheckpointListWithoutCheckpoints", "Gameplay", [](Json& s) { Manager(s)["LevelWayoints"][1] = "Environments/Env1"; },
                  "GameManager", "LevelWayoints[1]"},
        CheckCase{"FirstCheckpointOff", "Gameplay", [](Json& s) { Level0Route(s)["children"][0]["active"] = false; }, "GameManager",
                  "LevelWayoints[0]"},
        CheckCase{"ALaterCheckpointOn", "Gameplay", [](Json& s) { Level0Route(s)["children"][2]["active"] = true; }, "GameManager",
                  "LevelWayoints[0]"},
        CheckCase{"NoCharacters", "Gameplay", [](Json& s) { Manager(s)["Players"] = Json::array(); }, "GameManager", "Players"},
        CheckCase{"ACharacterThatIsNoKitCharacter", "Gameplay", [](Json& s) { Manager(s)["Players"][1] = "Floor"; }, "GameManager",
                  "Players[1]"},
        CheckCase{"TwoStars", "Gameplay", [](Json& s) { Manager(s)["Stars"].erase(2); }, "GameManager", "Stars"},
        CheckCase{"FourToggles", "Gameplay", [](Json& s) { Manager(s)["ObjectiveToggles"].push_back("Canvas/Complete/Panel/Check0"); },
                  "GameManager", "ObjectiveToggles"},
        CheckCase{"TwoRewardTexts", "Gameplay", [](Json& s) { Manager(s)["RewardTexts"].erase(0); }, "GameManager", "RewardTexts"},
        CheckCase{"ARewardTextWithoutAnimator", "Gameplay", [](Json& s) { Manager(s)["RewardTexts"][2] = "Canvas/HUD/Ammo"; },
                  "GameManager", "RewardTexts[2]"},
        CheckCase{"OneEnvironment", "Gameplay", [](Json& s) { Manager(s)["LevelEnvironments"].erase(1); }, "GameManager",
                  "LevelEnvironments"},
        CheckCase{"OneAudioSource", "Gameplay", [](Json& s) { Object(s, "GameManager")["components"].erase(1); }, "GameManager",
                  "thisSources"},
        CheckCase{"NoCompletionPanel", "Gameplay", [](Json& s) { Manager(s).erase("MissionCompPanel"); }, "GameManager",
                  "MissionCompPanel"},
        CheckCase{"NoCamera", "Gameplay", [](Json& s) { Manager(s).erase("PlayerCamera"); }, "GameManager", "PlayerCamera"},
        CheckCase{"ACutSceneWithoutPoints", "Gameplay",
                  [](Json& s) {
                    Json& level1 = Child(Object(s, "Levels"), "Level1");
                    // The field still holds a path, so this differs from the cases that erase a
                    // reference altogether.
                    Fields(Child(level1, "CutScene"), "CutSceneManager")["Waypoints"] = "Levels/Level1/Path/P0";
                  },
                  "Levels/Level1/CutScene", "Waypoints"},
        CheckCase{"ACutSceneCheckpointWithoutCutScene", "Gameplay",
                  [](Json& s) {
                    Json& cp0 = Child(Child(Child(Object(s, "Levels"), "Level1"), "Route"), "CP0");
                    // Removes the reference from the checkpoint and leaves the CutScene object in
                    // the level, so the error is expected at the checkpoint.
                    Fields(cp0, "CheckpointActionsController").erase("CutSceneObj");
                  },
                  "Levels/Level1/Route/CP0", "CutSceneObj"},
        CheckCase{"ACheckpointWithoutTrigger", "Gameplay", [](Json& s) { Level0Route(s)["children"][1]["components"].erase(0); },
                  "Levels/Level0/Route/CP1", ""},
        CheckCase{"ANegativeGroup", "Gameplay",
                  [](Json& s) { Fields(Level0Route(s)["children"][1], "CheckpointActionsController")["EnemyCountToKill"] = -1; },
                  "Levels/Level0/Route/CP1", "EnemyCountToKill"},
        CheckCase{"AGateWithoutAnimator", "Gameplay", [](Json& s) { Object(s, "Gate")["components"].erase(1); }, "Gate", "thisAnimator"},
        CheckCase{"AZoneWithoutMaterial", "Gameplay", [](Json& s) { Fields(Object(s, "ZoneB"), "RangeDetectorController").erase("thisMateral"); },
                  "ZoneB", "thisMateral"},
        CheckCase{"AWalkerWithoutCoverPoints", "Cover", [](Json& s) { Fields(Object(s, "Lone"), "CustomCharacterController")["CoverPoints"] = "Floor"; },
                  "Lone", "CoverPoints"},
        CheckCase{"AWalkerWithoutAgent", "Cover", [](Json& s) { Fields(Object(s, "Patrol"), "CustomCharacterController").erase("ThisAgent"); },
                  "Patrol", "ThisAgent"},
        CheckCase{"ALightWithoutItsLitLook", "Ambient",
                  [](Json& s) { Fields(Object(s, "StreetLight"), "StreetLightsCOntroller").erase("LightObj"); }, "StreetLight", "LightObj"},
        CheckCase{"WaterWithoutRenderer", "Ambient", [](Json& s) { Object(s, "River")["components"].erase(0); }, "River", "rend"},
        CheckCase{"AnAmbientSoundWithoutSource", "Ambient", [](Json& s) { Object(s, "Wind")["components"].erase(0); }, "Wind",
                  "thisSource"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The counterpart of the cases above: the unedited scenes must be free of complaints, so that an
// error in a case comes from its own edit.
TEST_F(LevelDataChecksTest, TheFixturesThemselvesLoadWithoutWarnings) {
  for (const char* scene : {"Gameplay", "Chapter", "Ambient", "Cover"}) {
    // A new capture for each scene, so the counts belong to that scene alone.
    engine::LogCapture log;
    // A failed assertion inside Load returns only from Load, so the counts below are still checked
    // and the remaining scenes still run.
    Load(scene);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << scene;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << scene;
  }
}

}  // namespace
}  // namespace leveltest
