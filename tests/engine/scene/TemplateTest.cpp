// Template instances in scene data (overrides, own references, nesting) and copies made at run time.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/SceneTestTypes.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneManager.h"

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

// Compares by distance, since poses that pass through rotations and parent transforms pick up
// rounding error. The actual vector is printed on failure.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_LT(glm::length(got - want), 1e-4f) << got.x << ", " << got.y << ", " << got.z;
}

class TemplateTest : public SceneTest {
 protected:
  // Reports each load error before asserting, so a failed load shows all its reasons. The ASSERT
  // leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void LoadScene(const std::string& name) {
    bool ok = SceneManager::Of(world).LoadSceneNow(name);
    for (auto& e : SceneManager::Of(world).lastErrors()) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(ok);
  }
  GameObject& Object(std::string_view path) {
    if (GameObject* go = world.FindByPath(path)) return *go;
    // ASSERT cannot be used in a function that returns a value, so a missing object throws;
    // GoogleTest turns the exception into a failure of that test alone.
    throw std::runtime_error("no object at " + std::string(path));
  }
};

TEST_F(TemplateTest, InstanceTakesNamePoseActiveAndFieldOverrides) {
  ASSERT_NO_FATAL_FAILURE(LoadScene("Turrets"));
  GameObject& t1 = Object("T1");
  ExpectNear(t1.transform().position(), {1, 2, 3});
  EXPECT_LT(math::Angle(t1.transform().rotation(), math::Euler(0, 90, 0)), 1e-3f);
  ExpectNear(t1.transform().localScale(), {2, 2, 2});
  Probe& root = *t1.GetComponent<Probe>();
  EXPECT_EQ(root.Value, 10) << "the instance's override wins over the template's value";
  EXPECT_EQ(root.Label, "turret") << "fields not overridden keep the template's values";
  Probe& barrel = *Get<Probe>("T1/Barrel");
  EXPECT_EQ(barrel.Label, "left");
  EXPECT_EQ(barrel.Value, 2);
  // Paths written in an override start from the scene, so they can reach objects outside the
  // instance; paths inside the template file stay within it.
  EXPECT_EQ(barrel.Target.get(), world.FindByPath("Observer")) << "an override's paths are the scene's";

  GameObject& t2 = Object("T2");
  // Lookup by path finds inactive objects too, which lets the test inspect T2 although it never
  // woke.
  EXPECT_FALSE(t2.activeSelf());
  EXPECT_EQ(t2.tag(), "Enemy");
  EXPECT_EQ(t2.layer(), 3);
  EXPECT_EQ(Noted("T1 Awake"), 1);
  EXPECT_EQ(Noted("T2 Awake"), 0) << "an instance loaded inactive does not wake";
  // Three instances each bring a Barrel, and T2's stays asleep, which leaves 2.
  EXPECT_EQ(Noted("Barrel Awake"), 2) << "T1's and Parent/Turret's, not T2's";
}

TEST_F(TemplateTest, TemplateReferencesPointAtTheInstancesOwnObjects) {
  ASSERT_NO_FATAL_FAILURE(LoadScene("Turrets"));
  // An active root, an inactive root and a nested instance: resolving references depends neither
  // on waking nor on standing at the top of the scene.
  for (const char* name : {"T1", "T2", "Parent/Turret"}) {
    SCOPED_TRACE(name);
    GameObject& inst = Object(name);
    GameObject& barrel = Object(std::string(name) + "/Barrel");
    Probe& p = *inst.GetComponent<Probe>();
    // Compared by address, because every instance has a Barrel with the same name and a reference
    // into a neighbour would otherwise go unnoticed.
    EXPECT_EQ(p.Target.get(), &barrel);
    EXPECT_EQ(p.Peer.get(), barrel.GetComponent<Probe>());
  }
  EXPECT_EQ(Get<Probe>("T2/Barrel")->Target.get(), world.FindByPath("T2")) << "\".\" is the instance's root";
  Probe& observer = *Get<Probe>("Observer");
  // The other direction: an object of the scene may point at something inside an instance, even an
  // inactive one.
  EXPECT_EQ(observer.Target.get(), world.FindByPath("T2/Barrel"));
  EXPECT_EQ(observer.Peer.get(), Get<Probe>("T1/Barrel"));
  EXPECT_NE(world.FindByPath("Parent/Turret/Extra"), nullptr) << "an instance may add children";
}

TEST_F(TemplateTest, NestedTemplatesApplyTheOutermostOverrideLast) {
  ASSERT_NO_FATAL_FAILURE(LoadScene("Batteries"));
  // B1 overrides the label that the inner level had set, while B2 leaves it alone and so shows
  // "inner". The Right barrel has neither override and keeps "barrel".
  EXPECT_EQ(Get<Probe>("B1/Left/Barrel")->Label, "outer");
  // Overrides merge field by field: replacing Label from outside does not discard the Value set
  // one level further in.
  EXPECT_EQ(Get<Probe>("B1/Left/Barrel")->Value, 7) << "the inner template's override still holds";
  EXPECT_EQ(Get<Probe>("B2/Left/Barrel")->Label, "inner");
  EXPECT_EQ(Get<Probe>("B2/Right/Barrel")->Label, "barrel");
  EXPECT_EQ(Get<Probe>("B1")->Peer.get(), Get<Probe>("B1/Right/Barrel"));
  EXPECT_EQ(Get<Probe>("B2")->Peer.get(), Get<Probe>("B2/Right/Barrel"));
  EXPECT_EQ(Get<Probe>("B2/Left")->Target.get(), world.FindByPath("B2/Left/Barrel"));
  // A template whose root is an instance of another.
  EXPECT_EQ(Get<Probe>("V")->Label, "variant");
  EXPECT_EQ(Get<Probe>("V")->Value, 1);
  // The inherited reference resolves inside V, not inside the template it derives from.
  EXPECT_EQ(Get<Probe>("V")->Target.get(), world.FindByPath("V/Barrel"));
}

TEST_F(TemplateTest, PrefabFieldsHaveTheirTemplateCheckedWithTheScene) {
  SceneManager& scenes = SceneManager::Of(world);
  EXPECT_FALSE(scenes.LoadSceneNow("bad/BrokenPrefab"));
  std::vector<std::string> errors;
  // Cuts the asset root and the slash after it from the front, so the expected text does not
  // depend on where the tests live. The second message repeats the root further in, where it
  // stays.
  for (auto& e : scenes.lastErrors()) errors.push_back(e.ToString().substr(FixtureAssets().size() + 1));
  // The template's own error comes first, then the error of the scene field that refers to it, so
  // the cause precedes its consequence.
  EXPECT_EQ(errors, (Lines{"templates/BrokenCrate.json: BrokenCrate/Lid: Nope: Probe has no field 'Nope'",
                           "scenes/bad/BrokenPrefab.json: Spawner: Template: template 'BrokenCrate' has errors (" +
                               FixtureAssets() + "/templates/BrokenCrate.json)"}));
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_TRUE(Journal().empty()) << "checking a template wakes nothing";

  // A template that copies itself is sound: the check ends at the template already being checked.
  ASSERT_NO_FATAL_FAILURE(LoadScene("Clusters"));
  // Loading the scene checks the template behind the field but makes no copy, so Seed wakes only
  // when Instantiate is called below.
  EXPECT_EQ(Noted("Seed Awake"), 0);
  TestSpawner& looper = *Get<TestSpawner>("Looper");
  GameObject* copy = Instantiate(looper.Template);
  ASSERT_NE(copy, nullptr);
  // The copy holds the same asset it was made from, so it could be copied again in turn.
  EXPECT_EQ(copy->GetComponent<TestSpawner>()->Template.asset(), looper.Template.asset());
  EXPECT_EQ(Noted("Seed Awake"), 1);
}

// Starts every test with the Spawners scene loaded and one frame old, and with an empty journal,
// so what the journal shows afterwards comes from the copies a test makes.
class InstantiateTest : public TemplateTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadScene("Spawners"));
    spawner = Get<TestSpawner>("Spawner");
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->Template) << "a Prefab field holds its template";
    EXPECT_EQ(spawner->Template.name(), "Crate");
    world.Step(0.02);
    Journal().clear();
  }
  // Owned by the scene; it stays valid because no test here loads another one.
  TestSpawner* spawner = nullptr;
};

TEST_F(InstantiateTest, CopyWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* a = Instantiate(spawner->Template, {1, 2, 3}, math::Euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  // Checked before any Step: Awake and OnEnable run inside Instantiate, with each object finishing
  // both before its child begins.
  EXPECT_EQ(Journal(), (Lines{"Crate Awake", "Crate OnEnable", "Lid Awake", "Lid OnEnable"}));
  ExpectNear(a->transform().position(), {1, 2, 3});
  // The lid sits one unit above the crate, (1, 2, 3) to (1, 3, 3), and a turn about the vertical
  // axis does not move it.
  ExpectNear(a->transform().Find("Lid")->position(), {1, 3, 3});
  world.Step(0.02);
  // Both Start calls come before either Update, so no behaviour updates beside one of the same
  // copy that has not started.
  EXPECT_EQ(Journal(), (Lines{"Crate Awake", "Crate OnEnable", "Lid Awake", "Lid OnEnable",  //
                              "Crate Start", "Lid Start", "Crate Update", "Lid Update"}));
}

TEST_F(InstantiateTest, EachCopyHasFreshBehavioursAndItsOwnReferences) {
  GameObject* a = Instantiate(spawner->Template);
  ASSERT_NE(a, nullptr);
  Probe& pa = *a->GetComponent<Probe>();
  // Changed before the second copy is made, so a change that leaked into the template would appear
  // there as 99 instead of 5.
  pa.Value = 99;
  GameObject* b = Instantiate(spawner->Template);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  Probe& pb = *b->GetComponent<Probe>();
  EXPECT_NE(&pa, &pb);
  EXPECT_EQ(pb.Value, 5) << "the template's value, not the first copy's";
  EXPECT_EQ(pa.Target.get(), &a->transform().Find("Lid")->gameObject());
  EXPECT_EQ(pb.Target.get(), &b->transform().Find("Lid")->gameObject());
}

TEST_F(InstantiateTest, UnderAParentKeepsTheWorldPoseAndWaitsForAnInactiveOne) {
  GameObject& shelf = Object("Shelf");
  GameObject* onShelf = Instantiate(spawner->Template, {0, 6, 0}, math::Identity(), &shelf.transform());
  ASSERT_NE(onShelf, nullptr);
  EXPECT_EQ(world.FindByPath("Shelf/Crate"), onShelf);
  // The pose passed in is in world space: height 6 under a shelf at height 5 leaves a local height
  // of 1.
  ExpectNear(onShelf->transform().localPosition(), {0, 1, 0});

  GameObject& closed = Object("Closed");
  Journal().clear();
  GameObject* inside = Instantiate(spawner->Template, &closed.transform());
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(Journal().empty()) << "nothing wakes under an inactive parent";
  closed.SetActive(true);
  // Activating the parent delivers the held-back calls inside SetActive itself, in the usual order
  // and without a Step.
  EXPECT_EQ(Journal(), (Lines{"Crate Awake", "Crate OnEnable", "Lid Awake", "Lid OnEnable"}));
}

TEST_F(InstantiateTest, CopyMadeDuringUpdateStartsNextFrame) {
  spawner->SpawnEachUpdate = true;
  world.Step(0.02);
  // Switched off so that the next Step starts the first copy without making another.
  spawner->SpawnEachUpdate = false;
  ASSERT_EQ(spawner->spawned.size(), 1u);
  ASSERT_NE(spawner->spawned[0], nullptr);
  EXPECT_EQ(Noted("Crate Awake"), 1);
  // Awake came at once, but a copy made in the middle of a frame's updates gets neither Start nor
  // Update until the next frame.
  EXPECT_EQ(Noted("Crate Start"), 0);
  EXPECT_EQ(Noted("Crate Update"), 0);
  world.Step(0.02);
  // IndexOf gives -1 for a missing line, which would satisfy the comparison below, so presence is
  // required first.
  ASSERT_GE(IndexOf("Crate Start"), 0);
  EXPECT_LT(IndexOf("Crate Start"), IndexOf("Crate Update"));
}

TEST_F(InstantiateTest, ABrokenTemplateBuildsNothing) {
  for (const char* name : {"BrokenCrate", "Loop", "LoopA"}) {
    SCOPED_TRACE(name);
    auto asset = AssetLibrary::Of(world).Template(name);
    // The library hands out an asset even for a broken template; the errors stop the copy in
    // Instantiate, not the lookup.
    ASSERT_NE(asset, nullptr);
    size_t objects = world.objectCount();
    log.Clear();
    EXPECT_EQ(Instantiate(Prefab(asset)), nullptr);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_GT(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(Journal().empty());
  }
  log.Clear();
  // An empty Prefab gives null and a logged error, so callers have to check the result.
  EXPECT_EQ(Instantiate(Prefab()), nullptr);
  EXPECT_TRUE(log.Contains("no template"));
}

}  // namespace
}  // namespace scenetest
