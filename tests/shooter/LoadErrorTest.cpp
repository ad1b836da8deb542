// Kit data that its components cannot use fails the load, naming file, object path and field.
#include <gtest/gtest.h>

#include "shooter/KitScene.h"

namespace kittest {
namespace {

// One faulty object and the single error it must produce. The strings are literals, so the
// pointers stay valid for the whole run.
struct BadCase {
  const char* name;
  const char* object;  // one object entry
  const char* path;
  // The field the error is reported under, which need not appear in the data: a component missing
  // from the object is reported under a field of the component that needs it, as with "Target" for
  // the camera.
  const char* field;
  const char* message;  // part of the message
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

// Each entry carries exactly one fault, because the test accepts exactly one error; a new entry
// must be valid in all other respects. Several values lie just past their limit: 11 bullets in a
// magazine of 10, or start weapon 1 with a single gun, where only index 0 exists. A bad list
// element is reported with its index, as in "Guns[0]".
const BadCase kBad[] = {
    {"PlayerWithDeathEffect",
     R"({"name": "Hero", "tag": "Player", "components": [{"type": "CharacterHealth"},
        {"type": "CharacterMotor", "fields": {"DeathEffect": "DeathEffect"}}]})",
     "Hero", "DeathEffect", "cannot have a death effect"},
    {"NoMaximumHealth", R"({"name": "H", "components": [{"type": "CharacterHealth", "fields": {"MaxHealth": 0}}]})", "H",
     "MaxHealth", "must be above 0"},
    {"NegativeMultiplier",
     R"({"name": "H", "components": [{"type": "CharacterHealth", "fields": {"DamageMultiplier": -1}}]})", "H",
     "DamageMultiplier", "must be at least 0"},
    {"OverfullMagazine",
     R"({"name": "G", "components": [{"type": "Gun", "fields": {"MagazineSize": 10, "BulletsInMagazine": 11}}]})", "G",
     "BulletsInMagazine", "must be 0 to MagazineSize (10)"},
    {"NoFireRate", R"({"name": "G", "components": [{"type": "Gun", "fields": {"FireRate": 0}}]})", "G", "FireRate",
     "must be above 0"},
    {"UnknownHitType", R"({"name": "G", "components": [{"type": "Gun", "fields": {"Type": 11}}]})", "G", "Type",
     "unknown value 11"},
    {"StartWeaponPastTheList",
     R"({"name": "C", "components": [{"type": "CharacterWeapons", "fields": {"Guns": ["C/Hand/G"], "RightHand": "C/Hand", "StartWeapon": 1}}],
        "children": [{"name": "Hand", "children": [{"name": "G", "components": [{"type": "Gun"}]}]}]})",
     "C", "StartWeapon", "a gun index 0 to 0"},
    {"GunsWithoutAHand",
     R"({"name": "C", "components": [{"type": "CharacterWeapons", "fields": {"Guns": ["C/G"]}}],
        "children": [{"name": "G", "components": [{"type": "Gun"}]}]})",
     "C", "RightHand", "needs the hand object"},
    {"GunListNamesAPlainObject",
     R"({"name": "C", "components": [{"type": "CharacterWeapons", "fields": {"Guns": ["C/G"], "RightHand": "C"}}],
        "children": [{"name": "G"}]})",
     "C", "Guns[0]", "has no Gun component"},
    {"CameraWithoutEngineCamera", R"({"name": "Cam", "components": [{"type": "ThirdPersonCamera"}]})", "Cam", "Target",
     "needs a Camera component"},
    {"CrosshairWithoutImage", R"({"name": "X", "components": [{"type": "Crosshair"}]})", "X", "Cross",
     "needs an image"},
    {"CrosshairOpacity", R"({"name": "X", "components": [{"type": "Image"}, {"type": "Crosshair", "fields": {"Opacity": 2}}]})",
     "X", "Opacity", "must be 0 to 1"},
    {"HealthBarWithoutImage", R"({"name": "B", "components": [{"type": "HealthBar"}]})", "B", "Fill", "needs an image"},
    {"AmmoDisplayWithoutText", R"({"name": "A", "components": [{"type": "AmmoDisplay"}]})", "A", "Label",
     "needs a text"},
    {"GrenadeWithoutRadius", R"({"name": "N", "components": [{"type": "Grenade", "fields": {"Radius": 0}}]})", "N",
     "Radius", "must be above 0"},
    {"MissingGrenadeTemplate",
     R"({"name": "T", "components": [{"type": "GrenadeThrower", "fields": {"GrenadeTemplate": "NoSuchGrenade"}}]})", "T",
     "GrenadeTemplate", "template 'NoSuchGrenade'"},
    {"MarkerMargin", R"({"name": "M", "components": [{"type": "NavigationMarker", "fields": {"EdgeMargin": 0.6}}]})",
     "M", "EdgeMargin", "must be 0 to 0.5"},
};

class KitLoadErrorTest : public KitScene, public ::testing::WithParamInterface<BadCase> {};

// Runs one table entry through the loader and checks every part of the error, so a changed message
// or field name in a component has to be changed in the table too.
TEST_P(KitLoadErrorTest, NamesFilePathAndField) {
  const BadCase& c = GetParam();
  // The std::string at the front makes both + signs join text; two plain character pointers could
  // not be added.
  auto errors = ErrorsOf(std::string(R"({"objects": [)") + c.object + "]}");
  // Stops the test here if the count is wrong, since the lines below read errors[0]. The message
  // has its own check for an empty list, so a load that wrongly succeeds is reported as "no
  // error".
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].file, "inline.json");
  EXPECT_EQ(errors[0].objectPath, c.path);
  EXPECT_EQ(errors[0].field, c.field);
  // Only a part of the message has to match, so the wording around it may change freely.
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
  // The World was empty before the load, so any root object found here was left behind by the
  // failed build.
  EXPECT_TRUE(w.roots().empty()) << "a failed load leaves nothing";
}

INSTANTIATE_TEST_SUITE_P(Data, KitLoadErrorTest, ::testing::ValuesIn(kBad),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A fixture without a parameter, for loads that must succeed; a plain TEST_F has no parameter to
// give to the table fixture above.
class KitLoadTest : public KitScene {};

// The counterpart of PlayerWithDeathEffect in the table: the same components and the same
// DeathEffect field, but tagged "Enemy". Together they show that the tag decides whether the
// effect is refused.
TEST_F(KitLoadTest, EnemyWithDeathEffectLoads) {
  auto errors = ErrorsOf(R"({"objects": [{"name": "Bot", "tag": "Enemy", "components": [{"type": "CharacterHealth"},
      {"type": "CharacterMotor", "fields": {"DeathEffect": "DeathEffect"}}]}]})");
  // The message is only evaluated when the check fails, so errors[0] is not read while the list is
  // empty.
  EXPECT_TRUE(errors.empty()) << errors[0].ToString();
}

}  // namespace
}  // namespace kittest
