// Registered types: a derived behaviour takes over its base's fields, methods and checks; registering
// again replaces an entry without breaking what was loaded with the old one.
#include <gtest/gtest.h>

#include "engine/scene/SceneTestTypes.h"
#include "scene/SceneManager.h"

namespace scenetest {
namespace {

// The base type of the pair. The lower limit on Hp belongs to its registration and is checked when
// data is loaded; Hit itself does not apply it.
class Unit : public Component {
 public:
  int Hp = 10;
  void Hit() { --Hp; }
};

class Boss : public Unit {
 public:
  int Phase = 1;
  void Enrage(int phase) { Phase = phase; }
};

class TypeRegistryTest : public SceneTest {
 protected:
  // Runs for every test and writes to the global registry, so an entry that one test replaced is
  // whole again for the next.
  TypeRegistryTest() {
    auto& r = TypeRegistry::Global();
    r.Register<Unit>("Unit").Field("Hp", &Unit::Hp).Method("Hit", &Unit::Hit).Validate([](const Unit& u, Validator& v) {
      if (u.Hp <= 0) v.Error("Hp", "must be above 0");
    });
    // Unit has to be registered first, because Inherit takes the entry that Find returns.
    r.Register<Boss>("Boss").Inherit<Unit>(*r.Find("Unit")).Field("Phase", &Boss::Phase).Method("Enrage", &Boss::Enrage);
  }
};

TEST_F(TypeRegistryTest, DerivedTypeHasItsBasesFieldsMethodsAndChecks) {
  auto roots = Load(Json::parse(R"({"objects": [
    {"name": "B", "components": [{"type": "Boss", "fields": {"Hp": 3, "Phase": 2}}]},
    {"name": "Src", "components": [{"type": "TestButton", "fields": {"onClick": [
      {"target": "B", "method": "Hit"}, {"target": "B", "method": "Enrage", "arg": 4}]}}]}]})"));
  ASSERT_EQ(roots.size(), 2u);
  Boss* boss = roots[0]->GetComponent<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Hp, 3);
  EXPECT_EQ(boss->Phase, 2);
  // Calls run in list order on the object found by path: Hit takes Hp from 3 to 2, then Enrage
  // sets Phase from 2 to 4. Hit is registered only on Unit, so it reaches Boss by inheritance.
  roots[1]->GetComponent<TestButton>()->onClick.Invoke();
  EXPECT_EQ(boss->Hp, 2);
  EXPECT_EQ(boss->Phase, 4);

  std::vector<LoadError> errors =
      Errors(Json::parse(R"({"objects": [{"name": "B", "components": [{"type": "Boss", "fields": {"Hp": 0}}]}]})"));
  // Exactly one error: the base's check runs on the derived type, and runs once.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].field, "Hp");
  EXPECT_EQ(errors[0].message, "must be above 0");
}

TEST_F(TypeRegistryTest, RegisteringAgainReplacesTheEntryAndKeepsLoadedCallsWorking) {
  ASSERT_TRUE(SceneManager::Of(world).LoadSceneNow("Buttons"));
  // Replaces the entries while a scene built from the old ones is still loaded.
  RegisterSceneTestTypes();
  const TypeInfo* after = TypeRegistry::Global().Find("Probe");
  ASSERT_NE(after, nullptr);
  // A component created before the change is matched to the new entry.
  EXPECT_EQ(TypeRegistry::Global().Of(*Get<Probe>("Manager")), after);
  EXPECT_NE(after->FindMethod("Record"), nullptr);

  Journal().clear();
  // These calls were bound through the replaced entry and must still reach their targets in order.
  Get<TestButton>("Canvas/Pause")->onClick.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Manager Record pause", "Manager Ping", "Other Record second"}));
}

TEST_F(TypeRegistryTest, RegisteringAgainDropsWhatTheOldEntryHad) {
  auto& r = TypeRegistry::Global();
  // Registered without Hit and without the check, to show that a new entry starts empty and does
  // not merge with the old one.
  r.Register<Unit>("Unit").Field("Hp", &Unit::Hp);
  EXPECT_EQ(r.Find("Unit")->FindMethod("Hit"), nullptr);
  std::vector<LoadError> errors =
      Errors(Json::parse(R"({"objects": [{"name": "U", "components": [{"type": "Unit", "fields": {"Hp": 0}}]}]})"));
  // Hp 0 is the value that the earlier check refused in the Boss data above.
  EXPECT_TRUE(errors.empty()) << "the old check went with the old entry";
}

}  // namespace
}  // namespace scenetest
