// Which body holds which collider as colliders and rigidbodies come, go, switch and move between
// parents: every live collider's handle leads to a body that lists it, and a handle left behind by a
// body that is gone never leads to the body that took its slot.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "engine/physics/PhysicsFixture.h"
#include "physics/detail/PhysicsObject.h"

using namespace physicstest;
using engine::detail::PhysicsObject;

namespace {

class BodyParts : public PhysicsTest {
 protected:
  /// Checks both directions between components and bodies; returns the number of bodies reached.
  size_t ExpectConsistent() {
    std::set<const PhysicsObject*> reached;
    for (Collider* c : w.FindObjectsOfType<Collider>(true)) {
      const PhysicsObject* o = physics().Find(c->physicsLink().body);
      if (!PhysicsWorld::Live(*c)) {
        EXPECT_EQ(o, nullptr) << c->gameObject().path() << " is off but still simulated";
        continue;
      }
      if (!o) continue;  // an empty mesh
      reached.insert(o);
      if (o->kind == engine::detail::ObjectKind::Body) {
        EXPECT_THAT(o->parts, ::testing::Contains(c)) << c->gameObject().path();
        EXPECT_EQ(physics().Find(o->rigidbody->physicsLink().body), o) << c->gameObject().path();
      } else {
        EXPECT_EQ(o->collider, c) << c->gameObject().path();
      }
      EXPECT_EQ(c->attachedRigidbody(), o->rigidbody) << c->gameObject().path();
    }
    for (Rigidbody* rb : w.FindObjectsOfType<Rigidbody>(true)) {
      const PhysicsObject* o = physics().Find(rb->physicsLink().body);
      if (!PhysicsWorld::Live(*rb)) {
        EXPECT_EQ(o, nullptr) << rb->gameObject().path();
        continue;
      }
      if (!o) {
        ADD_FAILURE() << rb->gameObject().path() << " is live without a body";
        continue;
      }
      EXPECT_EQ(o->rigidbody, rb);
      for (const Collider* k : o->parts) EXPECT_EQ(physics().Find(k->physicsLink().body), o);
      reached.insert(o);
    }
    EXPECT_EQ(reached.size(), physics().objectCount());
    return reached.size();
  }
  /// The collider a ray straight down at x meets, by its object's name; "" when none.
  std::string HitAt(float x) {
    auto hit = physics().Raycast({x, 10, 0}, {0, -1, 0}, 20);
    return hit ? hit->collider->gameObject().name() : "";
  }
  Collider& Box(std::string_view path) { return Get<BoxCollider>(path); }
};

struct PartChange {
  const char* name;
  std::function<void(World&)> change;
  const char* frontBody;  // the rigidbody's object Front belongs to afterwards; "" for none
  bool frontSolid;        // a ray meets it
  std::function<void(World&)> undo;
};

class PartChanges : public BodyParts, public ::testing::WithParamInterface<PartChange> {};

TEST_P(PartChanges, TheBodiesFollowAndComeBack) {
  Load("parts.json");
  Steps(1);
  ASSERT_EQ(ExpectConsistent(), 2u);
  ASSERT_EQ(HitAt(1), "Front");
  const PartChange& c = GetParam();
  Collider& front = Box("Cart/Front");

  c.change(w);
  Steps(1);
  ExpectConsistent();
  Rigidbody* owner = front.attachedRigidbody();
  if (*c.frontBody)
    EXPECT_EQ(owner ? owner->gameObject().name() : "", c.frontBody);
  else
    EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(HitAt(1) == "Front" || HitAt(7) == "Front", c.frontSolid);
  EXPECT_EQ(HitAt(-1), "Back");
  EXPECT_EQ(HitAt(6), "Trailer");

  c.undo(w);
  Steps(1);
  EXPECT_EQ(ExpectConsistent(), 2u);
  EXPECT_EQ(front.attachedRigidbody(), &Get<Rigidbody>("Cart"));
  EXPECT_EQ(HitAt(1), "Front");
  EXPECT_EQ(HitAt(-1), "Back");
  // Front and Back are one body again: pushing the cart moves both.
  Get<Rigidbody>("Cart").SetVelocity({0, 0, 1});
  Steps(10);
  EXPECT_GT(Obj("Cart/Front").transform().position().z, 0.1f);
  EXPECT_EQ(Obj("Cart/Front").transform().position().z, Obj("Cart/Back").transform().position().z);
}

Transform& T(World& w, const char* path) { return w.FindByPath(path)->transform(); }

INSTANTIATE_TEST_SUITE_P(
    Physics, PartChanges,
    ::testing::Values(
        PartChange{"Disabled", [](World& w) { w.FindByPath("Cart/Front")->GetComponent<BoxCollider>()->SetEnabled(false); },
                   "Cart", false,
                   [](World& w) { w.FindByPath("Cart/Front")->GetComponent<BoxCollider>()->SetEnabled(true); }},
        PartChange{"Deactivated", [](World& w) { w.FindByPath("Cart/Front")->SetActive(false); }, "Cart", false,
                   [](World& w) { w.FindByPath("Cart/Front")->SetActive(true); }},
        PartChange{"TurnedTrigger", [](World& w) { w.FindByPath("Cart/Front")->GetComponent<BoxCollider>()->isTrigger = true; },
                   "Cart", false,
                   [](World& w) { w.FindByPath("Cart/Front")->GetComponent<BoxCollider>()->isTrigger = false; }},
        // Front stays where it is in the world, so it stays under the ray at x 1.
        PartChange{"MovedToAnotherBody", [](World& w) { T(w, "Cart/Front").SetParent(&T(w, "Trailer")); }, "Trailer", true,
                   [](World& w) { T(w, "Trailer/Front").SetParent(&T(w, "Cart")); }},
        PartChange{"MovedToTheRoot", [](World& w) { T(w, "Cart/Front").SetParent(nullptr); }, "", true,
                   [](World& w) { T(w, "Front").SetParent(&T(w, "Cart")); }},
        PartChange{"BodyDisabled", [](World& w) { w.FindByPath("Cart")->GetComponent<Rigidbody>()->SetEnabled(false); },
                   "", true, [](World& w) { w.FindByPath("Cart")->GetComponent<Rigidbody>()->SetEnabled(true); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(BodyParts, AHandleLeftBehindNeverReachesTheBodyThatTakesItsSlot) {
  Load("parts.json");
  Steps(1);
  // A static post: its body goes when the post is switched off; a copy of its handle is kept.
  GameObject& post = w.CreateObject("Post");
  post.transform().SetPosition({20, 0, 0});
  auto* postBox = post.AddComponent<BoxCollider>();
  Steps(1);
  const engine::detail::BodyHandle left = postBox->physicsLink().body;
  ASSERT_NE(physics().Find(left), nullptr);
  postBox->SetEnabled(false);
  EXPECT_EQ(physics().Find(left), nullptr);

  // A trigger following the trailer takes the freed slot.
  GameObject& sensor = w.CreateObject("Sensor", &Obj("Trailer").transform());
  auto* sensorBox = sensor.AddComponent<BoxCollider>();
  sensorBox->isTrigger = true;
  Steps(1);
  const engine::detail::BodyHandle taken = sensorBox->physicsLink().body;
  ASSERT_EQ(taken.slot, left.slot);
  EXPECT_NE(taken, left);
  EXPECT_EQ(physics().Find(left), nullptr);
  EXPECT_FALSE(postBox->physicsLink().body);
  EXPECT_EQ(postBox->attachedRigidbody(), nullptr);  // not the trailer the slot's body follows
  EXPECT_EQ(sensorBox->attachedRigidbody(), &Get<Rigidbody>("Trailer"));
  ExpectConsistent();

  // The same when the object is removed and a new one fills the slot.
  ObjectRef<Collider> gone = &Box("Trailer");
  const engine::detail::BodyHandle trailerBody = Get<Rigidbody>("Trailer").physicsLink().body;
  Destroy(&Obj("Trailer"));
  Steps(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(physics().Find(trailerBody), nullptr);
  EXPECT_EQ(physics().Find(taken), nullptr);
  GameObject& crate = w.CreateObject("Crate");
  crate.AddComponent<Rigidbody>()->useGravity = false;
  crate.AddComponent<BoxCollider>();
  Steps(1);
  EXPECT_EQ(physics().Find(trailerBody), nullptr);
  EXPECT_EQ(physics().Find(taken), nullptr);
  EXPECT_EQ(ExpectConsistent(), 2u);
  postBox->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(postBox->attachedRigidbody(), nullptr);
  EXPECT_EQ(ExpectConsistent(), 3u);
}

TEST_F(BodyParts, WhatRemainsOfABodyStaysValidWhicheverPartGoesFirst) {
  Load("parts.json");
  Steps(1);
  // The colliders go first: the body keeps moving on the one left, then as a bare point mass.
  Rigidbody& cart = Get<Rigidbody>("Cart");
  Destroy(&Obj("Cart/Front"));
  Steps(1);
  EXPECT_EQ(ExpectConsistent(), 2u);
  EXPECT_EQ(HitAt(1), "");
  EXPECT_EQ(HitAt(-1), "Back");
  Destroy(&Box("Cart/Back"));
  Steps(1);
  EXPECT_EQ(ExpectConsistent(), 2u);
  EXPECT_EQ(HitAt(-1), "");
  cart.SetVelocity({0, 0, 2});
  Steps(5);
  EXPECT_NEAR(Obj("Cart").transform().position().z, 0.2f, 1e-3);
  // A collider added afterwards joins it.
  GameObject& lid = w.CreateObject("Lid", &Obj("Cart").transform());
  lid.AddComponent<BoxCollider>();
  Steps(1);
  EXPECT_EQ(ExpectConsistent(), 2u);
  EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), &cart);
  EXPECT_EQ(HitAt(0), "Lid");

  // The rigidbody goes first: its collider stays, static, where it was.
  Rigidbody& trailer = Get<Rigidbody>("Trailer");
  trailer.SetVelocity({0, 0, -2});
  Steps(5);
  Destroy(&trailer);
  Steps(1);
  EXPECT_EQ(ExpectConsistent(), 2u);  // the cart with its lid, and the trailer's box on its own
  EXPECT_EQ(Box("Trailer").attachedRigidbody(), nullptr);
  const Vector3 at = Obj("Trailer").transform().position();
  Steps(10);
  EXPECT_EQ(Obj("Trailer").transform().position(), at);
  auto hit = physics().Raycast({6, 10, at.z}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &Box("Trailer"));
}

}  // namespace
