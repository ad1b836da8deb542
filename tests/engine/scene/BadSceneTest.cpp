// Every kind of bad scene data fails the whole load with one error naming file, object path and
// field, and leaves the running scene exactly as it was.
#include <gtest/gtest.h>

#include "engine/scene/SceneTestTypes.h"
#include "scene/SceneManager.h"

namespace scenetest {
namespace {

// One broken scene and the place its error must name. file differs from the fixture where the
// fault lies in a template the scene uses, and a dash in objectPath or field means the error has
// none to name.
struct BadCase {
  const char* fixture;  // scenes/bad/NAME.json
  const char* file;     // the file the error names, below the asset folder
  const char* objectPath;
  const char* field;
  const char* message;  // part of the message
};

// Lets gtest print a failing case by its fixture name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.fixture; }

// Indices in paths count from 0, so components[1] is the second. A template cycle is reported
// where it closes: LoopA holds LoopB, and the entry in LoopB that leads back to LoopA is the one
// named. OverflowInTemplate differs from the other template cases: the error names the scene's
// object, and the place inside the template is part of the message. 1e309 is beyond even a double,
// whose limit is about 1.8e308, whereas FloatOutOfRange concerns the narrower 32-bit field.
const BadCase kBadCases[] = {
    {"MalformedJson", "scenes/bad/MalformedJson.json", "Fresh", "-", "malformed JSON: parse error at line 2, column 20"},
    {"NotAScene", "scenes/bad/NotAScene.json", "-", "-", "a scene file is"},
    {"UnknownType", "scenes/bad/UnknownType.json", "Root", "components[1]", "unknown type 'Ghost'"},
    {"UnknownField", "scenes/bad/UnknownField.json", "Root/Child", "Valeu", "Probe has no field 'Valeu'"},
    {"WrongKind", "scenes/bad/WrongKind.json", "Root", "Speed", "expected a number, got a string"},
    {"WrongKindInList", "scenes/bad/WrongKindInList.json", "Root", "Numbers[1]", "expected an integer, got a string"},
    {"UnknownKey", "scenes/bad/UnknownKey.json", "Root", "positon", "unknown key 'positon'"},
    {"UnresolvedReference", "scenes/bad/UnresolvedReference.json", "Root", "Target",
     "reference 'Nowhere' resolves to nothing"},
    {"ReferenceWithoutComponent", "scenes/bad/ReferenceWithoutComponent.json", "Root", "Peer",
     "object 'Plain' has no Probe component #0"},
    {"ComponentIndexTooHigh", "scenes/bad/ComponentIndexTooHigh.json", "Root", "Peer",
     "object 'Root' has no Probe component #1"},
    {"MissingTemplate", "scenes/bad/MissingTemplate.json", "objects[1]", "template",
     "template 'NoSuchTemplate': cannot open the file"},
    {"SelfContainingTemplate", "templates/Loop.json", "Loop/children[0]", "template",
     "template 'Loop' contains itself (Loop > Loop)"},
    {"TemplateCycle", "templates/LoopB.json", "LoopB/children[0]", "template",
     "template 'LoopA' contains itself (LoopA > LoopB > LoopA)"},
    {"InstanceBadPose", "scenes/bad/InstanceBadPose.json", "T1", "position", "expected an array of 3 numbers"},
    {"BadOverridePath", "scenes/bad/BadOverridePath.json", "T1", "overrides[0]",
     "override path 'Muzzle' resolves to nothing"},
    {"BadOverrideType", "scenes/bad/BadOverrideType.json", "T1", "overrides[0]",
     "no TestButton component at 'Barrel'"},
    {"OverrideWrongKind", "scenes/bad/OverrideWrongKind.json", "T1/Barrel", "Value", "expected an integer, got a string"},
    {"ErrorInTemplate", "templates/BrokenCrate.json", "BrokenCrate/Lid", "Nope", "Probe has no field 'Nope'"},
    {"UnknownMethod", "scenes/bad/UnknownMethod.json", "Root", "onClick[0]", "no bindable method 'Fly' on 'Root'"},
    {"WrongArgKind", "scenes/bad/WrongArgKind.json", "Root", "onClick[0]", "method 'Record' takes a string \"arg\""},
    {"ClickTargetMissing", "scenes/bad/ClickTargetMissing.json", "Root", "onClick[0]",
     "reference 'Gone' resolves to nothing"},
    {"FailedCheck", "scenes/bad/FailedCheck.json", "Root", "Speed", "must not be below 0"},
    {"FailedStructCheck", "scenes/bad/FailedStructCheck.json", "Root", "Waves[1].Count", "a wave has at least one enemy"},
    {"MissingPrefab", "scenes/bad/MissingPrefab.json", "Root", "Template",
     "template 'NoSuchTemplate': cannot open the file"},
    {"BadLayer", "scenes/bad/BadLayer.json", "Root", "layer", "a layer is 0 to 31"},
    {"EnabledNotBool", "scenes/bad/EnabledNotBool.json", "Root", "components[0].enabled",
     "expected true or false, got a string"},
    {"NameWithSlash", "scenes/bad/NameWithSlash.json", "objects[1]", "name", "a name cannot contain '/'"},
    {"NumberOverflow", "scenes/bad/NumberOverflow.json", "Root", "position[0]",
     "number 1e309 is out of range (line 4, column 33)"},
    {"FloatOutOfRange", "scenes/bad/FloatOutOfRange.json", "Root", "Speed", "out of range for a 32-bit float"},
    {"OverflowInTemplate", "scenes/bad/OverflowInTemplate.json", "objects[1]", "template",
     "template 'OverflowCrate': OverflowCrate/Lid: scale[1]: number 1e999 is out of range (line 4, column 32)"},
};

// SceneTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

// Puts each error on a line of its own, so that a wrong count shows what was reported.
std::string Dump(const std::vector<LoadError>& errors) {
  std::string s;
  for (auto& e : errors) s += "\n  " + e.ToString();
  return s;
}

TEST_P(BadSceneTest, FailsWholeWithOneNamedErrorAndKeepsTheRunningScene) {
  const BadCase& c = GetParam();
  SceneManager& scenes = SceneManager::Of(world);
  // A good scene has to be running first, or there would be nothing for the failed load to
  // disturb.
  ASSERT_TRUE(scenes.LoadSceneNow("Beta"));
  ObjectRef<Probe> running = Get<Probe>("BetaRoot");
  ASSERT_TRUE(running);
  // Lets the running scene take a full step before the counts are recorded, so that notes from its
  // own first frame are not blamed on the failed load.
  world.Step(0.02);
  const size_t objects = world.objectCount();
  const size_t noted = Journal().size();

  EXPECT_FALSE(scenes.LoadSceneNow(std::string("bad/") + c.fixture));

  const std::vector<LoadError>& errors = scenes.lastErrors();
  // Asserted rather than expected, because errors[0] is read next. Exactly one also means that a
  // single fault does not set off follow-up errors.
  ASSERT_EQ(errors.size(), 1u) << Dump(errors);
  const LoadError& e = errors[0];
  EXPECT_EQ(e.file, FixtureAssets() + "/" + c.file);
  // With the file cut off the front, the rest must have the form ": object: field: message". For
  // UnknownType it begins ": Root: components[1]: unknown type 'Ghost'".
  EXPECT_EQ(e.ToString().substr(e.file.size()),
            std::string(": ") + c.objectPath + ": " + c.field + ": " + e.message);
  EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
  EXPECT_TRUE(log.Contains(e.ToString())) << "the error is logged as printed";

  // Nothing of the new scene exists, nothing of it woke, and the old one heard nothing.
  EXPECT_EQ(world.objectCount(), objects);
  // Fresh is an object name used in the bad scenes; finding it would mean that part of one had
  // been built.
  EXPECT_EQ(world.FindByPath("Fresh"), nullptr);
  EXPECT_EQ(Journal().size(), noted) << Journal().back();
  EXPECT_EQ(scenes.activeSceneName(), "Beta");
  // The reference was taken before the failed load, so it still resolves only if the same
  // component survived, not one rebuilt in its place.
  ASSERT_TRUE(running);
  int updates = running->updates;
  world.Step(0.02);
  // Exactly one more update for one step: the old scene is neither halted nor stepped twice.
  EXPECT_EQ(running->updates, updates + 1);
}

// The fixture names become test names, so each must be unique and made of letters, digits or
// underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Kinds, BadSceneTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.fixture); });

}  // namespace
}  // namespace scenetest
