// The physics world's body slots: handles of released bodies find nothing, also once the slot holds
// another body, and the order passes follow stays dense.
#include <gtest/gtest.h>

#include "physics/detail/BodyStore.h"
#include "physics/detail/PhysicsObject.h"

namespace {

using engine::detail::BodyHandle;
using engine::detail::BodyStore;
using engine::detail::PhysicsObject;

std::vector<const PhysicsObject*> Order(const BodyStore& store) { return {store.begin(), store.end()}; }

TEST(BodyStore, AReleasedHandleFindsNothingEvenWhenItsSlotIsReused) {
  BodyStore store;
  PhysicsObject& a = store.Create();
  PhysicsObject& b = store.Create();
  PhysicsObject& c = store.Create();
  const BodyHandle ha = a.handle, hb = b.handle, hc = c.handle;
  EXPECT_TRUE(ha && hb && hc);
  EXPECT_FALSE(BodyHandle{});
  EXPECT_EQ(store.Find(BodyHandle{}), nullptr);
  EXPECT_EQ(store.Find(hb), &b);

  store.Release(b);
  EXPECT_EQ(store.Find(hb), nullptr);
  // The last record takes the freed place in the order.
  EXPECT_EQ(Order(store), (std::vector<const PhysicsObject*>{&a, &c}));
  EXPECT_EQ(c.index, 1u);

  PhysicsObject& d = store.Create();
  EXPECT_EQ(d.handle.slot, hb.slot);
  EXPECT_NE(d.handle, hb);
  EXPECT_EQ(store.Find(hb), nullptr);
  EXPECT_EQ(store.Find(d.handle), &d);
  EXPECT_EQ(store.Find(ha), &a);
  EXPECT_EQ(store.Find(hc), &c);
  EXPECT_EQ(Order(store), (std::vector<const PhysicsObject*>{&a, &c, &d}));

  // Reused again: neither earlier handle of that slot comes back.
  const BodyHandle hd = d.handle;
  store.Release(d);
  PhysicsObject& e = store.Create();
  EXPECT_EQ(e.handle.slot, hb.slot);
  EXPECT_EQ(store.Find(hb), nullptr);
  EXPECT_EQ(store.Find(hd), nullptr);
  EXPECT_EQ(store.Find(e.handle), &e);

  // Releasing the last and the first keeps every index true to its place.
  store.Release(e);
  store.Release(a);
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(&store[0], &c);
  EXPECT_EQ(c.index, 0u);
  EXPECT_EQ(store.Find(ha), nullptr);
  EXPECT_EQ(store.Find(hc), &c);
}

}  // namespace
