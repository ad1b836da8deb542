// Looking components up by type, base class or interface, and delivering notifications to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/World.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Not derived from Component, so finding it on an object takes a cast across the hierarchy, from
// the Component part to a sibling base.
struct HitReceiver {
  virtual ~HitReceiver() = default;
  virtual void OnHit(int damage) = 0;
};

// Writes one line per hit, name then damage, to a log it does not own; with a null log a hit
// leaves no trace. The log must outlive the last OnHit.
class Health : public Component, public HitReceiver {
 public:
  explicit Health(std::vector<std::string>* log = nullptr, std::string name = "Health")
      : log_(log), name_(std::move(name)) {}
  void OnHit(int damage) override {
    if (log_) log_->push_back(name_ + " " + std::to_string(damage));
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};
class BossHealth : public Health {
 public:
  using Health::Health;
};
class Marker : public Component {};

TEST(ComponentLookup, ByTypeBaseAndInterfaceInComponentOrder) {
  World w;
  GameObject& go = w.CreateObject("Enemy");
  Marker* marker = go.AddComponent<Marker>();
  BossHealth* boss = go.AddComponent<BossHealth>();
  Health* plain = go.AddComponent<Health>();
  EXPECT_EQ(go.GetComponent<Marker>(), marker);
  EXPECT_EQ(go.GetComponent<Health>(), boss) << "a derived type answers for its base";
  // The cast moves the pointer to the HitReceiver part, which lies at another address than the
  // start of the BossHealth.
  EXPECT_EQ(go.GetComponent<HitReceiver>(), static_cast<HitReceiver*>(boss));
  EXPECT_THAT(go.GetComponents<Health>(), ElementsAre(boss, plain));
  // Asking a component searches the object it sits on, so the marker finds its sibling.
  EXPECT_EQ(marker->GetComponent<BossHealth>(), boss);
  EXPECT_EQ(w.CreateObject("Empty").GetComponent<Health>(), nullptr);
}

// Component after another base: its Component part does not start where the object does.
class Shielded : public HitReceiver, public Component {
 public:
  void OnHit(int) override {}
  // Read back through the looked-up pointer: one left pointing at the Component part would read
  // this field from the wrong place.
  int shield = 5;
};
// Each N makes a distinct type, a cheap way to ask for many types.
template <int N>
class Numbered : public Component {};

// Answers by type are kept per thread after the first ask: asked again, for many types that share the
// kept table's slots, and on another thread, they stay the answers of a dynamic_cast.
TEST(ComponentLookup, KeptAnswersStayRightAcrossTypesAndThreads) {
  World w;
  GameObject& go = w.CreateObject("Enemy");
  Shielded* shielded = go.AddComponent<Shielded>();
  BossHealth* boss = go.AddComponent<BossHealth>();
  go.AddComponent<Numbered<0>>();
  go.AddComponent<Numbered<1>>();
  go.AddComponent<Numbered<2>>();
  go.AddComponent<Numbered<3>>();
  auto ask = [&] {
    EXPECT_EQ(go.GetComponent<Shielded>(), shielded);
    EXPECT_EQ(go.GetComponent<Shielded>()->shield, 5) << "the object itself, not its Component part";
    EXPECT_EQ(go.GetComponent<Health>(), boss);
    EXPECT_EQ(go.GetComponent<BossHealth>(), boss);
    // A miss is asked for repeatedly too, so a kept "not there" must stay null.
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go.GetComponents<Numbered<2>>().size(), 1u);
    // One Shielded, one BossHealth and four Numbered make 6.
    EXPECT_EQ(go.GetComponents<Component>().size(), 6u);
    EXPECT_EQ(go.GetComponent<HitReceiver>(), static_cast<HitReceiver*>(shielded));
  };
  // The first round asks afresh on this thread; the next two repeat the same questions.
  for (int i = 0; i < 3; ++i) ask();
  // The new thread has no kept answers yet. It uses locals by reference, so it must be joined
  // before they go out of scope.
  std::thread other(ask);
  other.join();
}

TEST(ComponentLookup, ThroughChildrenAndParents) {
  World w;
  GameObject& root = w.CreateObject("Root");
  GameObject& off = w.CreateObject("Off", &root.transform());
  GameObject& leaf = w.CreateObject("Leaf", &root.transform());
  Health* hidden = off.AddComponent<Health>();
  Health* visible = leaf.AddComponent<Health>();
  off.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Health>(), visible);
  // Passing true admits inactive objects, and Off was created before Leaf, so its component is met
  // first.
  EXPECT_EQ(root.GetComponentInChildren<Health>(true), hidden);
  EXPECT_THAT(root.GetComponentsInChildren<Health>(true), ElementsAre(hidden, visible));
  // The search upwards begins at the object itself.
  EXPECT_EQ(leaf.GetComponentInParent<Health>(), visible);
  Marker* top = root.AddComponent<Marker>();
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), top);
  root.SetActive(false);
  // Leaf's own switch is still on, but an inactive root makes everything below it inactive.
  EXPECT_EQ(root.GetComponentInChildren<Health>(), nullptr);
}

TEST(ComponentLookup, NotifyReachesEveryReceiverInOrderWhileActive) {
  World w;
  // Destroyed before the World, which is fine only while Health writes to it from OnHit alone and
  // not during teardown.
  std::vector<std::string> log;
  GameObject& go = w.CreateObject("Enemy");
  go.AddComponent<Health>(&log, "first");
  go.AddComponent<Marker>();
  go.AddComponent<BossHealth>(&log, "second");
  go.Notify<HitReceiver>([](HitReceiver& r) { r.OnHit(7); });
  EXPECT_THAT(log, ElementsAre("first 7", "second 7"));
  log.clear();
  go.SetActive(false);
  go.Notify<HitReceiver>([](HitReceiver& r) { r.OnHit(1); });
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
