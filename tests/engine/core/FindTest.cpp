// Finding objects by path, by name and by tag, and which of them count as active.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/World.h"
#include "engine/core/Probe.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Level/Checkpoints/{CP1, CP2 (off)}, Canvas/{Pause (off)/Resume, Panel, Panel/Button}
class Find : public ::testing::Test {
 protected:
  // Pause goes off after Resume is made, so Resume is inactive only through its parent. The first
  // Panel has no Button, so a path search has to go on to the second when the first leads nowhere.
  Find() {
    GameObject& level = w.CreateObject("Level");
    GameObject& checkpoints = w.CreateObject("Checkpoints", &level.transform());
    w.CreateObject("CP1", &checkpoints.transform());
    w.CreateObject("CP2", &checkpoints.transform()).SetActive(false);
    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& pause = w.CreateObject("Pause", &canvas.transform());
    w.CreateObject("Resume", &pause.transform());
    pause.SetActive(false);
    w.CreateObject("Panel", &canvas.transform());
    GameObject& panel = w.CreateObject("Panel", &canvas.transform());
    w.CreateObject("Button", &panel.transform());
  }
  // Gives a missing object as the text "null", which the expectations use for no match, and any
  // other as its full path, so a failure shows which object was found.
  std::string NameOf(GameObject* go) const { return go ? go->path() : "null"; }
  Journal j;  // outlives the World, whose end still calls back
  World w;
};

// One query put to both searches, with the expected result of each written as a path.
struct Query {
  const char* query;
  const char* byPath;  // FindByPath: active or not
  const char* find;    // Find: active only
};

// Resume fails in both columns for different reasons: FindByPath takes a bare name as a root
// object, while Find looks at every depth but skips it because Pause is off.
TEST_F(Find, ByPathAndByName) {
  const Query cases[] = {
      {"Level", "Level", "Level"},
      {"Level/Checkpoints/CP1", "Level/Checkpoints/CP1", "Level/Checkpoints/CP1"},
      {"Level/Checkpoints/CP2", "Level/Checkpoints/CP2", "null"},
      {"Canvas/Pause/Resume", "Canvas/Pause/Resume", "null"},
      {"Canvas/Panel/Button", "Canvas/Panel/Button", "Canvas/Panel/Button"},  // second of two Panels
      {"Level/CP1", "null", "null"},                                          // a path skips no level
      {"CP1", "null", "Level/Checkpoints/CP1"},                               // a name looks everywhere
      {"CP2", "null", "null"},
      {"Resume", "null", "null"},
      {"Button", "null", "Canvas/Panel/Button"},
      {"Nowhere", "null", "null"},
      {"", "null", "null"},
  };
  for (const Query& q : cases) {
    EXPECT_EQ(NameOf(w.FindByPath(q.query)), q.byPath) << q.query;
    EXPECT_EQ(NameOf(w.Find(q.query)), q.find) << q.query;
  }
}

TEST_F(Find, FollowsActivation) {
  GameObject* pause = w.FindByPath("Canvas/Pause");
  ASSERT_NE(pause, nullptr);
  // Switching on Pause alone is enough to reveal Resume, whose own flag was never off.
  pause->SetActive(true);
  EXPECT_EQ(w.Find("Canvas/Pause/Resume"), w.FindByPath("Canvas/Pause/Resume"));
  EXPECT_EQ(NameOf(w.Find("Resume")), "Canvas/Pause/Resume");
  // Pause keeps its own flag on, yet Find now rejects it because an ancestor is off. FindByPath
  // ignores activity altogether.
  w.FindByPath("Canvas")->SetActive(false);
  EXPECT_EQ(w.Find("Resume"), nullptr);
  EXPECT_EQ(w.Find("Canvas/Pause"), nullptr);
  EXPECT_NE(w.FindByPath("Canvas/Pause"), nullptr);
}

TEST_F(Find, ActiveOneAmongSameNamedCharacters) {
  std::vector<GameObject*> characters;
  for (int i = 0; i < 3; ++i) {
    GameObject& c = w.CreateObject("Character");
    c.SetTag("Player");
    w.CreateObject("Gun", &c.transform());
    characters.push_back(&c);
  }
  // With the first and last switched off, a search that simply took either end of the list would
  // fail.
  characters[0]->SetActive(false);
  characters[2]->SetActive(false);
  GameObject* chosen = characters[1];

  EXPECT_EQ(w.FindWithTag("Player"), chosen);
  EXPECT_THAT(w.FindGameObjectsWithTag("Player"), ElementsAre(chosen));
  EXPECT_EQ(w.Find("Character"), chosen);
  // The path has to match through the active Character, although an inactive one with its own Gun
  // comes earlier.
  EXPECT_EQ(w.Find("Character/Gun"), &chosen->transform().GetChild(0)->gameObject());

  chosen->SetActive(false);
  EXPECT_EQ(w.FindWithTag("Player"), nullptr);
  EXPECT_THAT(w.FindGameObjectsWithTag("Player"), IsEmpty());
  EXPECT_EQ(w.Find("Character/Gun"), nullptr);
  // FindByPath takes the first match in hierarchy order, active or not, so it gives the Gun of
  // character 0.
  EXPECT_EQ(w.FindByPath("Character/Gun"), &characters[0]->transform().GetChild(0)->gameObject());
}

TEST_F(Find, TagsInHierarchyOrder) {
  GameObject* cp1 = w.FindByPath("Level/Checkpoints/CP1");
  GameObject* cp2 = w.FindByPath("Level/Checkpoints/CP2");
  GameObject* button = w.FindByPath("Canvas/Panel/Button");
  ASSERT_TRUE(cp1 && cp2 && button);
  // Tags are set in the reverse of hierarchy order, so the order of the results below cannot come
  // from the order of tagging. CP2 is tagged as well but is inactive and stays out.
  for (GameObject* go : {button, cp2, cp1}) go->SetTag("Respawn");
  EXPECT_EQ(w.FindWithTag("Respawn"), cp1);
  EXPECT_THAT(w.FindGameObjectsWithTag("Respawn"), ElementsAre(cp1, button));
  // An object whose tag was never set answers to "Untagged", and Level is the first such object in
  // the hierarchy.
  EXPECT_EQ(w.FindWithTag("Untagged"), w.FindByPath("Level"));
  EXPECT_EQ(w.FindWithTag("Nobody"), nullptr);
}

TEST_F(Find, ObjectsBeingRemovedAreNoLongerFound) {
  GameObject* checkpoints = w.FindByPath("Level/Checkpoints");
  Probe* dying = w.FindByPath("Level/Checkpoints/CP1")->AddComponent<Probe>(j, "CP1");
  Probe* keeper = checkpoints->AddComponent<Probe>(j, "Keeper");
  std::vector<std::string> seen;
  // Adds three entries per call, and runs in both OnDisable and OnDestroy, which gives the six
  // entries expected below. The count of 1 is the keeper alone: the dying probe is already left
  // out during its own callbacks.
  auto look = [&](Probe&) {
    seen.push_back(NameOf(w.Find("CP1")));
    seen.push_back(std::to_string(w.FindObjectsOfType<Probe>().size()));
    seen.push_back(std::to_string(checkpoints->GetComponentsInChildren<Probe>().size()));
  };
  dying->On(Call::OnDisable, look);
  dying->On(Call::OnDestroy, look);
  w.Destroy(&dying->gameObject());
  // Destroy only requests the removal; the callbacks that fill the list run within this step.
  w.Step(0.02);
  EXPECT_THAT(seen, ElementsAre("null", "1", "1", "null", "1", "1"));
  EXPECT_THAT(w.FindObjectsOfType<Probe>(), ElementsAre(keeper));
}

TEST_F(Find, ObjectsOfTypeIncludeInactiveOnlyWhenAsked) {
  Probe* on = w.FindByPath("Level/Checkpoints/CP1")->AddComponent<Probe>(j, "On");
  // Resume is inactive through Pause, so this probe is found only when inactive ones are included.
  Probe* off = w.FindByPath("Canvas/Pause/Resume")->AddComponent<Probe>(j, "Off");
  EXPECT_THAT(w.FindObjectsOfType<Probe>(), ElementsAre(on));
  EXPECT_THAT(w.FindObjectsOfType<Probe>(true), ElementsAre(on, off));
  EXPECT_EQ(w.FindObjectOfType<Probe>(), on);
  w.FindByPath("Level")->SetActive(false);
  EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Probe>(true), on);
}

}  // namespace
