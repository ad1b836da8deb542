// Agents joining and leaving the crowd as their objects are switched on, off and removed, a crowd
// that outgrows its first size, and agents that find no mesh to stand on.
#include <gtest/gtest.h>

#include "core/ObjectRef.h"
#include "engine/navigation/NavigationScene.h"

namespace navtest {
namespace {

// Runs NavMeshAgent components in a stepped World and checks that the crowd's size follows them:
// it drops as soon as an agent is disabled or its object switched off, and rises again a frame
// after it is back. Loops over cases call w.Clear() and lay geometry again before making agents,
// so the counts start from nothing. ThreeWalkers() leaves raw pointers in walkers, which must not
// be used once that agent is removed or the World is cleared.
class AgentLifecycle : public NavigationScene {
 protected:
  // Three agents walking north side by side, 4 m apart, on the west half of the walled arena.
  void ThreeWalkers() {
    UseGeometry(WalledArena());
    for (int i = 0; i < 3; ++i) {
      // The lanes come out at x = -16, -12 and -8, and each destination keeps its walker's x, so
      // the end positions in the tests can be written as plain numbers.
      const float x = -16.0f + 4 * static_cast<float>(i);
      walkers[i] = &MakeAgent("Walker" + std::to_string(i), {x, 0, -8});
      walkers[i]->SetDestination({x, 0, 8});
    }
    Frames(30);
    ASSERT_EQ(nav().crowdSize(), 3);
  }
  NavMeshAgent* walkers[3] = {};
};

TEST_F(AgentLifecycle, AnAgentSwitchedOffLeavesTheCrowdWhileTheOthersWalkOn) {
  ThreeWalkers();
  NavMeshAgent& off = *walkers[1];
  off.gameObject().SetActive(false);
  // No frame is stepped before this check: leaving the crowd must happen inside SetActive, not at
  // the next update.
  EXPECT_EQ(nav().crowdSize(), 2);
  EXPECT_FALSE(off.isOnNavMesh());
  EXPECT_FALSE(off.hasPath());
  Vector3 left = Pos(off);
  // Settling the others also steps the World, which gives the switched-off agent the frames in
  // which it could wrongly move.
  for (NavMeshAgent* a : {walkers[0], walkers[2]}) ASSERT_TRUE(Settle(*a, 20));
  EXPECT_LT(Flat(Pos(*walkers[0]), {-16, 0, 8}), 0.3f);
  EXPECT_LT(Flat(Pos(*walkers[2]), {-8, 0, 8}), 0.3f);
  EXPECT_EQ(Pos(off), left) << "nothing moves a switched-off agent";

  // Back on: it joins where its object now stands, with no path until it is given one.
  off.gameObject().transform().SetPosition({-12, 0, -2});
  off.gameObject().SetActive(true);
  // Joining is allowed one frame, unlike leaving.
  Frames(1);
  EXPECT_EQ(nav().crowdSize(), 3);
  EXPECT_TRUE(off.isOnNavMesh());
  EXPECT_LT(Flat(Pos(off), {-12, 0, -2}), 0.05f);
  EXPECT_FALSE(off.hasPath());
  off.SetDestination({-12, 0, 4});
  ASSERT_TRUE(Settle(off, 10));
  EXPECT_LT(Flat(Pos(off), {-12, 0, 4}), 0.15f);
}

TEST_F(AgentLifecycle, SwitchingOffTheParentOrTheComponentAlsoLeaves) {
  struct Case {
    const char* what;
    void (*off)(NavMeshAgent&);
    void (*on)(NavMeshAgent&);
  };
  const Case cases[] = {
      {"component", [](NavMeshAgent& a) { a.SetEnabled(false); }, [](NavMeshAgent& a) { a.SetEnabled(true); }},
      {"parent", [](NavMeshAgent& a) { a.gameObject().transform().parent()->gameObject().SetActive(false); },
       [](NavMeshAgent& a) { a.gameObject().transform().parent()->gameObject().SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the agent of the previous case would still count, and the crowd would hold two
    // instead of one.
    w.Clear();
    UseGeometry(WalledArena());
    GameObject& group = w.CreateObject("Group");
    GameObject& body = w.CreateObject("Body", &group.transform());
    body.transform().SetPosition({-15, 0, -8});
    NavMeshAgent& a = *body.AddComponent<NavMeshAgent>();
    a.SetDestination({-15, 0, 8});
    Frames(30);
    ASSERT_EQ(nav().crowdSize(), 1);
    // The parent case leaves the agent's own enabled flag alone, so it passes only if the agent
    // reacts to its object becoming inactive through the hierarchy.
    c.off(a);
    EXPECT_EQ(nav().crowdSize(), 0);
    Vector3 held = Pos(a);
    Frames(30);
    EXPECT_EQ(Pos(a), held);
    c.on(a);
    Frames(1);
    EXPECT_EQ(nav().crowdSize(), 1);
    EXPECT_FALSE(a.hasPath());
  }
}

TEST_F(AgentLifecycle, RemovedAgentsLeaveAndReadAsNullWhileTheOthersWalkOn) {
  struct Case {
    const char* what;
    void (*remove)(NavMeshAgent&);
  };
  const Case cases[] = {
      {"object", [](NavMeshAgent& a) { Destroy(&a.gameObject()); }},
      {"component", [](NavMeshAgent& a) { Destroy(&a); }},
      {"object after a delay", [](NavMeshAgent& a) { Destroy(&a.gameObject(), 0.25); }},
      {"object while switched off",
       [](NavMeshAgent& a) {
         // The agent has already left the crowd when it is destroyed, so the count must still end
         // at 2: leaving twice may not take out another walker.
         a.gameObject().SetActive(false);
         Destroy(&a.gameObject());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Clear();
    ThreeWalkers();
    // Taken before the removal, because walkers[1] itself stays a plain pointer and cannot tell
    // that its agent is gone.
    ObjectRef<NavMeshAgent> gone = walkers[1];
    c.remove(*walkers[1]);
    // Enough for the delayed case: 0.25 s is 15 frames at 60 a second.
    Frames(20);
    EXPECT_FALSE(gone) << "reads as null once removed";
    EXPECT_EQ(nav().crowdSize(), 2);
    for (NavMeshAgent* a : {walkers[0], walkers[2]}) ASSERT_TRUE(Settle(*a, 20));
    EXPECT_LT(Flat(Pos(*walkers[2]), {-8, 0, 8}), 0.3f);
  }
}

TEST_F(AgentLifecycle, ACrowdLargerThanItsFirstSizeTakesEveryAgent) {
  Soup s;
  s.Floor(-40, -40, 40, 40);
  UseGeometry(s);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    // Twenty columns and ten rows, 3.5 m apart: i = 45 is column 5, row 2, at (-17.5, -28). The
    // last row starts at z = -3.5 and heads for 26.5, still on the floor.
    NavMeshAgent& a = MakeAgent("A" + std::to_string(i), {-35.0f + static_cast<float>(i % 20) * 3.5f, 0, -35.0f + static_cast<float>(i / 20) * 3.5f});
    a.SetDestination(Pos(a) + Vector3(0, 0, 30));
    agents.push_back(&a);
  }
  Frames(120);
  EXPECT_EQ(nav().crowdSize(), 200);
  // Each agent's starting z is worked out again from its index, so one left out of the crowd fails
  // by name.
  for (size_t i = 0; i < agents.size(); ++i)
    EXPECT_GT(Pos(*agents[i]).z - (-35.0f + static_cast<float>(i / 20) * 3.5f), 3.0f) << agents[i]->gameObject().name() << " walks";
}

TEST_F(AgentLifecycle, WithoutWalkableGeometryEachAgentIsNamedInOneErrorAndNothingBreaks) {
  UseGeometry(TriangleSoup{});
  GameObject& enemies = w.CreateObject("Enemies");
  GameObject& drone = w.CreateObject("Drone", &enemies.transform());
  NavMeshAgent& a = *drone.AddComponent<NavMeshAgent>();
  a.SetDestination({5, 0, 5});
  Frames(30);
  // One message over 30 frames shows that the error is not repeated at each update.
  EXPECT_EQ(log.Count("NavMeshAgent on 'Enemies/Drone': the scene has no walkable geometry"), 1);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_TRUE(a.pathPending()) << "the request waits for a mesh";
  EXPECT_FALSE(a.Warp({0, 0, 0}));
  EXPECT_EQ(nav().FindPath({0, 0, 0}, {5, 0, 5}).status, NavMeshPathStatus::Invalid);
}

TEST_F(AgentLifecycle, AnAgentPlacedAwayFromTheMeshWaitsAndJoinsWhenPutOnIt) {
  UseGeometry(WalledArena());
  NavMeshAgent& a = MakeAgent("Floater", {-10, 10, 0});
  a.SetDestination({-10, 0, 8});
  Frames(30);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(log.Count("NavMeshAgent on 'Floater' is not within 2 m of the navigation mesh"), 1) << "warned once";
  EXPECT_EQ(Pos(a), Vector3(-10, 10, 0));
  // One metre above the floor is inside the 2 m limit, so the agent joins without being placed
  // exactly on the mesh. SetDestination is not called again.
  a.gameObject().transform().SetPosition({-10, 1, 0});
  ASSERT_TRUE(Settle(a, 10));
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_LT(Flat(Pos(a), {-10, 0, 8}), 0.15f) << "the waiting request was taken up";
}

}  // namespace
}  // namespace navtest
