// Click lists and value events: calls bound in scene data by method name, then run-time listeners.
#include <gtest/gtest.h>

#include "engine/scene/SceneTestTypes.h"
#include "scene/SceneManager.h"

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

// Invokes click lists and value events and compares the journal, where the called Probe methods
// and the listeners leave their lines in order. The fixture loads a scene with a button and a
// toggle, whose calls are bound in the scene data, and tests add listeners on top. A table of
// faulty calls goes through the scene loader instead, and each row has to give one error naming
// the list entry.
class EventTest : public SceneTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without null checks.
    ASSERT_TRUE(SceneManager::Of(world).LoadSceneNow("Buttons"));
    pause = Get<TestButton>("Canvas/Pause");
    sound = Get<TestToggle>("Canvas/Sound");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(sound, nullptr);
    // Probes note their lifecycle as the scene comes up, and such lines would break the exact
    // comparisons in the tests.
    Journal().clear();
  }
  TestButton* pause = nullptr;
  TestToggle* sound = nullptr;
};

TEST_F(EventTest, ClickRunsBoundCallsInOrderThenListeners) {
  pause->onClick.AddListener([] { Note("listener 1"); });
  pause->onClick.AddListener([] { Note("listener 2"); });
  pause->onClick.Invoke();
  EXPECT_EQ(Journal(),
            (Lines{"Manager Record pause", "Manager Ping", "Other Record second", "listener 1", "listener 2"}));
}

TEST_F(EventTest, ClickSkipsARemovedTarget) {
  world.Destroy(world.FindByPath("Other"));
  // The step lets the removal take effect, but it also runs a frame in which probes can note lines
  // of their own, hence the clear after it.
  world.Step(0.02);
  Journal().clear();
  pause->onClick.Invoke();
  EXPECT_EQ(Journal(), (Lines{"Manager Record pause", "Manager Ping"}));
}

TEST_F(EventTest, ListenersChangedDuringAnInvokeCountFromTheNextOne) {
  // The id is known only once AddListener returns, so the listener captures this variable by
  // reference and reads it when the event runs.
  int removable = 0;
  removable = pause->onClick.AddListener([&] {
    Note("once");
    pause->onClick.RemoveListener(removable);
    pause->onClick.AddListener([] { Note("added"); });
  });
  // The first run notes "once", removes that listener and adds another, which has to wait; the
  // second run notes only "added".
  pause->onClick.Invoke();
  pause->onClick.Invoke();
  Lines calls;
  for (auto& line : Journal())
    if (line == "once" || line == "added") calls.push_back(line);
  EXPECT_EQ(calls, (Lines{"once", "added"}));
  // One listener was added, removed and replaced, which leaves 1; the scene-bound calls are not in
  // this count.
  EXPECT_EQ(pause->onClick.listenerCount(), 1u);
  pause->onClick.RemoveAllListeners();
  Journal().clear();
  pause->onClick.Invoke();
  EXPECT_EQ(Journal().size(), 3u) << "scene-bound calls stay";
}

TEST_F(EventTest, ValueEventPassesItsValueWhenTheCallHasNoArg) {
  sound->onValueChanged.Invoke(false);
  sound->onValueChanged.Invoke(true);
  sound->onCount.Invoke(12);
  // Manager follows the invoked value, while Other gets true and -4 whatever is sent: a bound
  // argument wins over the event's value. Ping takes no parameter, so the value is dropped.
  EXPECT_EQ(Journal(), (Lines{"Manager SetFlag false", "Other SetFlag true", "Other Ping",  //
                              "Manager SetFlag true", "Other SetFlag true", "Other Ping",   //
                              "Manager SetCount 12", "Other SetCount -4"}));
}

// A second type with a method of the same name, to tell the two apart.
class Echo : public Component {
 public:
  void Ping() { Note("Echo Ping"); }
};

TEST_F(EventTest, BindsToTheFirstComponentWithTheMethodUnlessOneIsNamed) {
  TypeRegistry::Global().Register<Echo>("Echo").Method("Ping", &Echo::Ping);
  auto roots = Load(Json::parse(R"({"objects": [
    {"name": "Twin", "components": [{"type": "TestToggle"}, {"type": "Probe"}, {"type": "Echo"}, {"type": "Probe"}]},
    {"name": "Src", "components": [{"type": "TestButton", "fields": {"onClick": [
      {"target": "Twin", "method": "SetCount", "arg": 3},
      {"target": "Twin", "method": "Ping"},
      {"target": "Twin", "method": "Ping", "component": "Echo"}]}}]}]})"));
  ASSERT_EQ(roots.size(), 2u);
  Journal().clear();
  roots[1]->GetComponent<TestButton>()->onClick.Invoke();
  auto probes = roots[0]->GetComponents<Probe>();
  // TestToggle stands first on Twin but registers no methods, so the search goes on to the first
  // Probe, whose Count becomes 3 while the second keeps 0. Ping stops at that Probe too, unless
  // the call names Echo.
  EXPECT_EQ(probes[0]->Count, 3);
  EXPECT_EQ(probes[1]->Count, 0);
  EXPECT_EQ(Journal(), (Lines{"Twin SetCount 3", "Twin Ping", "Echo Ping"}));
}

struct BadCall {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* event;  // onClick (no value) or onValueChanged (a bool)
  const char* call;
  const char* message;
};
std::ostream& operator<<(std::ostream& os, const BadCall& c) { return os << c.name; }

// Each row breaks one rule only, since the test expects exactly one error. 3000000000 is a whole
// number but lies above 2147483647, the largest 32-bit int. SetFlag without an argument fails on
// onClick because a click carries no value to pass on.
const BadCall kBadCalls[] = {
    {"NumberForString", "onClick", R"({"target": "M", "method": "Record", "arg": 5})", "takes a string \"arg\""},
    {"NoArgForString", "onClick", R"({"target": "M", "method": "Record"})", "takes a string \"arg\""},
    {"StringForInt", "onClick", R"({"target": "M", "method": "SetCount", "arg": "3"})", "takes an integer \"arg\""},
    {"FractionForInt", "onClick", R"({"target": "M", "method": "SetCount", "arg": 1.5})", "takes an integer \"arg\""},
    {"IntOutOfRange", "onClick", R"({"target": "M", "method": "SetCount", "arg": 3000000000})",
     "takes an integer \"arg\""},
    {"StringForFloat", "onClick", R"({"target": "M", "method": "SetSpeed", "arg": "x"})", "takes a number \"arg\""},
    {"StringForBool", "onClick", R"({"target": "M", "method": "SetFlag", "arg": "yes"})", "takes a boolean \"arg\""},
    {"NoArgForBoolOnAClick", "onClick", R"({"target": "M", "method": "SetFlag"})", "takes a boolean \"arg\""},
    {"BoolEventToStringMethod", "onValueChanged", R"({"target": "M", "method": "Record"})", "takes a string \"arg\""},
    {"ArgForNoArgMethod", "onClick", R"({"target": "M", "method": "Ping", "arg": "x"})", "takes no \"arg\""},
    {"NoMethod", "onClick", R"({"target": "M"})", "a call needs \"target\" and \"method\""},
    {"NotAnObject", "onClick", R"("M.Ping")", "a call needs \"target\" and \"method\""},
    {"UnknownKey", "onClick", R"({"target": "M", "method": "Ping", "when": "now"})", "unknown key 'when'"},
    {"NumberForMethod", "onClick", R"({"target": "M", "method": 7})", "\"method\" must be a string"},
    {"NumberForTarget", "onClick", R"({"target": 5, "method": "Ping"})", "expected an object path"},
    {"NumberForComponent", "onClick", R"({"target": "M", "method": "Ping", "component": 3})",
     "\"component\" must be a type name"},
    {"MethodNotOnNamedComponent", "onClick", R"({"target": "M", "method": "Ping", "component": "TestButton"})",
     "no bindable method 'Ping' on 'M' in a TestButton"},
    {"FieldNotBindable", "onClick", R"({"target": "M", "method": "Value"})", "no bindable method 'Value'"},
};

class BadCallTest : public SceneTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(BadCallTest, IsALoadError) {
  const BadCall& c = GetParam();
  // The string_view makes this compare characters; two const char pointers would compare
  // addresses.
  const char* type = std::string_view(c.event) == "onClick" ? "TestButton" : "TestToggle";
  // M also holds a TestButton, so the row naming that component fails for its lack of a Ping
  // method and not for a missing component.
  Json scene = {{"objects", Json::array({
                                {{"name", "M"}, {"components", Json::array({{{"type", "Probe"}}, {{"type", "TestButton"}}})}},
                                {{"name", "Src"},
                                 {"components", Json::array({{{"type", type},
                                                              {"fields", {{c.event, Json::array({Json::parse(c.call)})}}}}})}},
                            })}};
  std::vector<LoadError> errors = Errors(scene);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "Src");
  // The call is the only entry of its list, so the error names index 0, as in "onClick[0]".
  EXPECT_EQ(errors[0].field, std::string(c.event) + "[0]");
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadCallTest, ::testing::ValuesIn(kBadCalls),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace scenetest
