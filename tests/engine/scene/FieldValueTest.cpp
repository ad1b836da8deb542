// Field values as scene data writes them: what each kind accepts, and the error for what it does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/SceneTestTypes.h"

namespace scenetest {
namespace {

// Loads scenes given as inline JSON and checks the values that arrive in Probe fields, or the
// errors for values that do not fit. Good values are read back from the built objects, together
// with the object entries' own settings such as pose and tag. For bad ones this helper puts the
// given fields on the first of two Probes on one object, "Src", and a table pairs such fields with
// the field name and message expected. Those builds must leave the world empty.
Json ProbeScene(const Json& fields) {
  return {{"objects", Json::array({{{"name", "Src"}, {"components", Json::array({{{"type", "Probe"}, {"fields", fields}}, {{"type", "Probe"}}})}}})}};
}

class FieldValueTest : public SceneTest {};

// The two Probes write the same fields in different forms: three angles against four quaternion
// numbers, hex text against an array, and an enumeration's name against its number.
TEST_F(FieldValueTest, ReadsEachKindOfValue) {
  auto roots = Load(Json::parse(R"({"objects": [
    {"name": "Src", "components": [
      {"type": "Probe", "fields": {
        "Value": -12, "Speed": 3, "Label": "héllo", "Flag": true,
        "Small": 255, "Big": 18446744073709551615, "Signed": -9223372036854775808,
        "Offset": [1, 2.5, -3], "Turn": [0, 90, 0], "Tint": "#ff800040", "State": "Chase",
        "Target": null, "Peer": "Src#1", "Numbers": [],
        "Waves": [{"Count": 3, "Delay": 0.5, "Spawn": "Other"}, {}]}},
      {"type": "Probe", "fields": {"Turn": [0, 0, 0, 2], "Tint": [0.5, 0.25, 1], "State": 7, "Numbers": [4, 5]}}]},
    {"name": "Other"}]})"));
  ASSERT_EQ(roots.size(), 2u);
  auto probes = roots[0]->GetComponents<Probe>();
  // Both probes are indexed just below, so a wrong count has to stop the test here.
  ASSERT_EQ(probes.size(), 2u);
  const Probe& a = *probes[0];
  const Probe& b = *probes[1];
  EXPECT_EQ(a.Value, -12);
  EXPECT_FLOAT_EQ(a.Speed, 3.0f);
  EXPECT_EQ(a.Label, "héllo");
  EXPECT_TRUE(a.Flag);
  EXPECT_EQ(a.Small, 255);
  // The largest uint64_t and the smallest int64_t would not both survive a detour through double,
  // so these two show that integers are kept exact.
  EXPECT_EQ(a.Big, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(a.Signed, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(a.Offset, Vector3(1, 2.5f, -3));
  EXPECT_LT(math::Angle(a.Turn, math::Euler(0, 90, 0)), 1e-3f);
  // The hex pairs are red, green, blue and alpha: ff is 255 and gives 1, 80 is 128, 00 is 0 and 40
  // is 64, each divided by 255.
  EXPECT_EQ(a.Tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(a.State, Mode::Chase);
  EXPECT_FALSE(a.Target);
  EXPECT_EQ(a.Peer.get(), &b) << "path#1 is the second component of the field's type there";
  EXPECT_TRUE(a.Numbers.empty());
  ASSERT_EQ(a.Waves.size(), 2u);
  EXPECT_EQ(a.Waves[0].Count, 3);
  EXPECT_FLOAT_EQ(a.Waves[0].Delay, 0.5f);
  // "Other" stands after "Src" in the scene, so a reference may name an object that comes later.
  EXPECT_EQ(a.Waves[0].Spawn.get(), roots[1]);
  EXPECT_EQ(a.Waves[1].Count, Wave{}.Count) << "absent struct fields keep their defaults";

  // The numbers are in x, y, z, w order, so [0, 0, 0, 2] scales down to w = 1, no rotation. Read
  // with w first, it would be a half turn about z.
  EXPECT_LT(math::Angle(b.Turn, math::Identity()), 1e-3f) << "four numbers are normalised";
  EXPECT_FLOAT_EQ(glm::length(b.Turn), 1.0f);
  // Three numbers leave alpha at 1.
  EXPECT_EQ(b.Tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(b.State, Mode::Flee) << "an enumeration also takes its number";
  EXPECT_EQ(b.Numbers, (std::vector<int>{4, 5}));
}

TEST_F(FieldValueTest, ObjectEntriesSetNameTagLayerPoseAndEnabled) {
  auto roots = Load(Json::parse(R"({"objects": [
    {"name": "Hub", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 180, 0], "scale": [2, 2, 2],
     "children": [{"name": "Arm", "position": [1, 0, 0], "active": false, "components": [{"type": "Probe"}]}],
     "components": [{"type": "Probe", "enabled": false}]}]})"));
  ASSERT_EQ(roots.size(), 1u);
  GameObject& hub = *roots[0];
  EXPECT_EQ(hub.tag(), "Player");
  EXPECT_EQ(hub.layer(), 8);
  // The path search has to reach Arm even though it is inactive.
  GameObject* arm = world.FindByPath("Hub/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_FALSE(arm->activeSelf());
  Vector3 armAt = arm->transform().position();  // (1,0,0) turned half round, doubled, moved
  // The parent's scale applies first, then its rotation, then its position: (1,0,0) becomes
  // (2,0,0), then (-2,0,0), then (-1,2,3). The tolerance covers rounding in the half turn.
  EXPECT_NEAR(armAt.x, -1, 1e-4);
  EXPECT_NEAR(armAt.y, 2, 1e-4);
  EXPECT_NEAR(armAt.z, 3, 1e-4);
  // Being disabled is also why the journal below has no "Hub OnEnable".
  EXPECT_FALSE(hub.GetComponent<Probe>()->enabled());
  // A disabled behaviour still wakes with its object; one on an inactive object does not.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Hub Awake"}));
}

struct BadValue {
  const char* name;
  const char* fields;  // json of the first Probe's fields
  // A "-" means that the error names no field.
  const char* field;   // the field the error names
  const char* message;
};
std::ostream& operator<<(std::ostream& os, const BadValue& c) { return os << c.name; }

// Several rows sit one step past a limit: 2147483648 for int, 256 for a byte, 9223372036854775808
// for int64_t. State 3 fails because Mode has only 0, 1 and 7. The Speed of -3.5e38 fits a double
// but not a float, and although it is negative, the rule against speeds below 0 must not add a
// second error.
const BadValue kBadValues[] = {
    {"FractionForInt", R"({"Value": 1.5})", "Value", "expected an integer, got a number"},
    {"StringForInt", R"({"Value": "1"})", "Value", "expected an integer, got a string"},
    {"IntTooBig", R"({"Value": 2147483648})", "Value", "out of range"},
    {"ByteTooBig", R"({"Small": 256})", "Small", "out of range"},
    {"NegativeByte", R"({"Small": -1})", "Small", "out of range"},
    {"NegativeUnsigned64", R"({"Big": -1})", "Big", "out of range"},
    {"Signed64TooBig", R"({"Signed": 9223372036854775808})", "Signed", "out of range"},
    {"NumberForBool", R"({"Flag": 1})", "Flag", "expected true or false, got an integer"},
    {"NumberForString", R"({"Label": 3})", "Label", "expected a string, got an integer"},
    {"ShortVector", R"({"Offset": [1, 2]})", "Offset", "expected an array of 3 numbers"},
    {"TextInVector", R"({"Offset": [1, "2", 3]})", "Offset", "element 1 is a string"},
    {"ZeroQuaternion", R"({"Turn": [0, 0, 0, 0]})", "Turn", "a zero quaternion"},
    {"ShortRotation", R"({"Turn": [1, 2]})", "Turn", "expected an array of 3 to 4 numbers"},
    {"BadHexColour", R"({"Tint": "#12345g"})", "Tint", "expected a colour"},
    {"ShortHexColour", R"({"Tint": "#1234"})", "Tint", "expected a colour"},
    {"UnknownEnumName", R"({"State": "Flying"})", "State", "unknown value \"Flying\""},
    {"UnknownEnumNumber", R"({"State": 3})", "State", "unknown value 3"},
    {"FloatBeyondItsRange", R"({"Speed": -3.5e38})", "Speed", "number -3.5e+38 is out of range for a 32-bit float"},
    {"VectorBeyondFloatRange", R"({"Offset": [0, 1e39, 0]})", "Offset", "element 1: number 1e+39 is out of range"},
    {"NumberForList", R"({"Numbers": 3})", "Numbers", "expected an array, got an integer"},
    {"UnknownStructField", R"({"Waves": [{"Count": 1, "Speed": 2}]})", "Waves[0].Speed", "Wave has no field 'Speed'"},
    {"NumberForReference", R"({"Target": 5})", "Target", "expected an object path or null"},
    {"BadComponentIndex", R"({"Peer": "Src#x"})", "Peer", "bad component index"},
    {"IndexOnObjectReference", R"({"Target": "Src#1"})", "Target", "a component index means nothing"},
    {"FieldsNotAnObject", R"([1])", "-", "expected an object of fields, got an array"},
};

class BadValueTest : public SceneTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, IsALoadErrorNamingTheField) {
  const BadValue& c = GetParam();
  std::vector<LoadError> errors = Errors(ProbeScene(Json::parse(c.fields)));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "inline.json");
  EXPECT_EQ(errors[0].objectPath, "Src");
  EXPECT_EQ(errors[0].field.empty() ? "-" : errors[0].field, c.field);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  // Errors discards objects only after a build without errors, so the loader itself has to clean
  // up after a failed one.
  EXPECT_EQ(world.objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadValueTest, ::testing::ValuesIn(kBadValues),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FieldValueTest, ReportsEveryProblemOfAFileAtOnce) {
  // One file mixes two bad fields, an unregistered type and a reference to no object. The
  // reference in B must be reported even though A has already failed.
  std::vector<LoadError> errors = Errors(Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {"Value": "x", "Speed": "y"}}, {"type": "Ghost"}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {"Target": "Nowhere"}}]}]})"));
  std::vector<std::string> got;
  for (auto& e : errors) got.push_back(e.objectPath + ": " + e.field);
  // The order of the errors is left open. The unknown type has no field to name, so its place in
  // the component list stands in.
  EXPECT_THAT(got, ::testing::UnorderedElementsAre("A: Value", "A: Speed", "A: components[1]", "B: Target"));
}

}  // namespace
}  // namespace scenetest
