// Transform hierarchy: world poses through parents, re-parenting, order and path look-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/Log.h"
#include "core/World.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Checks how a transform's world pose follows from its chain of parents, and how re-parenting,
// look-ups and version numbers behave. The fixture supplies a moved, turned and scaled parent with
// one child, and each test gets a fresh pair. Poses are compared through a helper with a small
// tolerance, since turned and scaled values carry float rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the World must stay ahead of the
  // two references, and parent ahead of child, which is created under it.
  TransformTest() : parent(w.CreateObject("Parent").transform()), child(w.CreateObject("Child", &parent).transform()) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(math::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
  }
  World w;
  Transform& parent;
  Transform& child;
};

TEST_F(TransformTest, WorldPoseComesThroughTheParent) {
  ExpectNear(child.position(), {12, 0, 0});  // one unit forward, scaled by 2, turned to +X
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
  // Relative to the parent this is (0, 4, 0); the turn about Y leaves it alone and the scale of 2
  // halves it to (0, 2, 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  Vector3 before = child.position();
  // Without a second argument SetParent keeps the world pose and rewrites the local one.
  child.SetParent(nullptr);
  ExpectNear(child.position(), before);
  EXPECT_THAT(w.roots(), ElementsAre(&parent.gameObject(), &child.gameObject()));
  // With false the local values stay and the world pose jumps instead: the local position is still
  // the (12, 0, 0) it had as a root.
  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), before);
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, CycleIsRefused) {
  LogCapture log;
  // The refusal must leave both links as they were and log one error.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
  Transform& second = w.CreateObject("Second", &parent).transform();
  EXPECT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.GetChild(1), &second);
  // An index past either end gives null rather than failing.
  EXPECT_EQ(parent.GetChild(2), nullptr);
  EXPECT_EQ(parent.GetChild(-1), nullptr);
  EXPECT_EQ(second.GetSiblingIndex(), 1);
  // A transform without a parent is indexed among the roots.
  EXPECT_EQ(parent.GetSiblingIndex(), 0);
  EXPECT_TRUE(second.IsChildOf(parent));
  EXPECT_FALSE(parent.IsChildOf(second));
}

TEST_F(TransformTest, FindTriesEverySameNamedChild) {
  Transform& emptyPanel = w.CreateObject("Panel", &child).transform();
  Transform& panel = w.CreateObject("Panel", &child).transform();
  Transform& button = w.CreateObject("Button", &panel).transform();
  EXPECT_EQ(parent.Find("Child/Panel"), &emptyPanel);
  // The first Panel has no Button, so the search must go on to the second one of that name.
  EXPECT_EQ(parent.Find("Child/Panel/Button"), &button);
  // Each path part matches direct children only, and Button sits one level deeper.
  EXPECT_EQ(parent.Find("Child/Button"), nullptr);
  EXPECT_EQ(parent.Find(""), &parent);
}

TEST_F(TransformTest, WritesUpTheHierarchyBumpTheVersion) {
  uint64_t v = child.version();
  parent.SetLocalPosition({1, 2, 3});
  // The child itself was not written; its version must rise because its parent's did.
  EXPECT_GT(child.version(), v);
  v = child.version();
  child.Rotate({0, 10, 0});
  EXPECT_GT(child.version(), v);
  // Moved under a transform written long ago, it still counts as changed.
  Transform& old = w.CreateObject("Old").transform();
  v = child.version();
  child.SetParent(&old, false);
  EXPECT_GT(child.version(), v);
}

// World poses are kept between reads: each read after a write anywhere up the chain (a grandparent's
// move, turn or scale, the parent's move or re-parenting) sees the new pose.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryWriteUpTheChain) {
  Transform& grandchild = w.CreateObject("Grandchild", &child).transform();
  grandchild.SetLocalPosition({1, 0, 0});
  // The offset in the parent's space is (1, 0, 1); scaled to (2, 0, 2), turned to (2, 0, -2) and
  // moved by 10 it gives (12, 0, -2).
  ExpectNear(grandchild.position(), {12, 0, -2});  // read once: now kept
  // The steps build on each other, so their order matters: each position is the grandchild's after
  // all writes so far.
  struct Step {
    const char* what;
    std::function<void()> write;
    Vector3 position;
  };
  Transform& other = w.CreateObject("Other").transform();
  other.SetPosition({0, 5, 0});
  for (const Step& step : {
           Step{"the grandparent moves", [&] { parent.SetPosition({0, 0, 0}); }, {2, 0, -2}},
           Step{"the grandparent turns back", [&] { parent.SetRotation(Quaternion{1, 0, 0, 0}); }, {2, 0, 2}},
           Step{"the grandparent shrinks", [&] { parent.SetLocalScale({1, 1, 1}); }, {1, 0, 1}},
           Step{"the parent moves", [&] { child.SetLocalPosition({0, 0, 3}); }, {1, 0, 3}},
           Step{"the parent goes under another", [&] { child.SetParent(&other, false); }, {1, 5, 3}},
           Step{"the parent goes back to the roots", [&] { child.SetParent(nullptr, false); }, {1, 0, 3}},
       }) {
    step.write();
    SCOPED_TRACE(step.what);
    // This read also keeps the new pose, giving the next write something stale to expose.
    ExpectNear(grandchild.position(), step.position);
    // Checks the rotation too, as a stale one need not show in the position.
    EXPECT_EQ(grandchild.rotation(), child.rotation() * grandchild.localRotation()) << step.what;
  }
}

}  // namespace
