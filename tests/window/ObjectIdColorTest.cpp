// The object-id pass's colours: each id survives its trip through the RGBA bytes, and neighbours differ
// in the byte that a reader would confuse first.
#include <gtest/gtest.h>

#include "app/window/ObjectIdColor.h"

namespace {

TEST(ObjectIdColor, EncodesTheIdInRedGreenBlueWithFullAlpha) {
  struct Case {
    int id;
    std::array<uint8_t, 4> bytes;
  };
  for (const Case& c : {Case{0, {0, 0, 0, 255}}, Case{1, {1, 0, 0, 255}}, Case{255, {255, 0, 0, 255}},
                        Case{256, {0, 1, 0, 255}}, Case{0x123456, {0x56, 0x34, 0x12, 255}},
                        Case{0xFFFFFF, {255, 255, 255, 255}}}) {
    EXPECT_EQ(app::IdColor(c.id), c.bytes) << c.id;
    EXPECT_EQ(app::IdOfColor(c.bytes[0], c.bytes[1], c.bytes[2]), c.id) << c.id;
  }
  // Past 24 bits only the low bits are drawn.
  EXPECT_EQ(app::IdColor(0x1000001), app::IdColor(1));
}

}  // namespace
