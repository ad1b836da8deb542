#pragma once
// The colour the object-id pass draws an object in: its index in DrawList::objects as 0xBBGGRR in the
// red, green and blue bytes, alpha always full, so a pixel read back names what covers it.
#include <array>
#include <cstdint>

namespace app {

/// The RGBA bytes an object id is drawn in (ids above 0xFFFFFF keep their low 24 bits).
inline std::array<uint8_t, 4> IdColor(int id) {
  const uint32_t v = uint32_t(id);
  return {uint8_t(v & 255u), uint8_t((v >> 8) & 255u), uint8_t((v >> 16) & 255u), 255};
}

/// The object id a pixel of the id pass names; 0 for the background.
inline int IdOfColor(uint8_t r, uint8_t g, uint8_t b) { return int(uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16); }

}  // namespace app
